// The replaced original's last descriptor is closed off the caller's thread: the file under the
// name is already the new version when the call returns, and once the object is gone (or the
// closer is waited for) nothing of ours holds the old file open any more.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/ChunkStream.h"
#include "engines/DeferredClose.h"

using namespace quarda;
using namespace quarda::test;

namespace {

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

// Whether a descriptor of this process still refers to the file.
bool heldOpen(const FileId& id)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0 && st.st_dev == id.device && st.st_ino == id.inode) return true;
    }
    return false;
}

using DeferredCloseTest = EachEngine;

TEST_P(DeferredCloseTest, TheReplacedOriginalIsReleasedByTheTimeTheObjectIsGone)
{
    const std::string path = file("f.bin");
    const std::string plain = patternBytes(3 * cipher::kBlockSize + 7);
    writeFile(path, plain);
    const FileId original = idOf(path);
    FileId encryptedId{};
    {
        LoadedEngine own(kind());
        const Outcome encrypt = own.encryptFile(path, "correct horse");
        ASSERT_TRUE(encrypt.ok()) << encrypt.description;
        // In place and readable as soon as the call returns.
        encryptedId = idOf(path);
        EXPECT_NE(encryptedId.inode, original.inode);
        EXPECT_EQ(std::filesystem::file_size(path), cipher::kHeaderSize + plain.size() +
                                                      (plain.size() + cipher::kChunkSize - 1) / cipher::kChunkSize * cipher::kTagSize);
        const Outcome decrypt = own.decryptFile(path, "correct horse");  // waits for the first close
        ASSERT_TRUE(decrypt.ok()) << decrypt.description;
        EXPECT_FALSE(heldOpen(original));
        EXPECT_TRUE(readFile(path) == plain);
    }
    EXPECT_FALSE(heldOpen(encryptedId));
    EXPECT_TRUE(temporariesIn(folder()).empty());
}

QUARDA_FOR_EACH_ENGINE(DeferredCloseTest);

TEST(DeferredClose, ClosesEveryDescriptorHandedOverAndToleratesNone)
{
    TemporaryFolder folder;
    cipher::DeferredClose closer;
    std::vector<FileId> ids;
    for (int i = 0; i < 4; ++i) {
        const std::string path = folder.file("f" + std::to_string(i));
        cipher::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_GE(fd.get(), 0);
        ids.push_back(idOf(path));
        ASSERT_EQ(::unlink(path.c_str()), 0);
        closer.close(std::move(fd));
    }
    closer.close(cipher::UniqueFd());  // nothing to close: only waits for the one before
    for (const auto& id : ids) EXPECT_FALSE(heldOpen(id));
    closer.wait();
    closer.wait();
}

}  // namespace
