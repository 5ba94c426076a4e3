// Writes the seed corpus of the targets that need valid input to get anywhere: streams under the
// chunk target's key, and messages under the password of the whole-message target, of lengths
// around chunk and block boundaries.
// fuzz_seeds FOLDER (makes FOLDER/fuzz_chunks and FOLDER/fuzz_headerless)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInputs.h"
#include "engines/ChunkStream.h"
#include "engines/Operations.h"

using namespace quarda::cipher;
namespace fs = std::filesystem;

namespace {

std::string plainOf(std::size_t size)
{
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>(i * 13 % 256);
    return out;
}

MemorySource sourceOf(const std::string& plain)
{
    return MemorySource(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
}

void save(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 64;
    }
    ::setenv("QUARDA_TEST_FAST_KDF", "1", 1);
    initialiseCrypto();
    const fs::path chunks = fs::path(argv[1]) / "fuzz_chunks";
    const fs::path messages = fs::path(argv[1]) / "fuzz_headerless";
    fs::create_directories(chunks);
    fs::create_directories(messages);

    SecretBytes<16> key;  // all zero, as the target's
    for (std::uint8_t selector = 0; selector < 3; ++selector) {
        const std::size_t chunk = quarda::fuzz::chunkSizeOf(selector);
        std::vector<std::size_t> lengths{0, 1, chunk - 1, chunk, chunk + 1, 3 * chunk + 5};
        // Past one pipeline block, for the smallest chunks only: one such seed is megabytes.
        if (selector == 0) lengths.push_back(kBlockSize + chunk / 2);
        for (const std::size_t length : lengths) {
            const std::string plain = plainOf(length);
            auto in = sourceOf(plain);
            std::string out(1, static_cast<char>(selector));
            StringSink sink(out);
            sealChunks(key, chunk, in, sink);
            save(chunks / ("chunk" + std::to_string(chunk) + "-plain" + std::to_string(length)), out);
        }
    }

    std::array<std::uint8_t, kSaltSize> salt{};
    for (const EngineKind kind : {EngineKind::Bits128, EngineKind::Bits25}) {
        const std::string engine = kind == EngineKind::Bits25 ? "25" : "128";
        for (const std::size_t length : {std::size_t{0}, std::size_t{40}, kChunkSize + 3}) {
            salt[0] = static_cast<std::uint8_t>(length);
            const std::string plain = plainOf(length);
            auto headerlessIn = sourceOf(plain);
            std::string out;
            StringSink sink(out);
            writeHeaderlessMessage(kind, quarda::fuzz::kPassword, salt, headerlessIn, sink);
            save(messages / (engine + "-headerless-plain" + std::to_string(length)), out);
            auto headerIn = sourceOf(plain);
            out.clear();
            Header header;
            header.engine = kind;
            header.kdf = KdfParams{1, 4 * kMinMemoryKiB, 4};
            header.salt = salt;
            header.fileSalt = salt;
            writeMessage(header, quarda::fuzz::kPassword, headerIn, sink);
            save(messages / (engine + "-header-plain" + std::to_string(length)), out);
        }
    }
    return 0;
}
