// The texts of the desktop files: how a program path is written into Exec, and how the user's
// default-application list is edited.
#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "support/Processes.h"
#include "platform/desktop/AtomicWrite.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/MimeApps.h"
#include "platform/desktop/MimePackage.h"
#include "support/TestEnvironment.h"

namespace quarda::platform::desktop {
namespace {

struct ExecCase {
    const char* path;
    const char* written;
};

TEST(DesktopEntryTest, ExecArgumentsAreQuotedAndEscapedAsTheStandardAsks)
{
    const ExecCase cases[] = {
        {"/usr/bin/pelora-quarda", "/usr/bin/pelora-quarda"},
        {"/opt/Pelora Quarda/pelora-quarda", "\"/opt/Pelora Quarda/pelora-quarda\""},
        {"/opt/it's/q", "\"/opt/it's/q\""},
        {"/opt/a\"b/q", "\"/opt/a\\\\\"b/q\""},
        {"/opt/$HOME/q", "\"/opt/\\\\$HOME/q\""},
        {"/opt/`x`/q", "\"/opt/\\\\`x\\\\`/q\""},
        {"/opt/back\\slash/q", "\"/opt/back\\\\\\\\slash/q\""},
        {"/opt/100%/q", "/opt/100%%/q"},
        {"/opt/100% sure/q", "\"/opt/100%% sure/q\""},
        {"/opt/é ü/q", "\"/opt/é ü/q\""},
    };
    for (const auto& c : cases) EXPECT_EQ(execArgument(c.path), c.written) << c.path;
}

TEST(DesktopEntryTest, PathsADesktopFileCannotCarryAreRefused)
{
    for (const char* path : {"/opt/new\nline/q", "/opt/tab\there/q", "/opt/\xff\xfe/q"})
        EXPECT_THROW(execArgument(path), DesktopFileError) << path;
}

TEST(DesktopEntryTest, TheUsersEntryIsPassedOverOnceItsProgramIsGone)
{
    const std::string text = localDesktopEntryText("/opt/Pelora Quarda/pelora-quarda");
    EXPECT_NE(
        text.find(
            "\nTryExec=/opt/Pelora Quarda/pelora-quarda\nExec=\"/opt/Pelora Quarda/pelora-quarda\" /DECRYPT %f\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\nIcon=pelora-quarda-local\n"), std::string::npos) << text;
}

TEST(DesktopEntryTest, EntryNamesTheProgramWithDecryptAndTheFile)
{
    const std::string text = desktopEntryText("/opt/Pelora Quarda/pelora-quarda");
    EXPECT_NE(text.find("\nExec=\"/opt/Pelora Quarda/pelora-quarda\" /DECRYPT %f\n"), std::string::npos);
    EXPECT_NE(text.find("\nMimeType=application/x-quarda-encrypted;\n"), std::string::npos);
}

// desktop-file-validate is the freedesktop reference checker; it knows nothing of our code.
TEST(DesktopEntryTest, EntriesForAwkwardPathsPassTheReferenceValidator)
{
    if (!test::haveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate missing";
    test::TemporaryFolder folder;
    for (const char* path : {"/usr/bin/pelora-quarda", "/opt/Pelora Quarda/pelora-quarda",
                             "/opt/it's 100% (new)/a\"b$c`d\\e/pelora-quarda"}) {
        const auto file = folder.path() / "pelora-quarda.desktop";
        writeFileAtomically(file, desktopEntryText(path));
        const auto run = test::runProcess("desktop-file-validate", {file.string()});
        EXPECT_EQ(run.exitCode, 0) << path << "\n" << run.output << run.errors;
        EXPECT_EQ(run.output, "") << path;
    }
}

struct ListCase {
    const char* name;
    const char* before;
    const char* after;
};

TEST(MimeAppsTest, DefaultIsSetAndEverythingElseKept)
{
    const ListCase cases[] = {
        {"no list yet", "", "[Default Applications]\napplication/x-q=ours.desktop;\n"},
        {"other groups only", "[Added Associations]\ntext/plain=ed.desktop;\n",
         "[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\napplication/x-q=ours.desktop;\n"},
        {"appended to the group, before the next one",
         "[Default Applications]\ntext/plain=ed.desktop;\n\n[Added Associations]\napplication/x-q=other.desktop;\n",
         "[Default Applications]\ntext/plain=ed.desktop;\napplication/x-q=ours.desktop;\n\n[Added "
         "Associations]\napplication/x-q=other.desktop;\n"},
        {"an earlier default replaced",
         "# mine\n[Default Applications]\napplication/x-q = other.desktop;\ntext/plain=ed.desktop;\n",
         "# mine\n[Default Applications]\napplication/x-q=ours.desktop;\ntext/plain=ed.desktop;\n"},
        {"a duplicate that would shadow ours dropped",
         "[Default Applications]\napplication/x-q=a.desktop;\napplication/x-q=b.desktop;\n",
         "[Default Applications]\napplication/x-q=ours.desktop;\n"},
        {"a similar type left alone", "[Default Applications]\napplication/x-qq=a.desktop;\n",
         "[Default Applications]\napplication/x-qq=a.desktop;\napplication/x-q=ours.desktop;\n"},
        {"no final line break", "[Default Applications]\ntext/plain=ed.desktop;",
         "[Default Applications]\ntext/plain=ed.desktop;\napplication/x-q=ours.desktop;\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultApplication(c.before, "application/x-q", "ours.desktop"), c.after) << c.name;
}

TEST(MimeAppsTest, OurDefaultIsTakenOutAndEverythingElseKept)
{
    const ListCase cases[] = {
        {"no list", "", ""},
        {"ours alone: the line goes", "[Default Applications]\napplication/x-q=ours.desktop;\ntext/plain=ed.desktop;\n",
         "[Default Applications]\ntext/plain=ed.desktop;\n"},
        {"others in the line stay", "[Default Applications]\napplication/x-q=a.desktop; ours.desktop;b.desktop\n",
         "[Default Applications]\napplication/x-q=a.desktop;b.desktop;\n"},
        {"another program's default untouched", "[Default Applications]\napplication/x-q=other.desktop;",
         "[Default Applications]\napplication/x-q=other.desktop;"},
        {"only the defaults group", "[Added Associations]\napplication/x-q=ours.desktop;\n",
         "[Added Associations]\napplication/x-q=ours.desktop;\n"},
        {"a similar name untouched", "[Default Applications]\napplication/x-q=ours.desktop.old;\n",
         "[Default Applications]\napplication/x-q=ours.desktop.old;\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutDefaultApplication(c.before, "application/x-q", "ours.desktop"), c.after) << c.name;
}

TEST(MimePackageTest, OnlyPlainExtensionsAreWritten)
{
    EXPECT_NE(mimePackageText(".Quarda25").find("<glob pattern=\"*.quarda25\""), std::string::npos);
    for (const char* bad : {"", ".", "Quarda25", ".Quarda 25", ".a\"b", ".x/y"})
        EXPECT_THROW(mimePackageText(bad), DesktopFileError) << bad;
}

TEST(AtomicWriteTest, AFailedWriteIsReportedAndLeavesNothingBehind)
{
    test::TemporaryFolder folder;
    // A folder in the way of the rename, and a file in the way of a parent folder.
    std::filesystem::create_directories(folder.path() / "in-the-way" / "inside");
    test::writeFile((folder.path() / "file").string(), "x");
    EXPECT_THROW(writeFileAtomically(folder.path() / "in-the-way", "new"), DesktopFileError);
    EXPECT_THROW(writeFileAtomically(folder.path() / "file" / "below.txt", "new"), DesktopFileError);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file", "in-the-way"}));
    EXPECT_TRUE(fileHolds(folder.path() / "file", "x"));
}

}  // namespace
}  // namespace quarda::platform::desktop
