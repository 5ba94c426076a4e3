#include <filesystem>

#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "platform/TerminalDialogs.h"

using namespace quarda;
using platform::Answer;
using quarda::test::readFile;

namespace {

using ConvertFileTest = quarda::test::OperationsTest;
using Strings = std::vector<std::string>;

TEST_F(ConvertFileTest, ExportChecksNeedBothEnginesAnd128BitName)
{
    const struct {
        bool with128, with25;
        const char* name;
        const char* message;  // null: passes
    } cases[] = {
        {true, true, "a.doc.Quarda128", nullptr},
        {true, true, "a.doc.quarda128", nullptr},
        {true, true, "a.doc.Quarda25", messages::kNotVersion2File},
        {true, true, "a.doc", messages::kNotVersion2File},
        {false, false, "a.doc.Quarda128", messages::kNo128BitEngine},
        {false, true, "a.doc.Quarda128", messages::kNo128BitEngine},
        {true, false, "a.doc.Quarda128", messages::kNo25BitEngine},
    };
    for (const auto& c : cases) {
        quarda::test::EngineFolder system(c.with128, c.with25);
        dialogs.clear();
        EXPECT_EQ(exportChecksPass(dialogs, path(c.name)), c.message == nullptr) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? Strings{c.message} : Strings{}) << c.name;
    }
}

TEST_F(ConvertFileTest, MakesA25BitCopyAndLeavesTheOriginal)
{
    const std::string original = makeEncrypted("report.doc", "the contents", 128, "pw");
    const std::string originalBytes = readFile(original);
    ASSERT_TRUE(imConvertFile(context(), original, "pw"));
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(entries(), (Strings{"report.doc.Quarda128", "report.doc.Quarda25"}));
    EXPECT_EQ(readFile(original), originalBytes);
    EXPECT_TRUE(imIs25BitFile(context(), path("report.doc.Quarda25")));
    ASSERT_TRUE(imDecryptFile(context(25), path("report.doc.Quarda25"), "pw", RemoveMode::KeepEncrypted, false));
    EXPECT_EQ(readFile(path("report.doc")), "the contents");
}

