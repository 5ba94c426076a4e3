// The block pipeline under the chunk streams: long streams cut into many blocks worked on by
// several threads must come out in order, and a failure anywhere (reading, the work on a block,
// writing) must stop the stream at the earliest failing block with nothing of later blocks out.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/BlockPipeline.h"
#include "engines/ChunkCipher.h"
#include "engines/ChunkStream.h"
#include "engines/FileFormat.h"
#include "engines/KeySchedule.h"

using namespace quarda;
using namespace quarda::cipher;
using quarda::test::bytesOf;
using quarda::test::patternBytes;

namespace {

// Stands in for a disk that stops answering part of the way through a file.
class FailingSource final : public ByteSource {
public:
    FailingSource(const std::string& bytes, std::size_t failAt) : inner_(bytesOf(bytes)), left_(failAt) {}
    std::size_t read(std::uint8_t* data, std::size_t size) override
    {
        if (left_ == 0) throw std::runtime_error("read failed");
        const std::size_t n = inner_.read(data, std::min(size, left_));
        left_ -= n;
        return n;
    }

private:
    MemorySource inner_;
    std::size_t left_;
};

// Stands in for a disk that fills up after a number of writes.
class FailingSink final : public ByteSink {
public:
    FailingSink(std::string& out, int writesAllowed) : out_(out), left_(writesAllowed) {}
    void write(const std::uint8_t* data, std::size_t size) override
    {
        if (left_-- == 0) throw std::runtime_error("write failed");
        out_.append(reinterpret_cast<const char*>(data), size);
    }

private:
    std::string& out_;
    int left_;
};

// A new file in memory that the workers write into at their blocks' places, from their threads.
class PlacedSink final : public PositionalSink {
public:
    void write(const std::uint8_t* data, std::size_t size) override
    {
        writeAt(position_, data, size);
        position_ += size;
    }
    std::uint64_t position() const override { return position_; }
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override
    {
        const std::lock_guard lock(mutex_);
        if (bytes_.size() < offset + size) {
            bytes_.resize(offset + size, '\0');
            written_.resize(offset + size, false);
        }
        std::memcpy(bytes_.data() + offset, data, size);
        std::fill_n(written_.begin() + static_cast<std::ptrdiff_t>(offset), size, true);
    }
    void moveTo(std::uint64_t end) override { position_ = end; }

