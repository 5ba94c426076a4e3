// The association end to end in a temporary home: the desktop's own tools find our type for the
// file names, name our entry as its default, and start the program with /DECRYPT and the file.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Processes.h"
#include "core/EngineBinding.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/DesktopNames.h"
#include "platform/desktop/MimePackage.h"
#include "support/TestEnvironment.h"

namespace quarda {
namespace {

namespace fs = std::filesystem;
using platform::desktop::kDesktopEntryId;
using platform::desktop::kEncryptedMimeType;
using platform::desktop::kLocalDesktopEntryId;

// xdg-utils decides by the session which desktop's tool to use; with none of these it uses its
// generic form, which reads the freedesktop files directly. It only opens files with a display
// named, which the helper never connects to.
const std::vector<std::string> kGenericSession = {
    "-u", "XDG_CURRENT_DESKTOP",      "-u",         "DESKTOP_SESSION",         "-u", "KDE_FULL_SESSION",
    "-u", "GNOME_DESKTOP_SESSION_ID", "-u",         "MATE_DESKTOP_SESSION_ID", "-u", "DBUS_SESSION_BUS_ADDRESS",
    "-u", "WAYLAND_DISPLAY",          "DISPLAY=:97"};

test::ProcessResult inGenericSession(const std::vector<std::string>& command)
{
    std::vector<std::string> arguments = kGenericSession;
    arguments.insert(arguments.end(), command.begin(), command.end());
    return test::runProcess("env", arguments);
}

class DesktopAssociationTest : public test::TemporaryHomeTest {
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdg-mime", "xdg-open", "update-mime-database", "mimetype"})
            if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }

