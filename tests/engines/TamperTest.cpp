// Every region of an encrypted file changed, cut or extended: decryption must refuse with the
// right kind of failure, say so in words, and leave the file exactly as it was.
#include <functional>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/ChunkCipher.h"
#include "engines/EngineResults.h"
#include "engines/KeySchedule.h"

using namespace quarda;
using namespace quarda::test;
using cipher::kChunkSize;
using cipher::kHeaderSize;
using cipher::kTagSize;

namespace {

constexpr std::size_t kUnit = kChunkSize + kTagSize;
constexpr std::size_t chunkAt(std::size_t i) { return kHeaderSize + i * kUnit; }

// Re-seals chunk index of an encrypted file with the final flag given, with the file's own key.
void reseal(cipher::EngineKind kind, std::string& bytes, std::size_t index, bool final, const std::string& password)
{
    const auto parsed = cipher::parseHeader(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), kHeaderSize),
                                            kind);
    cipher::PasswordKey key;
    cipher::derivePasswordKey(parsed.header.kdf, parsed.header.salt, password, key);
    cipher::FileKeys keys;
    cipher::fileKeysFrom(key, parsed.header, keys);
    const std::size_t start = chunkAt(index);
    const std::size_t size = std::min(kUnit, bytes.size() - start) - kTagSize;
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data()) + start;
    std::vector<std::uint8_t> plain(size);
    cipher::ChunkCipher opener(keys.payloadKey, false);
    bool opened = opener.open(index, true, p, size, plain.data()) || opener.open(index, false, p, size, plain.data());
    ASSERT_TRUE(opened);
    cipher::ChunkCipher sealer(keys.payloadKey, true);
    sealer.seal(index, final, plain.data(), size, p);
}

struct Tamper {
    const char* name;
    std::function<void(std::string&)> change;
    com::HResult result;
    const char* says;
};

class TamperTest : public EachEngine {
protected:
    void expectRefused(const std::string& plain, const std::vector<Tamper>& cases)
    {
        const std::string path = encrypted(kind(), "victim.Quarda", plain, "pw");
        const std::string good = readFile(path);
        for (const Tamper& t : cases) {
            SCOPED_TRACE(t.name);
            std::string bytes = good;
            t.change(bytes);
            ASSERT_NE(bytes, good);
            writeFile(path, bytes);
            const Outcome o = engine().decryptFile(path, "pw");
            EXPECT_EQ(o.result, t.result) << o.description;
            EXPECT_NE(o.description.find(t.says), std::string::npos) << o.description;
            EXPECT_TRUE(readFile(path) == bytes) << "the file must stay as it was";
            EXPECT_TRUE(temporariesIn(folder()).empty());
        }
    }
};

auto setByte(std::size_t at, char value)
{
    return [=](std::string& b) { b[at] = value; };
}
auto flipByte(std::size_t at)
{
    return [=](std::string& b) { b[at] ^= 0x01; };
}
auto cutTo(std::size_t size)
{
    return [=](std::string& b) { b.resize(size); };
}
auto cutBy(std::size_t n)
{
    return [=](std::string& b) { b.resize(b.size() - n); };
}
auto append(std::string extra)
{
    return [=](std::string& b) { b += extra; };
}

TEST_P(TamperTest, HeaderFields)
{
    const char otherEngineByte = static_cast<char>(cipher::otherEngine(kind()));
    expectRefused(patternBytes(2 * kChunkSize + 1000),
                  {
                      {"magic", flipByte(0), cipher::kWrongPasswordOrDamaged, "is not encrypted by the"},
                      {"engine: the other one", setByte(7, otherEngineByte), cipher::kOtherEngine,
                       "was encrypted by the"},
                      {"engine: none", setByte(7, 0x42), cipher::kWrongPasswordOrDamaged, "is not encrypted by the"},
                      {"version", setByte(8, 2), cipher::kDamaged, "newer version"},
                      {"password derivation kind", setByte(9, 2), cipher::kDamaged, "values this engine never writes"},
                      {"chunk size, in range", setByte(10, 17), cipher::kWrongPasswordOrDamaged, "header"},
                      {"chunk size, out of range", setByte(10, 40), cipher::kDamaged, "never writes"},
                      {"lanes, in range", setByte(11, 1), cipher::kWrongPasswordOrDamaged, "header of"},
                      {"lanes, out of range", setByte(11, 17), cipher::kDamaged, "beyond what this engine accepts"},
                      {"passes", setByte(12, 2), cipher::kWrongPasswordOrDamaged, "header of"},
                      {"absurd passes", setByte(15, '\x7f'), cipher::kDamaged, "beyond what this engine accepts"},
                      {"absurd memory", [](std::string& b) { b.replace(16, 4, std::string(4, '\xff')); },
                       cipher::kDamaged, "beyond what this engine accepts"},
                      {"salt", flipByte(27), cipher::kWrongPasswordOrDamaged, "The password is wrong"},
                      {"file salt", flipByte(40), cipher::kWrongPasswordOrDamaged, "The password is wrong"},
                      {"header MAC", flipByte(60), cipher::kWrongPasswordOrDamaged, "The password is wrong"},
                  });
}

