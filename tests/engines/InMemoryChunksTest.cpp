// The chunk streams over memory, as text uses them: the same bytes as the threaded stream and
// the same verdict on every damage, also where the output lies over the input it is made from.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/ChunkStream.h"
#include "engines/FileFormat.h"
#include "engines/KeySchedule.h"
#include "support/CaseName.h"

using namespace quarda;
using namespace quarda::cipher;
using quarda::test::bytesOf;
using quarda::test::patternBytes;

namespace {

std::uint8_t* at(std::string& s, std::size_t offset) { return reinterpret_cast<std::uint8_t*>(s.data()) + offset; }

class InMemoryChunksTest : public ::testing::Test {
protected:
    InMemoryChunksTest()
    {
        initialiseCrypto();
        for (std::size_t i = 0; i < key_.size(); ++i) key_.data()[i] = static_cast<std::uint8_t>(i * 5 + 3);
    }

    std::string streamSealed(const std::string& plain, std::size_t chunk)
    {
        MemorySource in(bytesOf(plain));
        std::string sealed;
        StringSink out(sealed);
        sealChunks(key_, chunk, in, out);
        return sealed;
    }

    SecretBytes<16> key_;
};

// Lengths at the edges of a chunk, of the smaller blocks memory is worked in, and of the
// stream's blocks, for the smallest, the usual and the largest chunk a header may ask for.
TEST_F(InMemoryChunksTest, SealsAndOpensTheSameBytesAsTheStreamWhereTheTextStands)
{
    for (const unsigned log2 : {kMinChunkSizeLog2, kChunkSizeLog2, kMaxChunkSizeLog2}) {
        const std::size_t chunk = std::size_t{1} << log2;
        const std::size_t mib = std::size_t{1} << 20;
        for (const std::size_t length : {std::size_t{0}, std::size_t{1}, chunk - 1, chunk, chunk + 1, mib, mib + 1,
                                         kBlockSize + chunk + 3, 2 * kBlockSize}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + ", length " + std::to_string(length));
            const std::string plain = patternBytes(length, log2);
            const std::string expected = streamSealed(plain, chunk);
            ASSERT_EQ(expected.size(), sealedSize(length, chunk));

            // Sealed where the plain text stands: it is moved to the end of a buffer of the
            // sealed size and sealed from there to the buffer's start.
            std::string buffer(expected.size(), '\0');
            std::memcpy(buffer.data() + buffer.size() - length, plain.data(), length);
            const std::size_t sealed = sealChunksInMemory(key_, chunk, at(buffer, buffer.size() - length), length,
                                                          at(buffer, 0));
            ASSERT_EQ(sealed, expected.size());
            ASSERT_TRUE(buffer == expected);

            // Opened over itself.
            const std::size_t opened = openChunksInMemory(key_, chunk, at(buffer, 0), buffer.size(), at(buffer, 0));
            ASSERT_EQ(opened, length);
            EXPECT_TRUE(buffer.compare(0, length, plain) == 0);
        }
    }
}

struct Damage {
    const char* name;
    std::string (*apply)(std::string sealed);
};

constexpr std::size_t kUnit = kChunkSize + kTagSize;

const Damage kDamages[] = {
    {"a bit flipped in the first chunk",
     [](std::string s) {
         s[10] = static_cast<char>(s[10] ^ 1);
         return s;
     }},
    {"a bit flipped in a later block",
     [](std::string s) {
         s[20 * kUnit + 7] = static_cast<char>(s[20 * kUnit + 7] ^ 4);
         return s;
     }},
    {"a bit flipped in the final chunk",
     [](std::string s) {
         s[s.size() - 3] = static_cast<char>(s[s.size() - 3] ^ 1);
         return s;
     }},
    {"cut at a chunk's end", [](std::string s) { return s.substr(0, 20 * kUnit); }},
    {"cut inside a chunk", [](std::string s) { return s.substr(0, 20 * kUnit + 100); }},
    {"cut inside a tag", [](std::string s) { return s.substr(0, 20 * kUnit + 5); }},
    {"cut to nothing", [](std::string) { return std::string(); }},
    {"bytes added after the end", [](std::string s) { return s + "more"; }},
    {"a chunk added after the end", [](std::string s) { return s + s.substr(0, kUnit); }},
    {"two chunks swapped",
     [](std::string s) {
         std::string first = s.substr(kUnit, kUnit);
         s.replace(kUnit, kUnit, s.substr(2 * kUnit, kUnit));
         s.replace(2 * kUnit, kUnit, first);
         return s;
     }},
};

class InMemoryDamageTest : public InMemoryChunksTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(InMemoryDamageTest, IsFoundAsTheStreamFindsIt)
{
    const std::string plain = patternBytes(40 * kChunkSize + 1234, 3);
    const std::string damaged = GetParam().apply(streamSealed(plain, kChunkSize));

    MemorySource in(bytesOf(damaged));
    std::string streamed;
    StringSink out(streamed);
    ChunkProblem expectedProblem{};
    std::uint64_t expectedIndex = 0;
    try {
        openChunks(key_, kChunkSize, in, out);
        FAIL() << "the stream found no damage";
    } catch (const ChunkStreamError& e) {
        expectedProblem = e.problem;
        expectedIndex = e.index;
    }

    std::string buffer = damaged;
    try {
        openChunksInMemory(key_, kChunkSize, at(buffer, 0), buffer.size(), at(buffer, 0));
        FAIL() << "no damage found in memory";
    } catch (const ChunkStreamError& e) {
        EXPECT_EQ(e.problem, expectedProblem);
        EXPECT_EQ(e.index, expectedIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, InMemoryDamageTest, ::testing::ValuesIn(kDamages),
                         quarda::test::DescribedBy<&Damage::name>());

// A layout whose output would run over input not yet read is refused, not worked on.
TEST_F(InMemoryChunksTest, RefusesOutputThatWouldOvertakeItsInput)
{
    const std::string plain = patternBytes(3 * (std::size_t{1} << 20), 5);
    std::string buffer(sealedSize(plain.size(), kChunkSize), '\0');
    std::memcpy(buffer.data(), plain.data(), plain.size());
    EXPECT_THROW(sealChunksInMemory(key_, kChunkSize, at(buffer, 0), plain.size(), at(buffer, 0)), std::logic_error);
}

}  // namespace