    void registerProgramAt(const fs::path& program)
    {
        test::placeHelper(program);
        const auto run = test::runProcess(program.string(), {"register"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }

    std::string fileType(const std::string& name, const std::string& contents = "not really encrypted")
    {
        const std::string path = file(name);
        test::writeFile(path, contents);
        return test::firstLine(inGenericSession({"xdg-mime", "query", "filetype", path}).output);
    }

    std::string recordFile() const { return (home() / "launched.txt").string(); }
};

TEST_F(DesktopAssociationTest, EncryptedNamesInAnyCaseAreOurTypeAndOurEntryIsItsDefault)
{
    registerProgramAt(home() / "apps" / "pelora-quarda");
    std::vector<std::string> names = {"a.Quarda25", "B.QUARDA25", "c.quarda25", "d.QuArDa25", "archive.tar.Quarda25"};
    if (Is128BitEngineInstalled()) names.insert(names.end(), {"e.Quarda128", "F.QUARDA128"});
    for (const std::string& name : names) EXPECT_EQ(fileType(name), kEncryptedMimeType) << name;
    for (const char* name : {"g.Quarda", "h.Quarda25.txt", "i.Quarda2"})
        EXPECT_NE(fileType(name), kEncryptedMimeType) << name;

    const auto query = inGenericSession({"xdg-mime", "query", "default", kEncryptedMimeType});
    EXPECT_EQ(test::firstLine(query.output), kLocalDesktopEntryId) << query.errors;
}

// A file renamed without its extension is still ours by its header; the extension decides first,
// and what merely holds the magic further in, or has no header at all, is not claimed.
TEST_F(DesktopAssociationTest, ARenamedEncryptedFileIsOurTypeByItsHeader)
{
    registerProgramAt(home() / "apps" / "pelora-quarda");
    const std::string header = std::string("PQUARDA\x03\x01", 9) + std::string(200, '\x9c');
    EXPECT_EQ(fileType("renamed", header), kEncryptedMimeType);
    EXPECT_EQ(fileType("renamed.bin", header), kEncryptedMimeType);
    EXPECT_EQ(fileType("notes.txt", header), "text/plain");
    EXPECT_NE(fileType("quoted", "a text that says PQUARDA further in\n"), kEncryptedMimeType);
    EXPECT_NE(fileType("headerless", std::string(200, '\x9c')), kEncryptedMimeType);
}

TEST_F(DesktopAssociationTest, XdgOpenStartsTheProgramWithDecryptAndThePath)
{
    registerProgramAt(home() / "apps" / "pelora-quarda");
    const fs::path target = home() / "Documents" / "tax return 2024.pdf.Quarda25";
    fs::create_directories(target.parent_path());
    test::writeFile(target.string(), "x");
    test::ScopedEnvironment record("QUARDA_RECORD_FILE", recordFile());

    const auto run = inGenericSession({"xdg-open", target.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_TRUE(test::waitForContents(recordFile()));
    EXPECT_EQ(test::readFile(recordFile()), "/DECRYPT\n" + target.string() + "\n");
}

// A program folder with blanks: the entry's quoted Exec is read whole by launchers that follow
// the desktop-entry rules. (xdg-utils' generic form splits Exec at blanks, so GIO is used here.)
TEST_F(DesktopAssociationTest, AProgramInAFolderWithBlanksIsStartedByAStandardLauncher)
{
    if (!test::haveProgram("gio")) GTEST_SKIP() << "gio is not installed";
    const fs::path program = home() / "Program Files" / "Pelora Quarda" / "pelora-quarda";
    registerProgramAt(program);
    EXPECT_NE(test::readFile(platform::desktop::desktopEntryPath().string())
                  .find("Exec=\"" + program.string() + "\" /DECRYPT %f"),
              std::string::npos);

    const fs::path target = home() / "my files" / "notes.txt.Quarda25";
    fs::create_directories(target.parent_path());
    test::writeFile(target.string(), "x");
    test::ScopedEnvironment record("QUARDA_RECORD_FILE", recordFile());
    const auto run = inGenericSession({"gio", "open", target.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_TRUE(test::waitForContents(recordFile()));
    EXPECT_EQ(test::readFile(recordFile()), "/DECRYPT\n" + target.string() + "\n");
}

TEST_F(DesktopAssociationTest, TheTypeAndProgramIconsComeWithTheEntry)
{
    registerProgramAt(home() / "apps" / "pelora-quarda");
    const fs::path icons = home() / ".local/share/icons/hicolor/scalable";
    EXPECT_TRUE(fs::is_regular_file(icons / "apps" / "pelora-quarda-local.svg"));
    EXPECT_TRUE(fs::is_regular_file(icons / "mimetypes" / "pelora-quarda-local-encrypted.svg"));
}

// Our files in the user's folders, by their names (the packages' and our own per-user ones).
std::vector<std::string> ourUserFiles(const fs::path& home)
{
    std::vector<std::string> found;
    for (const char* folder :
         {".local/share/applications", ".local/share/mime/packages", ".local/share/icons/hicolor/scalable/apps",
          ".local/share/icons/hicolor/scalable/mimetypes"}) {
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(home / folder, ec)) {
            const std::string name = item.path().filename().string();
            if (name.find("quarda") != std::string::npos) found.push_back(std::string(folder) + "/" + name);
        }
    }
    return found;
}

// An installation whose data folder the desktop reads, as a package makes one.
class InstalledProgramTest : public DesktopAssociationTest {
protected:
    void SetUp() override
    {
        DesktopAssociationTest::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(prefix_ / "share/applications");
        test::writeFile((prefix_ / "share/applications" / kDesktopEntryId).string(),
                        platform::desktop::desktopEntryText((prefix_ / "bin/pelora-quarda").string()));
    }
    fs::path program() const { return prefix_ / "bin/pelora-quarda"; }
    fs::path prefix_ = home() / "usr";
};

TEST_F(InstalledProgramTest, WritesNothingForTheUserAndClearsWhatShadowedThePackage)
{
    // A build's own files from an earlier start, and what earlier versions wrote under the
    // packages' names.
    registerProgramAt(home() / "build" / "bin" / "pelora-quarda");
    const fs::path data = home() / ".local/share";
    fs::create_directories(data / "mime/packages");
    test::writeFile((data / "applications" / kDesktopEntryId).string(),
                    platform::desktop::desktopEntryText((home() / "old/pelora-quarda").string()));
    test::writeFile((data / "mime/packages/pelora-quarda-quarda25.xml").string(),
                    platform::desktop::mimePackageText(".Quarda25"));
    test::writeFile(
        (home() / ".config/mimeapps.list").string(),
        "[Default Applications]\ntext/plain=ed.desktop;\napplication/x-quarda-encrypted=pelora-quarda.desktop;\n");
    ASSERT_FALSE(ourUserFiles(home()).empty());

    const test::ScopedEnvironment dataDirs("XDG_DATA_DIRS", (prefix_ / "share").string() + ":/usr/share");
    registerProgramAt(program());
    EXPECT_EQ(ourUserFiles(home()), std::vector<std::string>{});
    EXPECT_EQ(test::readFile((home() / ".config/mimeapps.list").string()),
              "[Default Applications]\ntext/plain=ed.desktop;\n");
}

// The same files in a prefix the desktop does not read: the program's own then serve it.
TEST_F(InstalledProgramTest, APrivatePrefixWritesItsOwnNames)
{
    registerProgramAt(program());
    const std::string entry = test::readFile(platform::desktop::desktopEntryPath().string());
    EXPECT_NE(entry.find("\nTryExec=" + program().string() + "\n"), std::string::npos) << entry;
    const auto query = inGenericSession({"xdg-mime", "query", "default", kEncryptedMimeType});
    EXPECT_EQ(test::firstLine(query.output), kLocalDesktopEntryId) << query.errors;
}

}  // namespace
}  // namespace quarda
