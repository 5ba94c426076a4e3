// The search that opens a 25-bit file without its password: every one of the 2^25 values of its
// kept bits, expanded and tried against the header MAC, as the format document lays it out, on
// one core. Prints the time of a full search for each format version, checks that the value it
// finds is the one the engine kept, and (version 4) that it opens no other file of the batch.
// weak_key_search_benchmark [--fraction N]   (search 1/N of the values and scale the time)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sodium.h>

#include "engines/KeySchedule.h"
#include "engines/Operations.h"

using namespace quarda::cipher;

namespace {

constexpr char kExpansion[] = "Pelora.Quarda 25-bit key expansion";
constexpr char kFileKey[] = "Pelora.Quarda file key";

struct File {
    Header header;
    HeaderBytes bytes;
};

// A 25-bit file of one version written by the engine's own code, at the cheapest cost.
File written(std::uint8_t version, const std::array<std::uint8_t, kSaltSize>& salt, std::string_view password)
{
    Header header;
    header.engine = EngineKind::Bits25;
    header.version = version;
    header.kdf = version == kFirstFormatVersion ? KdfParams{1, 8, 1} : KdfParams{1, 32, 4};
    header.salt = salt;
    header.fileSalt = randomSalt();
    MemorySource in(std::span<const std::uint8_t>{});
    std::string out;
    StringSink sink(out);
    writeMessage(header, password, in, sink);
    File file;
    file.header = parseHeader(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()),
                              EngineKind::Bits25)
                      .header;
    file.bytes = serializeHeader(file.header);
    return file;
}

// One candidate: its keys as the document derives them, and whether the header MAC agrees.
bool opens(const File& file, std::uint32_t bits)
{
    const Header& h = file.header;
    const std::uint8_t value[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    const auto& expansionSalt = h.version == kFormatVersion ? h.fileSalt : h.salt;
    std::uint8_t key[32], own[32], headerKey[32], mac[32];
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sizeof key);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kExpansion), sizeof kExpansion - 1);
    crypto_generichash_update(&state, expansionSalt.data(), expansionSalt.size());
    crypto_generichash_update(&state, value, sizeof value);
    crypto_generichash_final(&state, key, sizeof key);
    const std::uint8_t* material = key;
    if (h.version == kFileSaltFormatVersion) {
        crypto_generichash_init(&state, key, sizeof key, sizeof own);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kFileKey), sizeof kFileKey - 1);
        crypto_generichash_update(&state, h.fileSalt.data(), h.fileSalt.size());
        crypto_generichash_final(&state, own, sizeof own);
        material = own;
    }
    crypto_kdf_derive_from_key(headerKey, sizeof headerKey, 1, "Quarda19", material);
    crypto_generichash(mac, sizeof mac, file.bytes.bytes.data(), h.bodySize(), headerKey, sizeof headerKey);
    return sodium_memcmp(mac, h.mac.data(), sizeof mac) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::uint32_t fraction = 1;
    if (argc == 3 && std::strcmp(argv[1], "--fraction") == 0) fraction = static_cast<std::uint32_t>(std::atoi(argv[2]));
    if (fraction == 0 || (argc != 1 && argc != 3)) {
        std::fprintf(stderr, "usage: weak_key_search_benchmark [--fraction N]\n");
        return 64;
    }
    initialiseCrypto();
    const std::string password = "a long and strong password that does not help";
    std::printf("full search of the 2^25 kept values of a 25-bit file, one core%s\n",
                fraction > 1 ? (", 1/" + std::to_string(fraction) + " searched and scaled").c_str() : "");
    const auto salt = randomSalt();
    for (const std::uint8_t version : {kFirstFormatVersion, kFileSaltFormatVersion, kFormatVersion}) {
        const File file = written(version, salt, password);
        const File sibling = written(version, salt, password);  // the same batch: one derivation salt
        PasswordKey key;
        derivePasswordKey(file.header.kdf, file.header.salt, password, key);
        const std::uint32_t kept = keptBits(key, file.header);
        // The stretch searched holds the kept value, so a partial search still finds it.
        const std::uint32_t span = (1u << 25) / fraction;
        const std::uint32_t start = kept / span * span;
        const auto began = std::chrono::steady_clock::now();
        std::uint32_t found = 0;
        bool any = false;
        for (std::uint32_t bits = start; bits < start + span; ++bits)
            if (opens(file, bits) && !any) {
                found = bits;
                any = true;
            }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("  version %u: %.1f s%s; found the kept value: %s; it opens the batch's other file: %s\n", version,
                    seconds * fraction, fraction > 1 ? " (scaled)" : "", any && found == kept ? "yes" : "NO",
                    opens(sibling, found) ? "yes" : "no");
    }
    return 0;
}
