// The shell's file commands as the controls call them, and shortcut files.
#include <cstdlib>
#include <filesystem>

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/ShellSupport.h"
#include "platform/WideText.h"
#include "platform/shell/fileops/LinkEntry.h"
#include "platform/ScriptedDialogs.h"
#include "platform/shell/fileops/ShellLink.h"
#include "platform/shell/fileops/Trash.h"
#include "shell/FileCommands.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using platform::FileAnswer;

struct ListCase {
    std::vector<std::string> strings;
    std::string bytes;
};

TEST(MakeDoubleNullList, EachTextEndsInZeroAndTheListInOneMore)
{
    using namespace std::string_literals;
    const ListCase cases[] = {
        {{}, "\0"s},
        {{"a"}, "a\0\0"s},
        {{"/tmp/one", "/tmp/two words"}, "/tmp/one\0/tmp/two words\0\0"s},
        {{"", "x"}, "\0x\0\0"s},
    };
    for (const auto& c : cases) {
        const auto block = shell::MakeDoubleNullList(c.strings);
        EXPECT_EQ(std::string(block.begin(), block.end()), c.bytes);
    }
}

class FileCommandsTest : public TemporaryHomeTest {
protected:
    FileCommandsTest() : installed_(questions_) {}
    platform::ScriptedDialogs questions_;
    platform::ScopedDialogs installed_;
    QWidget owner_;
};

TEST_F(FileCommandsTest, ShellFileOperationRunsTheThreeOperationsOnly)
{
    struct Case {
        unsigned operation;
        bool result;
        bool inSource, inTarget, inTrash;
    };
    const Case cases[] = {
        {0, false, true, false, false},
        {4, false, true, false, false},
        {5, false, true, false, false},
        {shell::FO_COPY, true, true, true, false},
        {shell::FO_MOVE, true, false, true, false},
        {shell::FO_DELETE, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        std::filesystem::remove_all(file("from"));
        std::filesystem::remove_all(file("to"));
        std::filesystem::remove_all(platform::homeTrashFolder());
        makeFolder(file("from"));
        makeFolder(file("to"));
        writeFile(file("from/item one.txt"), "1");
        platform::ScriptedDialogs local;
        platform::ScopedDialogs use(local);
        local.answer(FileAnswer::Yes);  // the delete confirmation
        EXPECT_EQ(shell::ShellFileOperation(&owner_, c.operation, {file("from/item one.txt")}, file("to") + "/"),
                  c.result);
        EXPECT_EQ(exists(file("from/item one.txt")), c.inSource);
        EXPECT_EQ(exists(file("to/item one.txt")), c.inTarget);
        EXPECT_EQ(exists(platform::homeTrashFolder() + "/files/item one.txt"), c.inTrash);
        EXPECT_EQ(local.fileQuestions().size(), c.operation == shell::FO_DELETE ? 1u : 0u);
    }
    // The shell reports its own failures; the command still answers true.
    EXPECT_TRUE(shell::ShellFileOperation(&owner_, shell::FO_COPY, {file("missing")}, file("to")));
    ASSERT_EQ(questions_.fileQuestions().size(), 1u);
    EXPECT_EQ(questions_.fileQuestions()[0].kind, platform::FileQuestionKind::Error);
}

TEST_F(FileCommandsTest, AShortcutOpensItsTargetAndKeepsNameAndDescription)
{
    makeFolder(file("My Documents"));
    const std::string target = file("My Documents/annual report 2024.txt");
    writeFile(target, "r");
    const std::string link = file("Shortcut to annual report 2024.lnk");

    ASSERT_EQ(shell::CreateShortcut(target, link, "Shortcut to annual report 2024"), com::S_OK);

    const std::string text = readFile(link);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nType=Link\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Shortcut to annual report 2024\n"), std::string::npos);
    EXPECT_NE(text.find("\nComment=Shortcut to annual report 2024\n"), std::string::npos);
    const auto urlAt = text.find("\nURL=");
    ASSERT_NE(urlAt, std::string::npos);
    const std::string url = text.substr(urlAt + 5, text.find('\n', urlAt + 5) - urlAt - 5);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(QUrl(QString::fromStdString(url)).toLocalFile().toStdString(), target);
    // File managers decide by content: the shared MIME database calls it a desktop entry.
    EXPECT_EQ(QMimeDatabase().mimeTypeForFile(QString::fromStdString(link)).name().toStdString(),
              "application/x-desktop");

    // Read back through the object's own loader.
    com::ComPtr<platform::IPersistFile> file;
    ASSERT_EQ(platform::createShellObject(platform::CLSID_ShellLink, platform::IID_IPersistFile, file.put()),
              com::S_OK);
    ASSERT_EQ(file->Load(toWide(link).c_str(), 0), com::S_OK);
    com::ComPtr<platform::IShellLinkA> shellLink;
    ASSERT_EQ(file->QueryInterface(platform::IID_IShellLinkA, shellLink.put()), com::S_OK);
    std::string path, description;
    shellLink->GetPath(&path);
    shellLink->GetDescription(&description);
    EXPECT_EQ(path, target);
    EXPECT_EQ(description, "Shortcut to annual report 2024");
}

TEST_F(FileCommandsTest, ShortcutFilesPassTheDesktopEntryValidator)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    makeFolder(file("odd folder"));
    const std::string target = file("odd folder/a\\b #%;=.txt");
    writeFile(target, "x");
    const std::string link = file("odd.desktop");
    ASSERT_EQ(shell::CreateShortcut(target, link, " leading blank\nsecond line\\"), com::S_OK);
    QProcess run;
    run.start(validator, {QString::fromStdString(link)});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    const auto entry = platform::parseLinkEntry(readFile(link));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->target, target);
    EXPECT_EQ(entry->description, " leading blank\nsecond line\\");
}

TEST_F(FileCommandsTest, ShortcutFailuresComeBackAsResultCodes)
{
    EXPECT_EQ(shell::CreateShortcut(file("t"), file("no such folder/x.lnk"), "d"), platform::E_PATHNOTFOUND);
    const auto before = listFolder(home().string());
    EXPECT_EQ(shell::CreateShortcut(file("t"), "", "d"), com::S_OK);  // no file name: nothing saved
    EXPECT_EQ(listFolder(home().string()), before);

    void* object = nullptr;
    EXPECT_EQ(platform::createShellObject(platform::IID_IPersistFile, platform::IID_IShellLinkA, &object),
              com::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(platform::createShellObject(platform::CLSID_ShellLink, com::IID_IDispatch, &object), com::E_NOINTERFACE);

    // What a file is not a link entry of is refused on loading.
    writeFile(file("plain.lnk"), "[Desktop Entry]\nType=Application\nExec=true\n");
    com::ComPtr<platform::IPersistFile> persist;
    ASSERT_EQ(platform::createShellObject(platform::CLSID_ShellLink, platform::IID_IPersistFile, persist.put()),
              com::S_OK);
    EXPECT_TRUE(com::failed(persist->Load(toWide(file("plain.lnk")).c_str(), 0)));
}

}  // namespace
}  // namespace quarda::test
