#include "engines/KeySchedule.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sodium.h>

#include "engines/CipherError.h"
#include "engines/PasswordHash.h"

namespace quarda::cipher {

namespace {

// Eight-byte contexts of the subkey derivation: engine and form are bound into every key, so a
// password never gives the same keys to the two engines or to the two forms.
const char* subkeyContext(EngineKind engine, KeyForm form)
{
    if (form == KeyForm::Headerless) return engine == EngineKind::Bits25 ? "QLegcy19" : "QLegcy80";
    return engine == EngineKind::Bits25 ? "Quarda19" : "Quarda80";
}

constexpr char kExpansionLabel[] = "Pelora.Quarda 25-bit key expansion";
constexpr char kCommitmentLabel[] = "Pelora.Quarda key commitment";
constexpr char kFileKeyLabel[] = "Pelora.Quarda file key";

std::uint32_t low25Bits(const SecretBytes<32>& material)
{
    const std::uint8_t* m = material.data();
    return (std::uint32_t{m[0]} | std::uint32_t{m[1]} << 8 | std::uint32_t{m[2]} << 16 | std::uint32_t{m[3]} << 24) &
           0x01FFFFFFu;
}

// Rebuilds 32 bytes from 25 kept bits and a public salt. Anyone may recompute this from a guess
// of the bits: that is the point of this engine.
void expand25Bits(std::uint32_t bits, std::span<const std::uint8_t, kSaltSize> salt, SecretBytes<32>& kept)
{
    std::uint8_t secret[4];
    for (int i = 0; i < 4; ++i) secret[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, kept.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kExpansionLabel),
                              sizeof kExpansionLabel - 1);
    crypto_generichash_update(&state, salt.data(), salt.size());
    crypto_generichash_update(&state, secret, sizeof secret);
    crypto_generichash_final(&state, kept.data(), kept.size());
    sodium_memzero(secret, sizeof secret);
    sodium_memzero(&state, sizeof state);
}

// A file's own key: a keyed hash of its file salt under the key before it. It has no more
// secret bits than that key, and no two files share it.
void ownFileKey(const SecretBytes<32>& key, std::span<const std::uint8_t, kSaltSize> fileSalt, SecretBytes<32>& own)
{
    crypto_generichash_state state;
    crypto_generichash_init(&state, key.data(), key.size(), own.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kFileKeyLabel), sizeof kFileKeyLabel - 1);
    crypto_generichash_update(&state, fileSalt.data(), fileSalt.size());
    crypto_generichash_final(&state, own.data(), own.size());
    sodium_memzero(&state, sizeof state);
}

void subkeysFrom(EngineKind engine, KeyForm form, const SecretBytes<32>& material, FileKeys& keys)
{
    const char* context = subkeyContext(engine, form);
    crypto_kdf_derive_from_key(keys.headerKey.data(), keys.headerKey.size(), 1, context, material.data());
    crypto_kdf_derive_from_key(keys.payloadKey.data(), keys.payloadKey.size(), 2, context, material.data());
}

}  // namespace

void initialiseCrypto()
{
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
}

KdfParams writingKdfParams()
{
    // 2 passes over 768 MiB in 4 lanes. An attacker holds the whole memory for as long as the
    // lanes take on as many cores; against 3 passes over 256 MiB in one lane (version 1) that
    // is 1.5 times the memory x time per guess, while a person waits a quarter of the work.
    KdfParams params;
#ifdef QUARDA_TEST_HOOKS
    if (const char* fast = std::getenv("QUARDA_TEST_FAST_KDF"); fast && std::strcmp(fast, "1") == 0)
        params = KdfParams{1, 64, 4};
#endif
    return params;
}

KdfParams headerlessKdfParams()
{
    // Fixed: the form has no header to say its cost.
    KdfParams params{3, 256 * 1024, 1};
#ifdef QUARDA_TEST_HOOKS
    if (const char* fast = std::getenv("QUARDA_TEST_FAST_KDF"); fast && std::strcmp(fast, "1") == 0)
        params = KdfParams{1, 64, 1};
#endif
    return params;
}

void derivePasswordKey(const KdfParams& kdf, std::span<const std::uint8_t, kSaltSize> salt, std::string_view password,
                       PasswordKey& key)
{
    argon2id(std::span(key.data(), key.size()), password, salt, {kdf.passes, kdf.memoryKiB, kdf.lanes});
}

