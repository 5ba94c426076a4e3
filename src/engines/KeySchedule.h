#pragma once
// From a password to the keys of one file: Argon2id over the password and the file's salt, then
// two subkeys (header MAC or key commitment, payload). The 25-bit engine keeps only 25 bits of the Argon2id output
// and expands them with a fixed public derivation, so its keys have exactly 25 secret bits.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engines/FileFormat.h"
#include "engines/Secret.h"

namespace quarda::cipher {

struct FileKeys {
    SecretBytes<32> headerKey;  // the header MAC's key; the commitment's in the headerless form
    SecretBytes<16> payloadKey;  // AES-128
};

enum class KeyForm { Current, Headerless };

// Must run before any other call of this library; cheap after the first time.
void initialiseCrypto();

// The cost new files are written with.
KdfParams writingKdfParams();
// The fixed cost of the headerless form.
KdfParams headerlessKdfParams();

// Throws CipherError(OutOfMemory) when the derivation's memory cannot be had.
void deriveFileKeys(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    std::span<const std::uint8_t, kSaltSize> salt, std::string_view password,
                    FileKeys& keys);

std::array<std::uint8_t, kHeaderMacSize> headerMac(const FileKeys& keys,
                                                   std::span<const std::uint8_t> headerBody);
bool headerMacMatches(const FileKeys& keys, const Header& header);

// The headerless form's commitment to its key: a keyed hash that only the right key reproduces
// and that looks random to anyone without it, so the form stays unrecognisable.
std::array<std::uint8_t, kCommitmentSize> keyCommitment(const FileKeys& keys,
                                                        std::span<const std::uint8_t, kSaltSize> salt);
bool keyCommitmentMatches(const FileKeys& keys, std::span<const std::uint8_t, kSaltSize> salt,
                          std::span<const std::uint8_t, kCommitmentSize> stored);

// Fresh random salt.
std::array<std::uint8_t, kSaltSize> randomSalt();

}  // namespace quarda::cipher
