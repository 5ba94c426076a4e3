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

// Keeps 25 bits of the Argon2id output and rebuilds 32 bytes from them and the public salt.
// Anyone may recompute this from a guess of the 25 bits: that is the point of this engine.
void reduceTo25Bits(SecretBytes<32>& material, std::span<const std::uint8_t, kSaltSize> salt)
{
    const std::uint32_t bits = (std::uint32_t{material.data()[0]} | std::uint32_t{material.data()[1]} << 8 |
                                std::uint32_t{material.data()[2]} << 16 | std::uint32_t{material.data()[3]} << 24) &
                               0x01FFFFFFu;
    std::uint8_t secret[4];
    for (int i = 0; i < 4; ++i) secret[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, material.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kExpansionLabel),
                              sizeof kExpansionLabel - 1);
    crypto_generichash_update(&state, salt.data(), salt.size());
    crypto_generichash_update(&state, secret, sizeof secret);
    crypto_generichash_final(&state, material.data(), material.size());
    sodium_memzero(secret, sizeof secret);
    sodium_memzero(&state, sizeof state);
}

}  // namespace

void initialiseCrypto()
{
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
}

KdfParams writingKdfParams()
{
    // 3 passes over 256 MiB (libsodium's MODERATE), in 4 lanes: the memory and the work are
    // those of one lane, so a guess costs an attacker as much, and the lanes run on 4 cores.
    KdfParams params;
#ifdef QUARDA_TEST_HOOKS
    if (const char* fast = std::getenv("QUARDA_TEST_FAST_KDF"); fast && std::strcmp(fast, "1") == 0)
        params = KdfParams{1, 64, 4};
#endif
    return params;
}

KdfParams headerlessKdfParams()
{
    KdfParams params = writingKdfParams();
    params.lanes = 1;
    return params;
}

void derivePasswordKey(EngineKind engine, const KdfParams& kdf, std::span<const std::uint8_t, kSaltSize> salt,
                       std::string_view password, PasswordKey& key)
{
    argon2id(std::span(key.data(), key.size()), password, salt, {kdf.passes, kdf.memoryKiB, kdf.lanes});
    if (engine == EngineKind::Bits25) reduceTo25Bits(key, salt);
}

void fileKeysFrom(EngineKind engine, KeyForm form, const PasswordKey& key,
                  const std::array<std::uint8_t, kSaltSize>* fileSalt, FileKeys& keys)
{
    const char* context = subkeyContext(engine, form);
    if (!fileSalt) {
        crypto_kdf_derive_from_key(keys.headerKey.data(), keys.headerKey.size(), 1, context, key.data());
        crypto_kdf_derive_from_key(keys.payloadKey.data(), keys.payloadKey.size(), 2, context, key.data());
        return;
    }
    // The file's own key: a keyed hash of its salt under the password key. It has no more
    // secret bits than the password key (25 for the 25-bit engine), and no two files share it.
    SecretBytes<32> own;
    crypto_generichash_state state;
    crypto_generichash_init(&state, key.data(), key.size(), own.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kFileKeyLabel), sizeof kFileKeyLabel - 1);
    crypto_generichash_update(&state, fileSalt->data(), fileSalt->size());
    crypto_generichash_final(&state, own.data(), own.size());
    sodium_memzero(&state, sizeof state);
    crypto_kdf_derive_from_key(keys.headerKey.data(), keys.headerKey.size(), 1, context, own.data());
    crypto_kdf_derive_from_key(keys.payloadKey.data(), keys.payloadKey.size(), 2, context, own.data());
}

void fileKeysFrom(const PasswordKey& key, const Header& header, FileKeys& keys)
{
    fileKeysFrom(header.engine, KeyForm::Current, key,
                 header.version == kFirstFormatVersion ? nullptr : &header.fileSalt, keys);
}

void deriveFileKeys(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    std::span<const std::uint8_t, kSaltSize> salt, std::string_view password, FileKeys& keys)
{
    PasswordKey key;
    derivePasswordKey(engine, kdf, salt, password, key);
    fileKeysFrom(engine, form, key, nullptr, keys);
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
