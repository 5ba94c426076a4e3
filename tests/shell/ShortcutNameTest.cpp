// The free name of a link drop's shortcut: the naming rule as a table, and that no existing
// entry (a file, a folder, a link that leads nowhere) is ever replaced.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/shell/fileops/LinkEntry.h"
#include "shell/ShortcutName.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using namespace shell;

TEST(ShortcutName, TheNameIsTheDroppedFileWithoutItsExtension)
{
    struct Case {
        const char* source;
        const char* base;
    } const cases[] = {
        {"/data/a.txt", "a"},       {"/data/archive.tar.gz", "archive.tar"},
        {"/data/README", "README"}, {"/data/folder.d/", "folder"},
        {"/data/.hidden", ""},      {"/x/y/notes.", "notes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortcutBaseName(c.source), c.base) << c.source;
        EXPECT_EQ(ShortcutDescription(c.source), std::string("Shortcut to ") + c.base) << c.source;
    }
    EXPECT_EQ(ShortcutFileName("a", 1), "Shortcut to a.desktop");
    EXPECT_EQ(ShortcutFileName("a", 2), "Shortcut to a (2).desktop");
    EXPECT_EQ(ShortcutFileName("a", 12), "Shortcut to a (12).desktop");
}

TEST(ShortcutName, TakenNamesAreSkippedAndNothingIsReplaced)
{
    TemporaryFolder folder;
    const std::string dir = folder.path().string();
    writeFile(folder.file("a.txt"), "target");
    EXPECT_EQ(FreeShortcutName(dir, folder.file("a.txt")), folder.file("Shortcut to a.desktop"));
    EXPECT_EQ(FreeShortcutName(dir + "/", folder.file("a.txt")), folder.file("Shortcut to a.desktop"));

    writeFile(folder.file("Shortcut to a.desktop"), "the user's own file");
    std::filesystem::create_directory(folder.file("Shortcut to a (2).desktop"));
    ASSERT_EQ(symlink("nowhere", folder.file("Shortcut to a (3).desktop").c_str()), 0);
    EXPECT_EQ(FreeShortcutName(dir, folder.file("a.txt")), folder.file("Shortcut to a (4).desktop"));

    std::string written;
    ASSERT_TRUE(com::succeeded(CreateShortcutUnderFreeName(dir, folder.file("a.txt"), &written)));
    EXPECT_EQ(written, folder.file("Shortcut to a (4).desktop"));
    const auto entry = platform::parseLinkEntry(readFile(written));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->target, folder.file("a.txt"));
    EXPECT_EQ(entry->description, "Shortcut to a");
    EXPECT_EQ(readFile(folder.file("Shortcut to a.desktop")), "the user's own file");
    struct stat st {};
    EXPECT_EQ(lstat(folder.file("Shortcut to a (3).desktop").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    ASSERT_TRUE(com::succeeded(CreateShortcutUnderFreeName(dir, folder.file("a.txt"), &written)));
    EXPECT_EQ(written, folder.file("Shortcut to a (5).desktop"));
}

TEST(ShortcutName, AFolderThatCannotBeWrittenLeavesNoPlaceholder)
{
    TemporaryFolder folder;
    std::string written = "x";
    EXPECT_TRUE(com::failed(CreateShortcutUnderFreeName(folder.file("missing"), "/etc/hostname", &written)));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace quarda::test
