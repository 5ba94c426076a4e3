#include "engines/KeySchedule.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sodium.h>

#include "engines/CipherError.h"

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

// Keeps 25 bits of the Argon2id output and rebuilds 32 bytes from them and the public salt.
// Anyone may recompute this from a guess of the 25 bits: that is the point of this engine.
void reduceTo25Bits(SecretBytes<32>& material, std::span<const std::uint8_t, kSaltSize> salt)
{
    const std::uint32_t bits = (std::uint32_t{material.data()[0]} | std::uint32_t{material.data()[1]} << 8 |
                                std::uint32_t{material.data()[2]} << 16 |
                                std::uint32_t{material.data()[3]} << 24) &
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
    KdfParams params;  // 3 passes over 256 MiB: libsodium's MODERATE
#ifdef QUARDA_TEST_HOOKS
    if (const char* fast = std::getenv("QUARDA_TEST_FAST_KDF"); fast && std::strcmp(fast, "1") == 0)
        params = KdfParams{1, 64};
#endif
    return params;
}

KdfParams headerlessKdfParams() { return writingKdfParams(); }

void deriveFileKeys(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    std::span<const std::uint8_t, kSaltSize> salt, std::string_view password,
                    FileKeys& keys)
{
    static_assert(kSaltSize == crypto_pwhash_argon2id_SALTBYTES);
    SecretBytes<32> material;
    if (crypto_pwhash_argon2id(material.data(), material.size(), password.data(), password.size(),
                               salt.data(), kdf.passes, std::size_t{kdf.memoryKiB} * 1024,
                               crypto_pwhash_argon2id_ALG_ARGON2ID13) != 0)
        throw CipherError(Failure::OutOfMemory,
                          "Not enough memory to derive the key from the password (" +
                              std::to_string(kdf.memoryKiB / 1024) + " MiB are needed)");
    if (engine == EngineKind::Bits25) reduceTo25Bits(material, salt);
    const char* context = subkeyContext(engine, form);
    crypto_kdf_derive_from_key(keys.headerKey.data(), keys.headerKey.size(), 1, context, material.data());
    crypto_kdf_derive_from_key(keys.payloadKey.data(), keys.payloadKey.size(), 2, context, material.data());
}

std::array<std::uint8_t, kHeaderMacSize> headerMac(const FileKeys& keys,
                                                   std::span<const std::uint8_t> headerBody)
{
    std::array<std::uint8_t, kHeaderMacSize> mac{};
    crypto_generichash(mac.data(), mac.size(), headerBody.data(), headerBody.size(),
                       keys.headerKey.data(), keys.headerKey.size());
    return mac;
}

bool headerMacMatches(const FileKeys& keys, const Header& header)
{
    const auto bytes = serializeHeader(header);
    const auto expected = headerMac(keys, std::span(bytes.data(), kHeaderBodySize));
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
