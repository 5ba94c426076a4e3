// The conversion dialog and the file-state check, with real engines and real files.
#include <filesystem>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FileStateCommand.h"
#include "app/ConvertDialog.h"
#include "app/ProgressWindow.h"
#include "controls/MemoryListBox.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "platform/RegistryStore.h"
#include "AppTestSupport.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
constexpr char kContent[] = "budget 2024: 12,400\n";

class ExportTest : public OperationWindowsTest {
protected:
    // Shows the dialog, types path and password, presses "&Export" and leaves by "&Cancel".
    void exportFile(const std::string& path, const std::string& password, bool* enabled = nullptr)
    {
        TExportfrm dialog;
        whenShown<TExportfrm>("Exportfrm", [&](TExportfrm* w) {
            w->exportFile->setEditText(QString::fromStdString(path));
            if (enabled) *enabled = w->exportbtn->isEnabled();
            w->Edit1->setText(QString::fromStdString(password));
            w->exportbtn->click();
            EXPECT_TRUE(w->isVisible()) << "the dialog closed after an export";
            w->cancelbtn->click();
        });
        dialog.exec();
    }
    static std::string exportFailed(const std::string& name)
    {
        return std::string(messages::kExportFailedStart) + name + messages::kExportFailedEnd;
    }
    // Plain files only: the settings store has its folder here too.
    int filesInHome() const
    {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(home())) n += entry.is_regular_file() ? 1 : 0;
        return n;
    }
    static std::string remembered(int index)
    {
        return platform::RegistryStore("MRUExport")
            .readString("Lumenforge\\Quarda", "item" + std::to_string(index), "<none>");
    }
};

TEST_F(ExportTest, MakesA25BitCopyAndLeavesTheOriginal)
{
    const std::string original = makeEncryptedFile(file("report.doc"), kContent, "pw", 128);
    const std::string before = readFile(original);
    EncryptionMode = 25;
    bool enabled = false;
    exportFile(original, "pw", &enabled);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(readFile(original), before);
    ASSERT_TRUE(fs::exists(file("report.doc.Quarda25")));
    EXPECT_EQ(decryptedContent(file("report.doc.Quarda25"), "pw", 25), kContent);
    EXPECT_FALSE(fs::exists(file("report.doc")));  // the working copy became the new file
    EXPECT_EQ(EncryptionMode, 128);
    EXPECT_EQ(remembered(0), original);
}

struct Leftover {
    const char* what;
    const char* password;
    const char* refusal;
};

class ExportLeftoverTest : public ExportTest, public ::testing::WithParamInterface<Leftover> {};

// A refused decryption of the working copy takes the copy with it: no encrypted bytes are left
// under the plain name.
TEST_P(ExportLeftoverTest, RefusedPasswordLeavesNoWorkingCopy)
{
    const Leftover c = GetParam();
    const std::string original = makeEncryptedFile(file("report.doc"), kContent, "pw", 128);
    const std::string before = readFile(original);
    exportFile(original, c.password);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{c.refusal, exportFailed("report.doc.Quarda128")})) << c.what;
    EXPECT_EQ(readFile(original), before);
    EXPECT_FALSE(fs::exists(file("report.doc"))) << c.what;
    EXPECT_FALSE(fs::exists(file("report.doc.Quarda25")));
    EXPECT_EQ(EncryptionMode, 128);
}

INSTANTIATE_TEST_SUITE_P(Passwords, ExportLeftoverTest,
                         ::testing::Values(Leftover{"wrong", "nope", messages::kWrongPassword},
                                           Leftover{"empty", "", messages::kNoDecryptPassword}),
                         quarda::test::DescribedBy<&Leftover::what>());

