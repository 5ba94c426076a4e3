#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "platform/TerminalDialogs.h"

using namespace quarda;
using platform::Buttons;
using platform::MessageKind;
using quarda::test::readFile;

namespace {

using DecryptFileTest = quarda::test::OperationsTest;
using Strings = std::vector<std::string>;

TEST_F(DecryptFileTest, RefusesAnEmptyPasswordFirstThenAMissingFile)
{
    std::filesystem::create_directory(path("folder"));
    const struct {
        std::string path, password;
        const char* message;
    } cases[] = {
        {path("missing.Quarda128"), "", messages::kNoDecryptPassword},
        {path("missing.Quarda128"), "pw", messages::kCannotDecrypt},
        {path("folder"), "pw", messages::kCannotDecrypt},
        {"", "pw", messages::kCannotDecrypt},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_FALSE(imDecryptFile(context(), c.path, c.password, RemoveMode::KeepEncrypted, false)) << c.path;
        EXPECT_EQ(dialogs.texts(), Strings{c.message});
        EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
        EXPECT_EQ(entries(), Strings{"folder"});
    }
}

TEST_F(DecryptFileTest, MakesThePlainFileUnderTheNameWithoutTheExtension)
{
    const struct {
        const char* name;  // as encrypted; then renamed to encryptedName
        int mode;
        const char* encryptedName;
        RemoveMode removeMode;
        bool earlierPlain;
        Strings after;
    } cases[] = {
        {"report.doc",
         128,
         "report.doc.Quarda128",
         RemoveMode::KeepEncrypted,
         false,
         {"report.doc", "report.doc.Quarda128"}},
        {"report.doc", 128, "report.doc.Quarda128", RemoveMode::DeleteEncrypted, false, {"report.doc"}},
        {"report.doc",
         128,
         "report.doc.Quarda128",
         RemoveMode::KeepEncrypted,
         true,
         {"report.doc", "report.doc.Quarda128"}},
        {"report.doc", 128, "report.doc.Quarda128", RemoveMode::DeleteEncrypted, true, {"report.doc"}},
        {"report.doc",
         25,
         "report.doc.QUARDA25",
         RemoveMode::KeepEncrypted,
         false,
         {"report.doc", "report.doc.QUARDA25"}},
        {"report.doc", 128, "report.doc.quarda128", RemoveMode::DeleteEncrypted, false, {"report.doc"}},
        {"é ñ\nx", 25, "é ñ\nx.Quarda25", RemoveMode::KeepEncrypted, true, {"é ñ\nx", "é ñ\nx.Quarda25"}},
        // No encrypted-file extension: decrypted in place, no copy even when keeping.
        {"report.doc", 128, "report.doc", RemoveMode::KeepEncrypted, false, {"report.doc"}},
    };
    for (const auto& c : cases) {
        const std::string encrypted = makeEncrypted(c.name, "the contents", c.mode, "pw");
        std::filesystem::rename(encrypted, path(c.encryptedName));
        if (c.earlierPlain) make(c.name, "an earlier plain file");
        const std::string encryptedBytes = readFile(path(c.encryptedName));

        EXPECT_TRUE(imDecryptFile(context(c.mode), path(c.encryptedName), "pw", c.removeMode, false))
            << c.encryptedName;
        EXPECT_TRUE(dialogs.texts().empty());
        EXPECT_EQ(entries(), c.after) << c.encryptedName;
        EXPECT_EQ(readFile(path(c.name)), "the contents");
        if (c.after.size() == 2) {
            EXPECT_EQ(readFile(path(c.encryptedName)), encryptedBytes);
            // Kept as the very same file, with no second name left pointing at it.
            struct stat st {};
            ASSERT_EQ(::stat(path(c.encryptedName).c_str(), &st), 0);
            EXPECT_EQ(st.st_nlink, 1u) << c.encryptedName;
        }
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

// A symbolic link chosen as the encrypted file: keeping the encrypted version must keep the
// file the link points to encrypted, and the plain file is made under the link's plain name.
TEST_F(DecryptFileTest, KeepingTheEncryptedVersionThroughASymbolicLinkKeepsItsTarget)
{
    for (const bool relative : {true, false}) {
        const std::string encrypted = makeEncrypted("secret.txt", "the contents", 128, "pw");
        const std::string encryptedBytes = readFile(encrypted);
        std::filesystem::create_symlink(relative ? std::filesystem::path("secret.txt.Quarda128")
                                                 : std::filesystem::path(encrypted),
                                        path("link.Quarda128"));
        EXPECT_TRUE(imDecryptFile(context(), path("link.Quarda128"), "pw", RemoveMode::KeepEncrypted, false));
        EXPECT_TRUE(dialogs.texts().empty());
        EXPECT_EQ(readFile(encrypted), encryptedBytes) << relative;
        EXPECT_EQ(readFile(path("link")), "the contents") << relative;
        EXPECT_TRUE(std::filesystem::is_symlink(path("link.Quarda128")));
        EXPECT_EQ(entries(), (Strings{"link", "link.Quarda128", "secret.txt.Quarda128"}));
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

// A symbolic link that leads nowhere under the plain name is an entry there like any earlier
// plain file: it is replaced, and the decryption does not end the program after the engine ran.
// Run in a child, since a fatal end would end the test program too.
TEST_F(DecryptFileTest, ADanglingLinkUnderThePlainNameIsReplaced)
{
    for (const RemoveMode removeMode : {RemoveMode::KeepEncrypted, RemoveMode::DeleteEncrypted}) {
        const std::string encrypted = makeEncrypted("report.doc", "the contents", 128, "pw");
        const std::string encryptedBytes = readFile(encrypted);
        std::filesystem::create_symlink(path("nowhere"), path("report.doc"));
        EXPECT_EXIT(
            {
                platform::TerminalDialogs terminal;
                std::_Exit(
                    imDecryptFile(OperationContext{128, processEngines(), terminal}, encrypted, "pw", removeMode, false)
                        ? 7
                        : 8);
            },
            ::testing::ExitedWithCode(7), "");
        EXPECT_FALSE(std::filesystem::is_symlink(path("report.doc")));
        EXPECT_EQ(readFile(path("report.doc")), "the contents");
        if (removeMode == RemoveMode::KeepEncrypted) {
            EXPECT_EQ(entries(), (Strings{"report.doc", "report.doc.Quarda128"}));
            EXPECT_EQ(readFile(encrypted), encryptedBytes);
        } else {
            EXPECT_EQ(entries(), Strings{"report.doc"});
        }
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

// A wrong password reaches the engine when it is not checked first; the engine's error must find
// the encrypted file where it was and an earlier plain file untouched, whatever the remove mode.
TEST_F(DecryptFileTest, AFailedDecryptionLosesNoFile)
{
    for (const RemoveMode removeMode : {RemoveMode::KeepEncrypted, RemoveMode::DeleteEncrypted}) {
        for (const bool earlierPlain : {false, true}) {
            const std::string encrypted = makeEncrypted("report.doc", "secret", 128, "right");
            if (earlierPlain) make("report.doc", "an earlier plain file");
            const std::string encryptedBytes = readFile(encrypted);
            const Strings before = entries();

            std::string error;
            try {
                imDecryptFile(context(), encrypted, "wrong", removeMode, false);
            } catch (const EngineError& e) {
                error = e.what();
            }
            EXPECT_FALSE(error.empty());
            // The user hears of their own file, not of a working name.
            EXPECT_NE(error.find("report.doc.Quarda128"), std::string::npos) << error;
            EXPECT_EQ(error.find(".quarda-"), std::string::npos) << error;
            EXPECT_EQ(entries(), before);
            EXPECT_EQ(readFile(encrypted), encryptedBytes);
            if (earlierPlain) {
                EXPECT_EQ(readFile(path("report.doc")), "an earlier plain file");
            }
            std::filesystem::remove_all(folder());
            std::filesystem::create_directory(folder());
        }
    }
}

TEST_F(DecryptFileTest, ACheckedWrongPasswordIsRefusedBeforeAnythingChanges)
{
    const std::string encrypted = makeEncrypted("report.doc", "secret", 25, "right");
    make("report.doc", "an earlier plain file");
    const Strings before = entries();
    EXPECT_FALSE(imDecryptFile(context(25), encrypted, "wrong", RemoveMode::DeleteEncrypted, true));
    EXPECT_EQ(dialogs.texts(), Strings{messages::kWrongPassword});
    EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(readFile(path("report.doc")), "an earlier plain file");
}

// The fatal ends run in a child: the message, then the program's end with code 0. Nothing of the
// user's files has changed by then.
TEST_F(DecryptFileTest, ACopyOrMoveThatCannotBeMadeEndsTheProgram)
{
    const struct {
        RemoveMode removeMode;
        bool folderUnderPlainName;
        const char* expected;
    } cases[] = {
        {RemoveMode::KeepEncrypted, true, "DecryptView::imRemoveQuardaExtension\\(\\)::Copy"},
        {RemoveMode::DeleteEncrypted, true, "DecryptView::imRemoveQuardaExtension\\(\\)::Rename"},
        {RemoveMode::KeepEncrypted, false, "DecryptView::imRemoveQuardaExtension\\(\\)::Copy"},
        {RemoveMode::DeleteEncrypted, false, "DecryptView::imRemoveQuardaExtension\\(\\)::Rename"},
    };
    for (const auto& c : cases) {
        const std::string encrypted = makeEncrypted("report.doc", "secret", 128, "pw");
        if (c.folderUnderPlainName) std::filesystem::create_directory(path("report.doc"));
        const std::string encryptedBytes = readFile(encrypted);
        const Strings before = entries();
        {
            std::optional<quarda::test::LockedFolder> lock;
            if (!c.folderUnderPlainName) {
                lock.emplace(folder());
                if (!lock->locked()) continue;
            }
            EXPECT_EXIT(
                {
                    platform::TerminalDialogs terminal;
                    imDecryptFile(OperationContext{128, processEngines(), terminal}, encrypted, "pw", c.removeMode,
                                  false);
                },
                ::testing::ExitedWithCode(0), c.expected);
        }
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(readFile(encrypted), encryptedBytes);
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

}  // namespace
