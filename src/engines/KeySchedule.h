#pragma once
// From a password to the keys of one file: Argon2id over the password and the derivation salt,
// then (from version 3) a key of the file's own from its file salt, then two subkeys (header MAC
// or key commitment, payload). The 25-bit engine keeps only 25 bits and expands them with a
// fixed public derivation, so its keys have exactly 25 secret bits: from version 4 it keeps them
// from the file's own key, so every file has bits of its own; before, from the Argon2id output.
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

// What a password and a derivation salt give before any file's keys: the Argon2id output, for
// either engine. Files written under one derivation share it.
using PasswordKey = SecretBytes<32>;

// Argon2id at the cost given. Throws CipherError(OutOfMemory) when its memory cannot be had.
void derivePasswordKey(const KdfParams& kdf, std::span<const std::uint8_t, kSaltSize> salt, std::string_view password,
                       PasswordKey& key);

// The keys of a file without a file salt (version 1, the headerless form) from its password key
// and its one salt.
void fileKeysFrom(EngineKind engine, KeyForm form, const PasswordKey& key,
                  std::span<const std::uint8_t, kSaltSize> salt, FileKeys& keys);
// The keys of the file whose header this is.
void fileKeysFrom(const PasswordKey& key, const Header& header, FileKeys& keys);

// A 25-bit file's keys come from 25 bits alone: the ones its password key gives, and its keys
// from any 25-bit value, as a search over all of them builds them.
std::uint32_t keptBits(const PasswordKey& key, const Header& header);
void fileKeysFromKeptBits(std::uint32_t bits, const Header& header, FileKeys& keys);

// Both steps, for a file without a file salt.
void deriveFileKeys(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    std::span<const std::uint8_t, kSaltSize> salt, std::string_view password, FileKeys& keys);

std::array<std::uint8_t, kHeaderMacSize> headerMac(const FileKeys& keys, std::span<const std::uint8_t> headerBody);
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