TEST_F(ExportTest, RefusalBeforeTheWorkTouchesNoFileButRemembersThePath)
{
    struct Case {
        const char* what;
        const char* name;
        int mode;
        bool with128, with25;  // neither: the engines of the build as they are
        const char* refusal;
    };
    const Case cases[] = {
        {"a 25-bit file", "a.txt", 25, false, false, messages::kNotVersion2File},
        {"no extension", "b.txt", 0, false, false, messages::kNotVersion2File},
        {"25-bit engine missing", "c.txt", 128, true, false, messages::kNo25BitEngine},
        {"128-bit engine missing", "d.txt", 128, false, true, messages::kNo128BitEngine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.mode == 0 ? file(c.name) : makeEncryptedFile(file(c.name), kContent, "pw", c.mode);
        if (c.mode == 0) writeFile(path, kContent);
        const auto before = readFile(path);
        const int filesBefore = filesInHome();
        std::optional<EngineFolder> engines;
        if (c.with128 || c.with25) engines.emplace(c.with128, c.with25);
        dialogs.clear();
        exportFile(path, "pw");
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(filesInHome(), filesBefore);
        EXPECT_EQ(remembered(0), path);
    }
}

TEST_F(ExportTest, LowerCaseExtensionIsAccepted)
{
    const std::string made = makeEncryptedFile(file("memo.txt"), kContent, "pw", 128);
    const std::string lower = file("memo.txt.quarda128");
    fs::rename(made, lower);
    exportFile(lower, "pw");
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(decryptedContent(file("memo.txt.Quarda25"), "pw", 25), kContent);
}

TEST_F(ExportTest, ExportButtonFollowsTheFileAndBrowse)
{
    const std::string original = makeEncryptedFile(file("a.doc"), kContent, "pw", 128);
    TExportfrm dialog;
    whenShown<TExportfrm>("Exportfrm", [&](TExportfrm* w) {
        EXPECT_FALSE(w->exportbtn->isEnabled());
        EXPECT_EQ(w->Edit1->echoMode(), QLineEdit::Password);
        w->exportFile->setEditText(QString::fromStdString(file("missing.Quarda128")));
        EXPECT_FALSE(w->exportbtn->isEnabled());
        w->exportFile->setEditText(QString::fromStdString(original));
        EXPECT_TRUE(w->exportbtn->isEnabled());

        // Browse remembers the typed text before it puts the picked file in.
        w->exportFile->setEditText("typed before");
        dialogs.answerOpenFile(original);
        w->SpeedButton1->click();
        EXPECT_EQ(w->exportFile->currentText().toStdString(), original);
        EXPECT_TRUE(w->exportbtn->isEnabled());
        EXPECT_TRUE(w->exportFile->ContainsItem("typed before"));

        // A cancelled browse changes nothing.
        dialogs.answerOpenFile(std::nullopt);
        w->SpeedButton1->click();
        EXPECT_EQ(w->exportFile->currentText().toStdString(), original);
        w->cancelbtn->click();
    });
    dialog.exec();
    EXPECT_EQ(dialogs.openTitles(), (std::vector<std::string>{"File to Export", "File to Export"}));
    EXPECT_EQ(remembered(0), "<none>");  // nothing saved without an export
}

TEST_F(ExportTest, ARememberedFileThatIsGoneCannotBeExported)
{
    const std::string gone = file("gone.doc.Quarda128");
    const std::string kept = makeEncryptedFile(file("kept.doc"), kContent, "pw", 128);
    platform::RegistryStore store("MRUExport");
    store.writeString("Lumenforge\\Quarda", "NumKeys", "1");
    store.writeString("Lumenforge\\Quarda", "item0", gone);
    store.writeString("Lumenforge\\Quarda", "item1", kept);
    TExportfrm dialog;
    whenShown<TExportfrm>("Exportfrm", [&](TExportfrm* w) {
        ASSERT_EQ(w->exportFile->count(), 2);
        w->exportFile->setCurrentIndex(1);
        EXPECT_TRUE(w->exportbtn->isEnabled());
        w->exportFile->setCurrentIndex(0);
        EXPECT_FALSE(w->exportbtn->isEnabled());
        w->cancelbtn->click();
    });
    dialog.exec();
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(ExportTest, DamagedFileReportsTheEngineErrorAndClosesTheProgressWindow)
{
    const std::string original = makeEncryptedFile(file("report.doc"), kContent, "pw", 128);
    std::string bytes = readFile(original);
    bytes[bytes.size() - 3] ^= 0x5a;  // the last chunk no longer authenticates
    writeFile(original, bytes);
    exportFile(original, "pw");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.shown().front().caption, "Pelora.Quarda");
    EXPECT_FALSE(Processfrm->isVisible());
    EXPECT_FALSE(fs::exists(file("report.doc.Quarda25")));
    EXPECT_EQ(EncryptionMode, 128);
}

using FileStateTest = OperationWindowsTest;

TEST_F(FileStateTest, TellsWhetherTheEngineOfTheModeEncryptedTheFile)
{
    const std::string encrypted128 = makeEncryptedFile(file("a.txt"), kContent, "pw", 128);
    const std::string encrypted25 = makeEncryptedFile(file("b.txt"), kContent, "pw", 25);
    writeFile(file("plain.txt"), kContent);
    struct Case {
        std::string path;
        int mode;
        std::string answer;
    };
    const Case cases[] = {
        {encrypted128, 128, "The file a.txt.Quarda128 was encrypted by Quarda."},
        {encrypted25, 25, "The file b.txt.Quarda25 was encrypted by Quarda."},
        {file("plain.txt"), 128, "The file plain.txt was NOT encrypted by Quarda."},
        {file("plain.txt"), 25, "The file plain.txt was NOT encrypted by Quarda."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.clear();
        EncryptionMode = c.mode;
        showFileState(QString::fromStdString(c.path));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.answer);
        EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Information);
        EXPECT_EQ(EncryptionMode, c.mode);  // the check sets no mode
    }
}

TEST_F(FileStateTest, MissingEngineOfTheModeIsReportedAndTheProgressWindowGoes)
{
    const std::string encrypted = makeEncryptedFile(file("a.txt"), kContent, "pw", 128);
    const EngineFolder only25(false, true);
    EncryptionMode = 128;
    showFileState(QString::fromStdString(encrypted));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].caption, "Pelora.Quarda");
    EXPECT_FALSE(Processfrm->isVisible());
}

}  // namespace
}  // namespace quarda::test
