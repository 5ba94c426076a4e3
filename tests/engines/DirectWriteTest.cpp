// Large files written past the page cache: whatever the mode (direct from the start, direct from
// the middle of the file on, as where the disk falls behind, or through the cache), and however
// the blocks arrive, the file holds exactly what was written, at its real size.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/DirectFileSink.h"
#include "engines/FileFormat.h"
#include "support/CaseName.h"

using namespace quarda;
using namespace quarda::test;
using cipher::DirectFileSink;

namespace {

struct WriteMode {
    const char* name;  // the value of the test build's switch
};

class DirectWriteTest : public EngineTest, public ::testing::WithParamInterface<WriteMode> {
protected:
    ScopedEnvironment mode_{"QUARDA_TEST_DIRECT_WRITES", GetParam().name};
};

constexpr std::size_t kMiB = 1024 * 1024;

TEST_P(DirectWriteTest, FilesAroundTheLimitsComeBackExactly)
{
    // Below the size that goes direct, just past it, and past the first look at the disk.
    for (const std::size_t length :
         {DirectFileSink::kDirectFrom - 100, DirectFileSink::kDirectFrom + 12345, 80 * kMiB + 4097}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string plain = patternBytes(length, static_cast<unsigned>(length));
        const std::string path = encrypted(cipher::EngineKind::Bits128, "f.bin", plain);
        const std::size_t chunks = (length + cipher::kChunkSize - 1) / cipher::kChunkSize;
        EXPECT_EQ(std::filesystem::file_size(path), cipher::kHeaderSize + length + chunks * cipher::kTagSize);
        const Outcome o = engine(cipher::EngineKind::Bits128).decryptFile(path, "correct horse");
        ASSERT_TRUE(o.ok()) << o.description;
        EXPECT_EQ(std::filesystem::file_size(path), length);
        EXPECT_TRUE(readFile(path) == plain);
        EXPECT_TRUE(temporariesIn(folder()).empty());
    }
}

// Blocks of the encrypted form's odd size, after an 84-byte header, written by several threads
// out of order, some from buffers placed as the sink asks and some not; the sink expected a size
// other than the real one, larger or smaller.
void writeScattered(const std::string& path, std::size_t expected, bool mustGoDirect)
{
    constexpr std::size_t header = 84, block = 64 * 65552, blocks = 12, tail = 777;
    const std::string bytes = patternBytes(header + blocks * block + tail, 7);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        DirectFileSink sink(fd, path, expected);
        if (mustGoDirect) {
            EXPECT_TRUE(sink.direct());
        }
        sink.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), header);
        std::vector<std::size_t> order(blocks + 1);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(3));
        std::vector<std::thread> writers;
        for (unsigned t = 0; t < 3; ++t)
            writers.emplace_back([&, t] {
                for (std::size_t i = t; i < order.size(); i += 3) {
                    const std::size_t k = order[i], offset = header + k * block;
                    const std::size_t size = k == blocks ? tail : block;
                    const std::size_t shift = k % 2 ? sink.bufferOffsetFor(offset) : 0;
                    cipher::PageBuffer buffer(size + cipher::PageBuffer::kAlignment);
                    std::copy_n(bytes.data() + offset, size, buffer.data() + shift);
                    sink.writeAt(offset, buffer.data() + shift, size);
                }
            });
        for (auto& w : writers) w.join();
        sink.moveTo(bytes.size());
        sink.finish();
    }
    ::close(fd);
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    EXPECT_TRUE(readFile(path) == bytes);
}

TEST_P(DirectWriteTest, BlocksFromSeveralThreadsInAnyOrderMakeTheFile)
{
    for (const std::size_t expected : {std::size_t{60} * kMiB, std::size_t{20} * kMiB}) {
        SCOPED_TRACE("expected " + std::to_string(expected));
        writeScattered(file("scattered"), expected, std::string(GetParam().name) == "always");
    }
}

TEST_P(DirectWriteTest, AFileSystemInMemoryGetsTheSameFile)
{
    // tmpfs takes no direct writes on many kernels: the sink goes on through the cache.
    if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    const std::string path = "/dev/shm/quarda-direct-write-" + std::to_string(::getpid());
    writeScattered(path, 60 * kMiB, false);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Modes, DirectWriteTest,
                         ::testing::Values(WriteMode{"always"}, WriteMode{"midway"}, WriteMode{"never"}),
                         DescribedBy<&WriteMode::name>());

}  // namespace