void fileKeysFrom(EngineKind engine, KeyForm form, const PasswordKey& key,
                  std::span<const std::uint8_t, kSaltSize> salt, FileKeys& keys)
{
    if (engine != EngineKind::Bits25) return subkeysFrom(engine, form, key, keys);
    SecretBytes<32> kept;
    expand25Bits(low25Bits(key), salt, kept);
    subkeysFrom(engine, form, kept, keys);
}

void fileKeysFrom(const PasswordKey& key, const Header& header, FileKeys& keys)
{
    if (header.engine == EngineKind::Bits25) return fileKeysFromKeptBits(keptBits(key, header), header, keys);
    if (header.version == kFirstFormatVersion) return subkeysFrom(header.engine, KeyForm::Current, key, keys);
    SecretBytes<32> own;
    ownFileKey(key, header.fileSalt, own);
    subkeysFrom(header.engine, KeyForm::Current, own, keys);
}

std::uint32_t keptBits(const PasswordKey& key, const Header& header)
{
    // Up to version 3 the bits came from the derivation, which every file of a batch shares;
    // from version 4 they come from the file's own key, so each file has bits of its own and a
    // search of all 25-bit values finds one file's keys, nothing of the password key.
    if (header.version != kFormatVersion) return low25Bits(key);
    SecretBytes<32> own;
    ownFileKey(key, header.fileSalt, own);
    return low25Bits(own);
}

void fileKeysFromKeptBits(std::uint32_t bits, const Header& header, FileKeys& keys)
{
    SecretBytes<32> kept;
    if (header.version == kFormatVersion) {
        expand25Bits(bits, header.fileSalt, kept);
        return subkeysFrom(header.engine, KeyForm::Current, kept, keys);
    }
    expand25Bits(bits, header.salt, kept);
    if (header.version == kFirstFormatVersion) return subkeysFrom(header.engine, KeyForm::Current, kept, keys);
    SecretBytes<32> own;
    ownFileKey(kept, header.fileSalt, own);
    subkeysFrom(header.engine, KeyForm::Current, own, keys);
}

void deriveFileKeys(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    std::span<const std::uint8_t, kSaltSize> salt, std::string_view password, FileKeys& keys)
{
    PasswordKey key;
    derivePasswordKey(kdf, salt, password, key);
    fileKeysFrom(engine, form, key, salt, keys);
}

std::array<std::uint8_t, kHeaderMacSize> headerMac(const FileKeys& keys, std::span<const std::uint8_t> headerBody)
{
    std::array<std::uint8_t, kHeaderMacSize> mac{};
    crypto_generichash(mac.data(), mac.size(), headerBody.data(), headerBody.size(), keys.headerKey.data(),
                       keys.headerKey.size());
    return mac;
}

bool headerMacMatches(const FileKeys& keys, const Header& header)
{
    const auto bytes = serializeHeader(header);
    const auto expected = headerMac(keys, bytes.all().first(header.bodySize()));
    return sodium_memcmp(expected.data(), header.mac.data(), kHeaderMacSize) == 0;
}

std::array<std::uint8_t, kCommitmentSize> keyCommitment(const FileKeys& keys,
                                                        std::span<const std::uint8_t, kSaltSize> salt)
{
    // Keyed BLAKE2b is collision resistant in its key as well: no two keys give one commitment,
    // so no file opens under two passwords that derive different keys.
    std::array<std::uint8_t, kCommitmentSize> out{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, keys.headerKey.data(), keys.headerKey.size(), out.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kCommitmentLabel),
                              sizeof kCommitmentLabel - 1);
    crypto_generichash_update(&state, salt.data(), salt.size());
    crypto_generichash_final(&state, out.data(), out.size());
    sodium_memzero(&state, sizeof state);
    return out;
}

bool keyCommitmentMatches(const FileKeys& keys, std::span<const std::uint8_t, kSaltSize> salt,
                          std::span<const std::uint8_t, kCommitmentSize> stored)
{
    const auto expected = keyCommitment(keys, salt);
    return sodium_memcmp(expected.data(), stored.data(), kCommitmentSize) == 0;
}

std::array<std::uint8_t, kSaltSize> randomSalt()
{
    std::array<std::uint8_t, kSaltSize> salt{};
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

}  // namespace quarda::cipher
