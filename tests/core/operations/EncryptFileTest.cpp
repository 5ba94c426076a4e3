#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "core/Messages.h"

using namespace quarda;
using platform::Answer;
using platform::Buttons;
using platform::MessageKind;
using quarda::test::readFile;

namespace {

using EncryptFileTest = quarda::test::OperationsTest;
using Strings = std::vector<std::string>;

TEST_F(EncryptFileTest, RefusesBadEntriesAndMissingFilesWithTheirMessages)
{
    make("notes.txt", "plain");
    std::filesystem::create_directory(path("folder"));
    const struct {
        const char* what;
        std::string path, password, verify;
        const char* message;
    } cases[] = {
        {"letter case differs", path("notes.txt"), "Secret", "secret", messages::kPasswordsDiffer},
        {"repetition missing", path("notes.txt"), "pw", "", messages::kPasswordsDiffer},
        {"both empty", path("notes.txt"), "", "", messages::kNoEncryptPassword},
        {"empty path", "", "pw", "pw", messages::kCannotEncrypt},
        {"a folder", path("folder"), "pw", "pw", messages::kCannotEncrypt},
        {"a missing file", path("missing.txt"), "pw", "pw", messages::kCannotEncrypt},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_FALSE(imEncryptFile(context(), c.path, c.password, c.verify)) << c.what;
        EXPECT_EQ(dialogs.texts(), Strings{c.message}) << c.what;
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::Ok);
        EXPECT_EQ(entries(), (Strings{"folder", "notes.txt"})) << c.what;
        EXPECT_EQ(readFile(path("notes.txt")), "plain");
    }
}

TEST_F(EncryptFileTest, AppendsTheModesExtensionToAnyNameAndTheResultDecryptsBack)
{
    const char* names[] = {"notes.txt",   "with space.txt", "ünïcödé €.txt", "new\nline",
                           "a.Quarda128", "b.QUARDA25",     "noextension"};
    for (const int mode : {128, 25}) {
        for (const char* name : names) {
            const std::string contents = std::string("contents of ") + name;
            make(name, contents);
            ASSERT_TRUE(imEncryptFile(context(mode), path(name), "pw", "pw")) << name;
            EXPECT_TRUE(dialogs.texts().empty()) << name;
            const std::string encrypted = path(name) + (mode == 25 ? ".Quarda25" : ".Quarda128");
            EXPECT_EQ(entries(), Strings{encrypted.substr(folder().size() + 1)}) << name;
            EXPECT_EQ(readFile(encrypted).find(contents), std::string::npos);
            EXPECT_TRUE(mode == 25 ? imIs25BitFile(context(), encrypted) : imIs128BitFile(context(), encrypted));

            ASSERT_TRUE(imDecryptFile(context(mode), encrypted, "pw", RemoveMode::DeleteEncrypted, false)) << name;
            EXPECT_EQ(entries(), Strings{name});
            EXPECT_EQ(readFile(path(name)), contents);
            std::filesystem::remove(path(name));
        }
    }
}

TEST_F(EncryptFileTest, AsksBeforeASecondLayerOfEncryption)
{
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        const std::string once = makeEncrypted("twice.txt", "plain", 128, "pw");
        const std::string before = readFile(once);
        dialogs.answer(answer);
        EXPECT_EQ(imEncryptFile(context(), once, "pw", "pw"), answer == Answer::Yes);
        EXPECT_EQ(dialogs.texts(), Strings{messages::kAlreadyEncrypted});
        EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNoCancel);
        if (answer == Answer::Yes) {
            EXPECT_EQ(entries(), Strings{"twice.txt.Quarda128.Quarda128"});
        } else {
            EXPECT_EQ(entries(), Strings{"twice.txt.Quarda128"});
            EXPECT_EQ(readFile(once), before);
        }
        dialogs.clear();
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

TEST_F(EncryptFileTest, AnEarlierEncryptedVersionIsReplacedOnlyOnYes)
{
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        const std::string old = makeEncrypted("report.doc", "old contents", 128, "old");
        const std::string oldBytes = readFile(old);
        make("report.doc", "new contents");
        dialogs.answer(answer);
        EXPECT_EQ(imEncryptFile(context(), path("report.doc"), "new", "new"), answer == Answer::Yes);
        EXPECT_EQ(dialogs.texts(), Strings{messages::kEncryptedVersionExists});
        EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Warning);
        if (answer == Answer::Yes) {
            EXPECT_EQ(entries(), Strings{"report.doc.Quarda128"});
            ASSERT_TRUE(imDecryptFile(context(), old, "new", RemoveMode::KeepEncrypted, false));
            EXPECT_EQ(readFile(path("report.doc")), "new contents");
        } else {
            EXPECT_EQ(entries(), (Strings{"report.doc", "report.doc.Quarda128"}));
            EXPECT_EQ(readFile(old), oldBytes);
            EXPECT_EQ(readFile(path("report.doc")), "new contents");
        }
        dialogs.clear();
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

TEST_F(EncryptFileTest, AFileThatCannotBeRenamedKeepsItsNameAndAnEarlierVersion)
{
    for (const bool earlier : {false, true}) {
        if (earlier) makeEncrypted("locked.txt", "older", 128, "pw");
        make("locked.txt", "plain");
        const Strings before = entries();
        quarda::test::LockedFolder lock(folder());
        if (!lock.locked()) GTEST_SKIP() << "cannot lock a folder here";
        if (earlier) dialogs.answer(Answer::Yes);
        EXPECT_FALSE(imEncryptFile(context(), path("locked.txt"), "pw", "pw"));
        Strings expected;
        if (earlier) expected.push_back(messages::kEncryptedVersionExists);
        expected.push_back(messages::kRenameFailed);
        EXPECT_EQ(dialogs.texts(), expected);
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(readFile(path("locked.txt")), "plain");
        dialogs.clear();
    }
}

// A read-only file passes every check and the rename, and then the engine refuses it: the plain
// file must be back under its own name, and an earlier encrypted version back in place.
TEST_F(EncryptFileTest, AFailingEngineLeavesThePlainFileUnderItsOwnName)
{
    for (const bool earlier : {false, true}) {
        std::string oldBytes;
        if (earlier) oldBytes = readFile(makeEncrypted("readonly.txt", "older", 128, "pw"));
        make("readonly.txt", "plain");
        ::chmod(path("readonly.txt").c_str(), 0444);
        const Strings before = entries();
        if (earlier) dialogs.answer(Answer::Yes);
        EXPECT_THROW(imEncryptFile(context(), path("readonly.txt"), "pw", "pw"), EngineError);
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(readFile(path("readonly.txt")), "plain");
        if (earlier) {
            EXPECT_EQ(readFile(path("readonly.txt.Quarda128")), oldBytes);
        }
        dialogs.clear();
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

}  // namespace
