#include <sys/stat.h>
#include <climits>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/TestEnvironment.h"

using namespace quarda::platform;
using quarda::test::readFile;
using quarda::test::TemporaryFolder;
using quarda::test::writeFile;

namespace {

TEST(Files, ExistenceMeansAnEntryThatIsNotAFolder)
{
    TemporaryFolder dir;
    writeFile(dir.file("plain file"), "x");
    writeFile(dir.file("empty"), "");
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::symlink(dir.file("plain file").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
    EXPECT_TRUE(fileExists(dir.file("plain file")));
    EXPECT_TRUE(fileExists(dir.file("empty")));
    EXPECT_TRUE(fileExists(dir.file("link")));
    EXPECT_FALSE(fileExists(dir.file("dangling")));
    EXPECT_FALSE(fileExists(dir.file("folder")));
    EXPECT_FALSE(fileExists(dir.file("missing")));
    EXPECT_FALSE(fileExists(""));
}

TEST(Files, ARegularFileIsWhatALinkLeadsTo)
{
    TemporaryFolder dir;
    writeFile(dir.file("plain file"), "x");
    std::filesystem::create_directory(dir.file("folder"));
    ::mkfifo(dir.file("pipe").c_str(), 0600);
    ASSERT_EQ(::symlink(dir.file("plain file").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("folder").c_str(), dir.file("folder link").c_str()), 0);
    const struct {
        std::string path;
        bool regular;
    } cases[] = {{dir.file("plain file"), true}, {dir.file("link"), true},
                 {dir.file("folder"), false},    {dir.file("folder link"), false},
                 {dir.file("pipe"), false},      {dir.file("missing"), false},
                 {"/dev/null", false},           {"", false}};
    for (const auto& c : cases) EXPECT_EQ(regularFileExists(c.path), c.regular) << c.path;
}

TEST(Files, MoveRefusesAnExistingTargetAndKeepsBoth)
{
    TemporaryFolder dir;
    writeFile(dir.file("a"), "A");
    writeFile(dir.file("b"), "B");
    EXPECT_FALSE(moveFile(dir.file("a"), dir.file("b")));
    EXPECT_EQ(readFile(dir.file("a")), "A");
    EXPECT_EQ(readFile(dir.file("b")), "B");
    EXPECT_TRUE(moveFile(dir.file("a"), dir.file("c\nnew line")));
    EXPECT_FALSE(fileExists(dir.file("a")));
    EXPECT_EQ(readFile(dir.file("c\nnew line")), "A");
}

TEST(Files, MoveAcrossFileSystems)
{
    if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    TemporaryFolder dir;
    writeFile(dir.file("a"), std::string(3 << 20, 'q'));
    const std::string target = "/dev/shm/quarda-files-test-" + std::to_string(getpid());
    ASSERT_TRUE(moveFile(dir.file("a"), target));
    EXPECT_FALSE(fileExists(dir.file("a")));
    EXPECT_EQ(readFile(target), std::string(3 << 20, 'q'));
    ::unlink(target.c_str());
}

TEST(Files, CopyKeepsModeAndHonoursFailIfExists)
{
    TemporaryFolder dir;
    writeFile(dir.file("src"), "secret");
    ::chmod(dir.file("src").c_str(), 0640);
    writeFile(dir.file("dst"), "old");
    EXPECT_FALSE(copyFile(dir.file("src"), dir.file("dst"), true));
    EXPECT_EQ(readFile(dir.file("dst")), "old");
    EXPECT_TRUE(copyFile(dir.file("src"), dir.file("dst"), false));
    EXPECT_EQ(readFile(dir.file("dst")), "secret");
    struct stat st {};
    ::stat(dir.file("dst").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(copyFile(dir.file("missing"), dir.file("x"), false));
    EXPECT_FALSE(fileExists(dir.file("x")));
    // no temporary left behind by either attempt
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A target whose name is as long as a name may be: the copy's temporary name must still fit.
TEST(Files, CopyAndMoveReachTheLongestNames)
{
    TemporaryFolder dir;
    writeFile(dir.file("src"), "contents");
    const std::string longest(NAME_MAX, 'n');
    for (const bool failIfExists : {true, false}) {
        EXPECT_TRUE(copyFile(dir.file("src"), dir.file(longest), failIfExists)) << failIfExists;
        EXPECT_EQ(readFile(dir.file(longest)), "contents");
        std::filesystem::remove(dir.file(longest));
    }
    if (std::filesystem::is_directory("/dev/shm")) {
        // From another file system the move is a copy too.
        const std::string source = "/dev/shm/quarda-files-test-long-" + std::to_string(getpid());
        writeFile(source, "moved contents");
        EXPECT_TRUE(moveFile(source, dir.file(longest)));
        EXPECT_EQ(readFile(dir.file(longest)), "moved contents");
        EXPECT_FALSE(fileExists(source));
        ::unlink(source.c_str());
        std::filesystem::remove(dir.file(longest));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, NameParts)
{
    EXPECT_EQ(extractFileName("/a/b/report.doc.Quarda128"), "report.doc.Quarda128");
    EXPECT_EQ(extractFilePath("/a/b/report.doc"), "/a/b/");
    EXPECT_EQ(extractFileExt("/a/b/report.doc.Quarda128"), ".Quarda128");
    EXPECT_EQ(extractFileExt("/a.b/report"), "");
    EXPECT_EQ(upperCase("x.quarda25"), "X.QUARDA25");
}

}  // namespace
