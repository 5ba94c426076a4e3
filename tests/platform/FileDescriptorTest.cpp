// The whole-file write: the old file or the whole new one, nothing left behind, whatever the name.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/FileDescriptor.h"
#include "platform/NewFile.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

std::size_t entriesIn(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(FileDescriptor, AtomicWriteReplacesWholeAndLeavesNothingBehind)
{
    TemporaryFolder folder;
    const std::string longest(NAME_MAX, 'n');
    for (const std::string& name : {std::string("plain.txt"), longest}) {
        const std::string path = folder.file(name);
        writeFile(path, "the old contents");
        EXPECT_EQ(platform::writeFileAtomically(path, "new", 0600), 0) << name.size();
        EXPECT_EQ(readFile(path), "new");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary is left";
        std::filesystem::remove(path);
    }
    EXPECT_EQ(platform::writeFileAtomically(folder.file("missing/x"), "x"), ENOENT);
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST(FileDescriptor, ClosesOnceAndHandsOver)
{
    TemporaryFolder folder;
    platform::FileDescriptor fd(::open(folder.file("f").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(fd.valid());
    EXPECT_TRUE(platform::writeAll(fd.get(), "written"));
    platform::FileDescriptor moved(std::move(fd));
    EXPECT_FALSE(fd.valid());
    EXPECT_EQ(moved.close(), 0);
    EXPECT_EQ(moved.close(), 0) << "nothing left to close";
    EXPECT_EQ(readFile(folder.file("f")), "written");
}

}  // namespace
}  // namespace quarda::test