    const std::string& bytes() const { return bytes_; }
    // Whether any byte of [from, from + size) was written.
    bool touched(std::size_t from, std::size_t size) const
    {
        for (std::size_t i = from; i < std::min(from + size, written_.size()); ++i)
            if (written_[i]) return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::string bytes_;
    std::vector<bool> written_;
    std::uint64_t position_ = 0;
};

constexpr std::size_t kBlock = 64 * 1024;
const BlockShape kShape{kBlock, kBlock};

// Copies each block, failing at the blocks named.
BlockWork copyFailingAt(std::vector<std::uint64_t> failing)
{
    return [failing](std::uint64_t sequence, const std::uint8_t* in, std::size_t size, bool, std::uint8_t* out) {
        if (std::find(failing.begin(), failing.end(), sequence) != failing.end())
            throw std::runtime_error("block " + std::to_string(sequence));
        std::memcpy(out, in, size);
        return size;
    };
}

TEST(PipelineTest, BlocksComeOutInOrderWithTheLastMarkedOnce)
{
    for (const std::size_t length : {std::size_t{0}, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, 40 * kBlock + 7}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string input = patternBytes(length, 3);
        MemorySource in(bytesOf(input));
        std::string output;
        StringSink out(output);
        int lastMarks = 0;
        std::uint64_t lastSequence = 0;
        runBlockPipeline(in, out, kShape,
                         [&](std::uint64_t sequence, const std::uint8_t* data, std::size_t size, bool last,
                             std::uint8_t* result) {
                             if (last) {  // only one block can be last, so no other thread touches these
                                 ++lastMarks;
                                 lastSequence = sequence;
                             }
                             EXPECT_TRUE(last || size == kBlock);
                             std::memcpy(result, data, size);
                             return size;
                         });
        EXPECT_TRUE(output == input);
        EXPECT_EQ(lastMarks, 1);
        EXPECT_EQ(lastSequence, length == 0 ? 0 : (length - 1) / kBlock);
    }
}

TEST(PipelineTest, AFailureStopsTheStreamAtTheEarliestFailingBlock)
{
    const std::string input = patternBytes(30 * kBlock + 100, 4);
    struct Case {
        const char* name;
        std::size_t readFailsAt;  // bytes
        int writesAllowed;
        std::vector<std::uint64_t> workFails;
        std::size_t blocksOut;
        const char* message;
    } cases[] = {
        {"read fails in the first block", kBlock / 2, 100, {}, 0, "read failed"},
        {"read fails in the second block", kBlock + 5, 100, {}, 1, "read failed"},
        {"read fails half-way", 12 * kBlock + 5, 100, {}, 12, "read failed"},
        {"read fails at a block boundary", 12 * kBlock, 100, {}, 12, "read failed"},
        {"work fails on the first block", SIZE_MAX, 100, {0}, 0, "block 0"},
        {"work fails half-way and later", SIZE_MAX, 100, {9, 11, 20}, 9, "block 9"},
        {"work fails on the last block", SIZE_MAX, 100, {30}, 30, "block 30"},
        {"work fails before a read failure", 20 * kBlock, 100, {7}, 7, "block 7"},
        {"write fails on the first block", SIZE_MAX, 0, {}, 0, "write failed"},
        {"write fails half-way", SIZE_MAX, 15, {}, 15, "write failed"},
        {"write fails before a failing block", SIZE_MAX, 3, {5}, 3, "write failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingSource in(input, c.readFailsAt);
        std::string output;
        FailingSink out(output, c.writesAllowed);
        try {
            runBlockPipeline(in, out, kShape, copyFailingAt(c.workFails));
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Returning at all shows every thread was joined: a running std::thread would abort.
        EXPECT_EQ(output.size(), c.blocksOut * kBlock);
        EXPECT_TRUE(output == input.substr(0, output.size()));
    }
}

// Workers writing their own blocks at their places make the same stream after what was written
// before it; a failing block leaves its place untouched, and the earliest failure is thrown.
TEST(PipelineTest, BlocksWrittenInPlaceMakeTheSameStream)
{
    const std::string header = "a header of 19 bytes";
    for (const std::size_t length : {std::size_t{0}, kBlock, kBlock + 1, 40 * kBlock + 7}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string input = patternBytes(length, 5);
        MemorySource in(bytesOf(input));
        PlacedSink out;
        out.write(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
        runBlockPipeline(in, out, kShape, copyFailingAt({}));
        EXPECT_TRUE(out.bytes() == header + input);
        EXPECT_EQ(out.position(), header.size() + length);
    }
    const std::string input = patternBytes(30 * kBlock + 100, 6);
    MemorySource in(bytesOf(input));
    PlacedSink out;
    try {
        runBlockPipeline(in, out, kShape, copyFailingAt({9, 20}));
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "block 9");
    }
    EXPECT_TRUE(out.bytes().substr(0, 9 * kBlock) == input.substr(0, 9 * kBlock));
    EXPECT_FALSE(out.touched(9 * kBlock, kBlock)) << "nothing the work did not produce is written";
    EXPECT_FALSE(out.touched(20 * kBlock, kBlock));
}

void fillTestKey(SecretBytes<16>& key)
{
    for (std::size_t i = 0; i < key.size(); ++i) key.data()[i] = static_cast<std::uint8_t>(i * 7 + 1);
}

// Sealed by the threaded stream, each chunk must open on its own at its place, whatever block
// it fell in; the streams must also undo each other.
TEST(PipelineTest, SealedStreamsAreChunksAtTheirPlaces)
{
    initialiseCrypto();
    SecretBytes<16> key;
    fillTestKey(key);
    for (const unsigned log2 : {kMinChunkSizeLog2, kChunkSizeLog2, kMaxChunkSizeLog2}) {
        const std::size_t chunk = std::size_t{1} << log2;
        const std::size_t block = std::max(chunk, kBlockSize / chunk * chunk);
        for (const std::size_t length : {3 * block, 3 * block + 1, 2 * block + chunk - 1}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + ", length " + std::to_string(length));
            const std::string plain = patternBytes(length, static_cast<unsigned>(log2));
            MemorySource in(bytesOf(plain));
            std::string sealed;
            StringSink out(sealed);
            sealChunks(key, chunk, in, out);
            const std::size_t chunks = (length + chunk - 1) / chunk;
            ASSERT_EQ(sealed.size(), length + chunks * kTagSize);

            ChunkCipher cipher(key, false);
            std::vector<std::uint8_t> opened(chunk);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(sealed.data());
            for (std::size_t i = 0; i < chunks; ++i) {
                const std::size_t size = std::min(chunk, length - i * chunk);
                ASSERT_TRUE(cipher.open(i, i + 1 == chunks, bytes + i * (chunk + kTagSize), size, opened.data()))
                    << "chunk " << i;
                ASSERT_EQ(std::memcmp(opened.data(), plain.data() + i * chunk, size), 0) << "chunk " << i;
            }

            MemorySource back(bytesOf(sealed));
            std::string again;
            StringSink plainOut(again);
            openChunks(key, chunk, back, plainOut);
            EXPECT_TRUE(again == plain);
        }
    }
}

// A key schedule is set up once per worker, not once per block: a stream of many blocks makes
// no more cipher contexts than there are threads to use them.
TEST(PipelineTest, EachWorkerSetsUpTheKeyOnce)
{
    initialiseCrypto();
    SecretBytes<16> key;
    fillTestKey(key);
    const std::string plain = patternBytes(24 * kBlockSize + 5);
    MemorySource in(bytesOf(plain));
    std::string sealed;
    StringSink out(sealed);
    const std::uint64_t before = cipherContextsMade();
    sealChunks(key, kChunkSize, in, out);
    EXPECT_LE(cipherContextsMade() - before, pipelineWorkers() + 1);
    MemorySource back(bytesOf(sealed));
    std::string again;
    StringSink plainOut(again);
    const std::uint64_t beforeOpening = cipherContextsMade();
    openChunks(key, kChunkSize, back, plainOut);
    EXPECT_LE(cipherContextsMade() - beforeOpening, pipelineWorkers() + 1);
    EXPECT_TRUE(again == plain);
}

// Damage in two far blocks: the earliest is reported, and only verified text before it is out.
TEST(PipelineTest, OpeningReportsTheEarliestDamageAndReleasesOnlyWhatCameBefore)
{
    initialiseCrypto();
    SecretBytes<16> key;
    fillTestKey(key);
    const std::size_t perBlock = kBlockSize / kChunkSize;
    const std::string plain = patternBytes(8 * kBlockSize + 500, 9);
    MemorySource in(bytesOf(plain));
    std::string sealed;
    StringSink out(sealed);
    sealChunks(key, kChunkSize, in, out);
    const std::size_t unit = kChunkSize + kTagSize;
    const std::uint64_t first = 3 * perBlock + 5;
    const std::uint64_t second = 6 * perBlock + 1;
    sealed[first * unit + 10] ^= 1;
    sealed[second * unit + 10] ^= 1;

    MemorySource back(bytesOf(sealed));
    std::string opened;
    StringSink plainOut(opened);
    try {
        openChunks(key, kChunkSize, back, plainOut);
        ADD_FAILURE() << "damage not found";
    } catch (const ChunkStreamError& e) {
        EXPECT_EQ(e.problem, ChunkProblem::BadTag);
        EXPECT_EQ(e.index, first);
    }
    EXPECT_EQ(opened.size(), 3 * kBlockSize);
    EXPECT_TRUE(opened == plain.substr(0, opened.size()));

    // Written in place, the damaged blocks' text is never written, whatever came after them.
    MemorySource again(bytesOf(sealed));
    PlacedSink placed;
    EXPECT_THROW(openChunks(key, kChunkSize, again, placed), ChunkStreamError);
    EXPECT_TRUE(placed.bytes().substr(0, 3 * kBlockSize) == plain.substr(0, 3 * kBlockSize));
    EXPECT_FALSE(placed.touched(3 * kBlockSize, kBlockSize));
    EXPECT_FALSE(placed.touched(6 * kBlockSize, kBlockSize));
}

}  // namespace
