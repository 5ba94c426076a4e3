#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/TestEnvironment.h"

using namespace quarda::platform;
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

TEST(Files, NameParts)
{
    EXPECT_EQ(extractFileName("/a/b/report.doc.Quarda128"), "report.doc.Quarda128");
    EXPECT_EQ(extractFilePath("/a/b/report.doc"), "/a/b/");
    EXPECT_EQ(extractFileExt("/a/b/report.doc.Quarda128"), ".Quarda128");
    EXPECT_EQ(extractFileExt("/a.b/report"), "");
    EXPECT_EQ(upperCase("x.quarda25"), "X.QUARDA25");
}

}  // namespace
