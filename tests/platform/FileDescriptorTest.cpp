// The whole-file write: the old file or the whole new one, nothing left behind, whatever the name;
// the descriptor that closes itself, and the copy of everything.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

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

// A copy with a step tells it every piece, small enough to show progress by, and stops where
// the step says so.
TEST(FileDescriptor, ACopyTellsItsStepEachPieceAndStopsWhereTold)
{
    TemporaryFolder folder;
    const std::string contents(9 << 20, 'q');
    writeFile(folder.file("from"), contents);
    const auto copy = [&](const platform::CopyStep& step) {
        platform::FileDescriptor in(::open(folder.file("from").c_str(), O_RDONLY | O_CLOEXEC));
        platform::FileDescriptor out(::open(folder.file("to").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        return platform::copyAll(in.get(), out.get(), step);
    };

    std::vector<std::uint64_t> pieces;
    ASSERT_TRUE(copy([&](std::uint64_t n) {
        pieces.push_back(n);
        return true;
    }));
    EXPECT_EQ(readFile(folder.file("to")), contents);
    EXPECT_GE(pieces.size(), 3u);
    for (const std::uint64_t n : pieces) EXPECT_LE(n, 4u << 20);

    int asked = 0;
    errno = 0;
    EXPECT_FALSE(copy([&](std::uint64_t) { return ++asked < 2; }));
    EXPECT_EQ(errno, ECANCELED);
    EXPECT_EQ(asked, 2) << "the copy went on after it was stopped";
}

}  // namespace
}  // namespace quarda::test