TEST_P(TamperTest, ChunksTagsAndTheLastMark)
{
    const std::string password = "pw";
    const cipher::EngineKind k = kind();
    expectRefused(patternBytes(2 * kChunkSize + 1000),
                  {
                      {"first chunk body", flipByte(chunkAt(0) + 5), cipher::kDamaged, "chunk 1 of"},
                      {"middle chunk body", flipByte(chunkAt(1) + 40000), cipher::kDamaged, "chunk 2 of"},
                      {"last chunk body", flipByte(chunkAt(2) + 999), cipher::kDamaged, "chunk 3 of"},
                      {"a tag", flipByte(chunkAt(1) + kChunkSize + 3), cipher::kDamaged, "chunk 2 of"},
                      {"last tag", flipByte(chunkAt(2) + 1000 + kTagSize - 1), cipher::kDamaged, "chunk 3 of"},
                      {"chunks swapped",
                       [](std::string& b) {
                           const std::string first = b.substr(chunkAt(0), kUnit);
                           b.replace(chunkAt(0), kUnit, b.substr(chunkAt(1), kUnit));
                           b.replace(chunkAt(1), kUnit, first);
                       },
                       cipher::kDamaged, "chunk 1 of"},
                      {"a chunk repeated", [](std::string& b) { b.insert(chunkAt(1), b.substr(chunkAt(0), kUnit)); },
                       cipher::kDamaged, "chunk 2 of"},
                      {"last mark taken off", [&](std::string& b) { reseal(k, b, 2, false, password); },
                       cipher::kDamaged, "cut off after chunk 3"},
                      {"last mark put on a middle chunk", [&](std::string& b) { reseal(k, b, 1, true, password); },
                       cipher::kDamaged, "data was added after the end"},
                  });
}

TEST_P(TamperTest, CutsAndAdditions)
{
    // Exact chunk multiples are where a reader may silently drop or accept a last chunk.
    for (const std::size_t length : {2 * kChunkSize, 2 * kChunkSize + 1000}) {
        SCOPED_TRACE("length " + std::to_string(length));
        expectRefused(
            patternBytes(length),
            {
                {"inside the header", cutTo(40), cipher::kDamaged, "ends inside its header"},
                {"right after the header", cutTo(kHeaderSize), cipher::kDamaged, "ends right after its header"},
                {"at the first chunk boundary", cutTo(chunkAt(1)), cipher::kDamaged, "cut off after chunk 1"},
                {"inside a chunk", cutTo(chunkAt(1) + 100), cipher::kDamaged, "chunk 2 of"},
                {"one byte short", cutBy(1), cipher::kDamaged, "damaged"},
                {"tag short", cutBy(kTagSize), cipher::kDamaged, "damaged"},
                {"fewer bytes than a tag left", cutTo(chunkAt(1) + 5), cipher::kDamaged, "cut off inside chunk 2"},
                {"one byte added", append("x"), cipher::kDamaged, "data was added after the end"},
                {"a tag's worth added", append(std::string(kTagSize, 'x')), cipher::kDamaged,
                 "data was added after the end"},
                {"a chunk added", append(patternBytes(kUnit)), cipher::kDamaged, "data was added after the end"},
                {"the whole file twice", [](std::string& b) { b += b; }, cipher::kDamaged,
                 "data was added after the end"},
            });
    }
}

// Bytes after a short final chunk move where its tag seems to be, so its tag fails where it is
// looked for: the reader must still find the real end and say that data was added after it.
TEST_P(TamperTest, DataAddedAfterAShortFinalChunkIsNamed)
{
    for (const std::size_t last : {std::size_t{1}, std::size_t{1000}, kChunkSize - 1}) {
        SCOPED_TRACE("final chunk of " + std::to_string(last) + " bytes");
        const std::string plain = patternBytes(kChunkSize + last);
        expectRefused(plain, {
                                 {"one byte", append("x"), cipher::kDamaged, "data was added after the end"},
                                 {"less than a chunk", append(patternBytes(5000)), cipher::kDamaged,
                                  "data was added after the end"},
                                 {"past a whole chunk", append(patternBytes(kUnit + 7)), cipher::kDamaged,
                                  "data was added after the end"},
                                 {"the final chunk changed as well",
                                  [](std::string& b) {
                                      b[b.size() - 1] ^= 1;
                                      b += "x";
                                  },
                                  cipher::kDamaged, "chunk 2 of"},
                             });
    }
}

QUARDA_FOR_EACH_ENGINE(TamperTest);

}  // namespace

namespace {

// A header of a version we do not know, cut anywhere past the first version's length: its
// layout is unknown, so the reader says so without reading on (the fuzzer once read past the
// end of such a prefix).
TEST(HeaderReaderTest, AnUnknownVersionIsNamedWithoutReadingItsLayout)
{
    for (std::size_t size = cipher::kVersion1HeaderSize; size < cipher::kHeaderSize; ++size) {
        std::vector<std::uint8_t> bytes(cipher::kMagic.begin(), cipher::kMagic.end());
        bytes.push_back(static_cast<std::uint8_t>(cipher::EngineKind::Bits128));
        bytes.push_back(0x80);  // version
        bytes.resize(size, 0xff);
        const auto parsed = cipher::parseHeader(bytes, cipher::EngineKind::Bits128);
        EXPECT_EQ(parsed.verdict, cipher::HeaderVerdict::UnknownVersion) << size;
        EXPECT_EQ(cipher::parseHeader(bytes, cipher::EngineKind::Bits25).verdict, cipher::HeaderVerdict::OtherEngine)
            << size;
    }
}

}  // namespace
