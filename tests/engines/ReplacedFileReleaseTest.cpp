// The replaced original is let go as the call returns: nothing of this process holds it any
// more, a large one is freed by a process of its own that nobody has to wait for, and no child
// is left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/ChunkStream.h"
#include "engines/FileIO.h"
#include "platform/ReplacedFileRelease.h"

using namespace quarda;
using namespace quarda::test;

namespace {

namespace fs = std::filesystem;

struct FileId {
    dev_t device;
    ino_t inode;
};

FileId idOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_dev, st.st_ino};
}

bool holds(const fs::path& fdFolder, const FileId& id)
{
    std::error_code error;
    for (fs::directory_iterator it(fdFolder, error), end; !error && it != end; it.increment(error)) {
        struct stat st {};
        if (::stat(it->path().c_str(), &st) == 0 && st.st_dev == id.device && st.st_ino == id.inode) return true;
    }
    return false;
}

bool heldHere(const FileId& id) { return holds("/proc/self/fd", id); }

// Whether any process we may look into holds the file.
bool heldAnywhere(const FileId& id)
{
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename();
        if (name.find_first_not_of("0123456789") == std::string::npos && holds(it->path() / "fd", id)) return true;
    }
    return false;
}

bool releasedWithin(const FileId& id, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (heldAnywhere(id)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool childLeft()
{
    errno = 0;
    return !(::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);
}

using ReplacedFileReleaseTest = EachEngine;

TEST_P(ReplacedFileReleaseTest, TheOriginalIsLetGoWhenTheCallReturns)
{
    const std::string path = file("f.bin");
    const std::string plain = patternBytes(3 * cipher::kBlockSize + 7);
    writeFile(path, plain);
    const FileId original = idOf(path);

    const Outcome encrypt = engine().encryptFile(path, "correct horse");
    ASSERT_TRUE(encrypt.ok()) << encrypt.description;
    const FileId encryptedId = idOf(path);
    EXPECT_NE(encryptedId.inode, original.inode);
    EXPECT_FALSE(heldHere(original));

    const Outcome decrypt = engine().decryptFile(path, "correct horse");
    ASSERT_TRUE(decrypt.ok()) << decrypt.description;
    EXPECT_FALSE(heldHere(encryptedId));
    EXPECT_TRUE(readFile(path) == plain);
    EXPECT_TRUE(temporariesIn(folder()).empty());
    EXPECT_FALSE(childLeft());
}

QUARDA_FOR_EACH_ENGINE(ReplacedFileReleaseTest);

TEST(ReplacedFileRelease, ALargeFileIsFreedInTheBackgroundAndNoChildIsLeft)
{
    TemporaryFolder folder;
    std::vector<FileId> ids;
    for (int i = 0; i < 3; ++i) {
        const std::string path = folder.file("f" + std::to_string(i));
        writeFile(path, patternBytes(1024 * 1024, static_cast<unsigned>(i)));
        platform::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_GE(fd.get(), 0);
        ids.push_back(idOf(path));
        ASSERT_EQ(::unlink(path.c_str()), 0);
        platform::releaseReplacedFile(fd.release(), 0);  // every file counts as large
        EXPECT_FALSE(heldHere(ids.back()));
        EXPECT_FALSE(childLeft());
    }
    for (const auto& id : ids) EXPECT_TRUE(releasedWithin(id, std::chrono::seconds(10)));
    platform::releaseReplacedFile(-1);  // nothing to release
}

}  // namespace
