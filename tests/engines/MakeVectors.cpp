// Writes the committed test vectors: fixed passwords, salts and plain texts, at the full cost of
// the release build. Run once per format version; later versions must keep reading its output.
// make_engine_vectors FOLDER
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engines/Armor.h"
#include "engines/Operations.h"

using namespace quarda::cipher;

namespace {

std::string plainText(const std::string& name)
{
    if (name == "empty") return {};
    if (name == "hello") return "Pelora.Quarda test vector\n";
    std::string out(kChunkSize + 1, '\0');  // "two-chunks": byte i is i * 7 mod 251
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(i * 7 % 251);
    return out;
}

void save(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::getenv("QUARDA_TEST_FAST_KDF")) {
        std::fprintf(stderr, "usage: make_engine_vectors FOLDER (without QUARDA_TEST_FAST_KDF)\n");
        return 64;
    }
    initialiseCrypto();
    const std::string folder = argv[1];
    struct Vector {
        const char* name;
        EngineKind kind;
        bool headerless;
        bool text;
        const char* plain;
        std::uint8_t saltSeed;
    } vectors[] = {
        {"128-empty", EngineKind::Bits128, false, false, "empty", 0x10},
        {"128-hello", EngineKind::Bits128, false, false, "hello", 0x20},
        {"128-two-chunks", EngineKind::Bits128, false, false, "two-chunks", 0x30},
        {"25-hello", EngineKind::Bits25, false, false, "hello", 0x40},
        {"25-two-chunks", EngineKind::Bits25, false, false, "two-chunks", 0x50},
        {"128-headerless-hello", EngineKind::Bits128, true, false, "hello", 0x60},
        {"25-headerless-hello", EngineKind::Bits25, true, false, "hello", 0x70},
        {"128-text-hello", EngineKind::Bits128, false, true, "hello", 0x80},
        {"25-text-hello", EngineKind::Bits25, false, true, "hello", 0x90},
    };
    for (const Vector& v : vectors) {
        std::array<std::uint8_t, kSaltSize> salt{};
        for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(v.saltSeed + i);
        const std::string plain = plainText(v.plain);
        MemorySource in(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
        std::string out;
        StringSink sink(out);
        if (v.headerless)
            writeHeaderlessMessage(v.kind, "vector-password", salt, in, sink);
        else
            writeMessage(v.kind, "vector-password", KdfParams{}, salt, in, sink);
        if (v.text) out = armor(v.kind, std::vector<std::uint8_t>(out.begin(), out.end()));
        save(folder + "/" + v.name + (v.text ? ".txt" : ".bin"), out);
        save(folder + "/" + v.plain + ".plain", plain);
    }
    // A payload failure: the first byte of the second chunk changed.
    std::ifstream in(folder + "/128-two-chunks.bin", std::ios::binary);
    std::string bad((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bad.at(kHeaderSize + kChunkSize + kTagSize) ^= 0x01;
    save(folder + "/128-bad-payload.bin", bad);
    return 0;
}