// Wherever the conversion stops, its working copy (encrypted or already decrypted) goes with it:
// no encrypted bytes under the plain name, no plain contents under a name the user does not know.
TEST_F(ConvertFileTest, RefusalsLeaveNoWorkingCopyBehind)
{
    const struct {
        const char* what;
        const char* password;
        bool earlier25;
        Strings messages;
    } cases[] = {
        {"wrong password", "wrong", false, {messages::kWrongPassword}},
        {"empty password", "", false, {messages::kNoDecryptPassword}},
        {"existing 25-bit copy kept", "pw", true, {messages::kEncryptedVersionExists}},
    };
    for (const auto& c : cases) {
        const std::string original = makeEncrypted("report.doc", "the contents", 128, "pw");
        std::string earlierBytes;
        if (c.earlier25) earlierBytes = readFile(makeEncrypted("report.doc", "older", 25, "pw"));
        const std::string originalBytes = readFile(original);
        dialogs.answer(Answer::No);
        EXPECT_FALSE(imConvertFile(context(), original, c.password)) << c.what;
        EXPECT_EQ(dialogs.texts(), c.messages) << c.what;
        EXPECT_EQ(readFile(original), originalBytes);
        Strings expected{"report.doc.Quarda128"};
        if (c.earlier25) expected.push_back("report.doc.Quarda25");
        EXPECT_EQ(entries(), expected) << c.what;
        if (c.earlier25) {
            EXPECT_EQ(readFile(path("report.doc.Quarda25")), earlierBytes);
        }
        dialogs.clear();
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

// The decrypted original usually sits under the working name: it must survive every outcome, and
// the conversion's own copy must not stay behind.
TEST_F(ConvertFileTest, AWorkingNameInUseKeepsItsFile)
{
    for (const char* password : {"pw", "wrong"}) {
        for (const bool folderThere : {false, true}) {
            const std::string original = makeEncrypted("report.doc", "the contents", 128, "pw");
            if (folderThere) std::filesystem::create_directory(path("report.doc"));
            else make("report.doc", "the user's own file");
            const bool ok = std::string(password) == "pw";
            EXPECT_EQ(imConvertFile(context(), original, password), ok);
            Strings expected{"report.doc", "report.doc.Quarda128"};
            if (ok) expected.push_back("report.doc.Quarda25");
            EXPECT_EQ(entries(), expected) << password;
            if (!folderThere) {
                EXPECT_EQ(readFile(path("report.doc")), "the user's own file");
            }
            if (ok) {
                std::filesystem::remove_all(path("report.doc"));
                ASSERT_TRUE(
                    imDecryptFile(context(25), path("report.doc.Quarda25"), "pw", RemoveMode::DeleteEncrypted, false));
                EXPECT_EQ(readFile(path("report.doc")), "the contents");
            }
            dialogs.clear();
            std::filesystem::remove_all(folder());
            std::filesystem::create_directory(folder());
        }
    }
}

// A file encrypted twice has a working name that still ends in an encrypted-file extension:
// the conversion must treat its copy as a plain name, neither decrypting it to a third name
// (which would replace the file there) nor wrapping the inner layer a second time.
TEST_F(ConvertFileTest, AWorkingNameWithAnEncryptedExtensionIsNotDecryptedToAnotherName)
{
    for (const char* inner : {"Quarda128", "QUARDA25"}) {
        make("report.doc", "the contents");
        const int innerMode = std::string(inner) == "Quarda128" ? 128 : 25;
        ASSERT_TRUE(imEncryptFile(context(innerMode), path("report.doc"), "pw", "pw"));
        const std::string innerName = std::string("report.doc.") + inner;
        if (innerMode == 25) std::filesystem::rename(path("report.doc.Quarda25"), path(innerName));
        const std::string innerBytes = readFile(path(innerName));
        dialogs.answer(Answer::Yes);  // the inner layer is already encrypted: add another
        ASSERT_TRUE(imEncryptFile(context(128), path(innerName), "pw", "pw"));
        const std::string original = path(innerName + ".Quarda128");
        make("report.doc", "the user's own file");
        dialogs.clear();

        // Inside a 25-bit layer the copy is already the 25-bit engine's: it asks, and Yes adds one.
        const bool asks = std::string(inner) == "QUARDA25";
        if (asks) dialogs.answer(Answer::Yes);
        EXPECT_TRUE(imConvertFile(context(), original, "pw")) << inner;
        EXPECT_EQ(dialogs.texts(), asks ? Strings{messages::kAlreadyEncrypted} : Strings{}) << inner;
        EXPECT_EQ(readFile(path("report.doc")), "the user's own file") << inner;
        EXPECT_EQ(entries(), (Strings{"report.doc", innerName + ".Quarda128", innerName + ".Quarda25"})) << inner;
        // One layer exchanged: the 25-bit copy opens to the inner encrypted file.
        ASSERT_TRUE(
            imDecryptFile(context(25), path(innerName + ".Quarda25"), "pw", RemoveMode::DeleteEncrypted, false));
        EXPECT_EQ(readFile(path(innerName)), innerBytes) << inner;
        dialogs.clear();
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

TEST_F(ConvertFileTest, AMissingFileIsNoConversionAndACopyThatFailsEndsTheProgram)
{
    EXPECT_FALSE(imConvertFile(context(), path("missing.Quarda128"), "pw"));
    EXPECT_TRUE(dialogs.texts().empty());

    const std::string original = makeEncrypted("report.doc", "the contents", 128, "pw");
    const Strings before = entries();
    {
        quarda::test::LockedFolder lock(folder());
        if (!lock.locked()) GTEST_SKIP() << "cannot lock a folder here";
        EXPECT_EXIT(
            {
                platform::TerminalDialogs terminal;
                imConvertFile(OperationContext{128, processEngines(), terminal}, original, "pw");
            },
            ::testing::ExitedWithCode(0), "ConvertModule::imRemoveQuardaExtension\\(\\)::Copy");
    }
    EXPECT_EQ(entries(), before);
}

}  // namespace
