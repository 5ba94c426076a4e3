// The encrypt and decrypt browser windows on real files and the real engines, their message
// boxes answered from a script.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include "AppTestSupport.h"
#include "app/DecryptBrowserWindow.h"
#include "app/EncryptBrowserWindow.h"
#include "app/EngineQuestionDialog.h"
#include "app/ProgressWindow.h"
#include "controls/NetGradient.h"
#include "shell/FolderList.h"
#include "shell/NameSpaceTree.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;

constexpr char kContent[] = "the quarterly figures\n";

// Selects the item of path in the window's list, the list showing its folder first; an empty
// path shows the home folder with nothing selected.
void pick(TBrowserWindow& w, const std::string& path, const std::string& home)
{
    shell::TFolderEnumerator* list = w.FolderEnumerator1;
    const fs::path item(path.empty() ? home + "/" : path);
    list->SetFolder(item.parent_path().string());
    list->SetSelectedRows({});
    if (path.empty()) return;
    for (int row = 0; row < list->Count(); ++row) {
        if (list->ItemCaption(row).toStdString() == item.filename().string()) {
            list->SetSelectedRows({row});
            return;
        }
    }
    ADD_FAILURE() << "the list does not show " << path;
}

// How a run of the window ended.
struct Outcome {
    bool closedItself = false;  // the window closed on its own, not by the test afterwards
    std::vector<std::string> modals;
};

class BrowserWindowTest : public TemporaryHomeTest {
protected:
    void SetUp() override
    {
        if (!Is128BitEngineInstalled() || !Is25BitEngineInstalled())
            GTEST_SKIP() << "the engines of this build are not built";
        if (Processfrm == nullptr) Processfrm = new TProcessfrm;
        Processfrm->lblAction->setText("none");
        EncryptionMode = 0;
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        EXPECT_FALSE(Processfrm != nullptr && Processfrm->isVisible()) << "progress window left open";
    }

    // Shows the window modally, selects path in its list and runs act once it is up, and closes
    // the window if act left it open. A
    // choice window that comes up meanwhile gets answer (its index, or -1 for Cancel).
    Outcome run(TBrowserWindow& window, const std::string& path, const std::function<void()>& act, int answer = -1)
    {
        dialogs.window = &window;
        Outcome outcome;
        bool acted = false;
        // A watcher does not see what opens while its own handler runs: the choice window
        // comes up inside act, so another one answers it.
        ModalWatcher chooser([&](QWidget* modal) {
            auto* choice = dynamic_cast<TResolveAmbigfrm*>(modal);
            if (choice == nullptr) return;
            outcome.modals.push_back(modal->objectName().toStdString());
            if (answer < 0) {
                choice->BitBtn2->click();
            } else {
                choice->ComboBox1->setCurrentIndex(answer);
                choice->BitBtn1->click();
            }
        });
        ModalWatcher watcher([&](QWidget* modal) {
            if (modal != &window || acted) return;
            outcome.modals.push_back(modal->objectName().toStdString());
            acted = true;
            pick(window, path, home().string());
            act();
            outcome.closedItself = !window.isVisible();
            if (window.isVisible()) window.reject();
        });
        window.exec();
        EXPECT_TRUE(acted) << "the window never came up";
        return outcome;
    }

    // notes.txt in the home folder, holding kContent.
    std::string plainFile() const
    {
        const std::string path = file("notes.txt");
        writeFile(path, kContent);
        return path;
    }

    // The file encrypted by the engine of mode, under its mode's extension unless told another.
    static std::string encrypted(const std::string& plain, const std::string& password, int mode,
                                 const char* extension = nullptr)
    {
        writeFile(plain, kContent);
        ModeEngine(mode).encryptFile(plain, password);
        const std::string name = plain + (extension ? extension : mode == 25 ? kExtension25 : kExtension128);
        fs::rename(plain, name);
        return name;
    }

    ScopedEnvironment fastKdf_{"QUARDA_TEST_FAST_KDF", "1"};
    WatchingDialogs dialogs;
    platform::ScopedDialogs scoped_{dialogs};
};

// --- the layout -----------------------------------------------------------------------------

TEST_F(BrowserWindowTest, BothWindowsHaveTheirFrameSizesAndCaptions)
{
    struct Expected {
        TBrowserWindow* window;
        const char* name;
        const char* caption;
        const char* banner;
        const char* action;
        QSize client;
        int panel;
    };
    TQuardaEncryptfrm encrypt;
    TQuardaDecryptfrm decrypt;
    for (const Expected& e : {Expected{&encrypt,
                                       "QuardaEncryptfrm",
                                       "Encrypt a file with Pelora.Quarda",
                                       "Encrypt File",
                                       "&Encrypt",
                                       {462, 357},
                                       86},
                              Expected{&decrypt,
                                       "QuardaDecryptfrm",
                                       "Decrypt a file with Pelor.Quarda",
                                       "Decrypt File",
                                       "&Decrypt",
                                       {462, 340},
                                       67}}) {
        SCOPED_TRACE(e.name);
        TBrowserWindow& w = *e.window;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.objectName(), e.name);
        EXPECT_EQ(w.windowTitle(), e.caption);
        EXPECT_EQ(w.size(), e.client);
        EXPECT_EQ(w.minimumSize(), e.client);
        EXPECT_EQ(w.maximumSize(), e.client);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(w.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_EQ(w.font().family(), "Tahoma");
        EXPECT_EQ(w.font().pixelSize(), 11);

        EXPECT_EQ(w.NetGradient1->geometry(), QRect(0, 0, 462, 35));
        EXPECT_EQ(w.NetGradient1->Caption(), e.banner);
        EXPECT_EQ(w.NetGradient1->BeginColor(), QColor(192, 192, 192));
        EXPECT_EQ(w.NetGradient1->EndColor(), QColor(255, 255, 255));
        EXPECT_EQ(w.NetGradient1->NumberOfColors(), 64);
        EXPECT_EQ(w.NetGradient1->Font().pixelSize(), 19);
        EXPECT_EQ(w.NetGradient1->TextLeft(), 12);
        EXPECT_EQ(w.NetGradient1->TextTop(), 5);

        EXPECT_EQ(w.NameSpaceEnumerator1->width(), 171);
        EXPECT_FALSE(w.NameSpaceEnumerator1->ShowVirtualFolders());
        EXPECT_FALSE(w.NameSpaceEnumerator1->AllowOLEDrop());
        EXPECT_FALSE(w.NameSpaceEnumerator1->AllowOLEDrag());
        EXPECT_EQ(w.NameSpaceEnumerator1->indentation(), 19);
        EXPECT_EQ(w.NameSpaceEnumerator1->FolderEnumerator(), w.FolderEnumerator1);
        EXPECT_EQ(w.Splitter1->handleWidth(), 3);
        const shell::TFolderEnumerator& list = *w.FolderEnumerator1;
        EXPECT_EQ(list.ViewStyle(), shell::vsReport);
        EXPECT_FALSE(list.AllowRename());
        EXPECT_FALSE(list.ShowVirtualFolders());
        EXPECT_EQ(list.SortColumn(), shell::cnType);
        EXPECT_EQ(list.FileMask(), "*.*");
        EXPECT_FALSE(list.AllowOLEDrop());
        EXPECT_FALSE(list.AllowOLEDrag());
        EXPECT_FALSE(list.HideSelection());
        EXPECT_FALSE(list.MultiSelect());
        struct Column {
            shell::TColumnName name;
            const char* caption;
            int alignment;
            int width;
            bool visible;
        };
        for (const Column& c :
             {Column{shell::cnName, "Name", 0, 200, true}, Column{shell::cnExtension, "Extension", 0, 50, false},
              Column{shell::cnSize, "Size", 1, 50, true}, Column{shell::cnAttributes, "Attributes", 0, 50, false},
              Column{shell::cnType, "Type", 0, 100, true}, Column{shell::cnModified, "Modified", 0, 200, true}}) {
            shell::TFolderColumn& columns = w.FolderEnumerator1->FolderColumns();
            EXPECT_EQ(columns.GetCaption(c.name), c.caption);
            EXPECT_EQ(columns.GetAlignment(c.name), c.alignment) << c.caption;
            EXPECT_EQ(columns.GetWidth(c.name), c.width) << c.caption;
            EXPECT_EQ(columns.GetVisible(c.name), c.visible) << c.caption;
        }
        EXPECT_EQ(w.FolderEnumerator1->geometry().right(), 461);
        EXPECT_EQ(w.Panel1->geometry(), QRect(0, e.client.height() - e.panel, 462, e.panel));
        EXPECT_EQ(w.BitBtn1->text(), e.action);
        EXPECT_TRUE(w.BitBtn1->isDefault());
        EXPECT_EQ(w.BitBtn2->text(), "Cancel");
        for (QWidget* child : w.Panel1->findChildren<QWidget*>()) {
            if (!child->isVisible()) continue;
            EXPECT_TRUE(w.Panel1->rect().contains(child->geometry()))
                << child->objectName().toStdString() << " is cut off";
        }
        w.hide();
    }

    EXPECT_EQ(encrypt.Label1->text(), "Encryption &Password:");
    EXPECT_EQ(encrypt.Label2->text(), "&Verify Password:");
    EXPECT_EQ(encrypt.Label6->text(), "Encryption Mode:");
    EXPECT_EQ(encrypt.enc25bit->text(), "25 bit");
    EXPECT_EQ(encrypt.enc128bit->text(), "128 bit");
    EXPECT_EQ(decrypt.Label1->text(), "Decryption &Password:");
    EXPECT_EQ(decrypt.chkDeleteEnc->text(), "Delete Encrypted version");
    EXPECT_FALSE(decrypt.chkDeleteEnc->isChecked());
    EXPECT_EQ(decrypt.CheckBox1->text(), "Check Password before Decryption");
    EXPECT_FALSE(decrypt.CheckBox1->isChecked());
    EXPECT_TRUE(decrypt.CheckBox1->isHidden());
    // Passwords are never shown on screen.
    for (QLineEdit* edit : {encrypt.edtPassword, encrypt.edtVerify, decrypt.edtPassword})
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
}

TEST_F(BrowserWindowTest, TabGoesFromTheTreeToTheListAndThroughThePanel)
{
    TQuardaEncryptfrm encrypt;
    TQuardaDecryptfrm decrypt;
    const std::vector<std::pair<TBrowserWindow*, std::vector<std::string>>> cases{
        // The two radio buttons are one stop, entered at the first.
        {&encrypt,
         {"NameSpaceEnumerator1", "FolderEnumerator1", "edtPassword", "edtVerify", "enc25bit", "BitBtn1", "BitBtn2"}},
        {&decrypt, {"NameSpaceEnumerator1", "FolderEnumerator1", "edtPassword", "chkDeleteEnc", "BitBtn1", "BitBtn2"}}};
    for (const auto& [window, expected] : cases) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        std::vector<std::string> visited;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QWidget* focus = QApplication::focusWidget();
            // The list takes the keys in its view.
            if (focus->parentWidget() == window->FolderEnumerator1) focus = window->FolderEnumerator1;
            visited.push_back(focus->objectName().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(visited, expected);
        window->hide();
    }
}

// A test run once for each case of a table.
template <class Case>
class TableTest : public BrowserWindowTest, public ::testing::WithParamInterface<Case> {};

// Every table's cases are named by their what.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.what;
    }
};
constexpr CaseName caseName;

// And printed by it, so no listing shows a case's bytes.
template <class Case>
requires requires(const Case& c) { c.what; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// --- the encrypt window ---------------------------------------------------------------------

struct ChoiceCase {
    const char* what;
    bool with128;
    bool encrypt25;
    bool encrypt128;
    bool enabled128;
    bool checked25;
    bool checked128;
    int mode;
    bool with25 = true;
};

using EncryptChoiceTest = TableTest<ChoiceCase>;

TEST_P(EncryptChoiceTest, ShowSetsTheModeButtonsAndTheButtonsTheMode)
{
    const ChoiceCase c = GetParam();
    EngineFolder engines(c.with128, c.with25);
    WriteSetting(quarda::settings::kEncrypt25Bit, c.encrypt25);
    WriteSetting(quarda::settings::kEncrypt128Bit, c.encrypt128);
    TQuardaEncryptfrm w;
    const Outcome outcome = run(w, "", [&] {
        EXPECT_EQ(w.enc25bit->isEnabled(), c.with25);
        EXPECT_EQ(w.enc128bit->isEnabled(), c.enabled128);
        EXPECT_EQ(w.enc25bit->isChecked(), c.checked25);
        EXPECT_EQ(w.enc128bit->isChecked(), c.checked128);
        // Nothing selected: refused, but only after the mode was taken from the buttons.
        w.edtPassword->setText("pw");
        w.edtVerify->setText("pw");
        w.BitBtn1->click();
    });
    EXPECT_FALSE(outcome.closedItself);
    EXPECT_EQ(EncryptionMode, c.mode);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{messages::kCannotEncrypt});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EncryptChoiceTest,
    ::testing::Values(ChoiceCase{"BothEnginesBothSettings128Wins", true, true, true, true, false, true, 128},
                      ChoiceCase{"Only25Setting", true, true, false, true, true, false, 25},
                      ChoiceCase{"BothSettingsOffChecksNoneAndUses128", true, false, false, true, false, false, 128},
                      ChoiceCase{"No128EngineForces25", false, false, true, false, true, false, 25},
                      ChoiceCase{"No25EngineForces128", true, true, false, true, false, true, 128, false}),
    caseName);

struct EncryptCase {
    const char* what;
    bool choose25;
    const char* extension;
};

using EncryptModeTest = TableTest<EncryptCase>;

TEST_P(EncryptModeTest, EncryptsTheSelectedFileAndCloses)
{
    const EncryptCase c = GetParam();
    const std::string plain = plainFile();
    TQuardaEncryptfrm w;
    const std::string picked = plain;
    const Outcome outcome = run(w, picked, [&] {
        (c.choose25 ? w.enc25bit : w.enc128bit)->click();
        w.edtPassword->setText("secret");
        w.edtVerify->setText("secret");
        w.BitBtn1->click();
    });
    EXPECT_TRUE(outcome.closedItself);
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(Processfrm->lblAction->text(), "Encrypting file");
    EXPECT_FALSE(fs::exists(plain));
    const std::string target = plain + c.extension;
    ASSERT_TRUE(fs::exists(target));
    EXPECT_NE(readFile(target), kContent);
    const int mode = c.choose25 ? 25 : 128;
    EXPECT_TRUE(ModeEngine(mode).isEncryptedFile(target));
    ModeEngine(mode).decryptFile(target, "secret");
    EXPECT_EQ(readFile(target), kContent);
}

INSTANTIATE_TEST_SUITE_P(Modes, EncryptModeTest,
                         ::testing::Values(EncryptCase{"Mode25", true, kExtension25},
                                           EncryptCase{"Mode128", false, kExtension128}),
                         caseName);

struct RefusalCase {
    const char* what;
    const char* pick;  // a name under the home folder, "" for no selection
    const char* password;
    const char* verify;
    const char* message;
};

using EncryptRefusalTest = TableTest<RefusalCase>;

TEST_P(EncryptRefusalTest, RefusesAndStaysWithItsEntries)
{
    const RefusalCase c = GetParam();
    const std::string plain = plainFile();
    fs::create_directory(file("folder"));
    TQuardaEncryptfrm w;
    const std::string picked = c.pick[0] == '\0' ? std::string() : file(c.pick);
    const Outcome outcome = run(w, picked, [&] {
        w.edtPassword->setText(c.password);
        w.edtVerify->setText(c.verify);
        w.BitBtn1->click();
        EXPECT_EQ(w.edtPassword->text(), c.password);
        EXPECT_EQ(w.edtVerify->text(), c.verify);
    });
    EXPECT_FALSE(outcome.closedItself);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(dialogs.windowVisible, std::vector<bool>{true});
    EXPECT_EQ(readFile(plain), kContent);
    EXPECT_FALSE(fs::exists(plain + kExtension128));
    EXPECT_FALSE(fs::exists(plain + kExtension25));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EncryptRefusalTest,
    ::testing::Values(RefusalCase{"NothingSelected", "", "pw", "pw", messages::kCannotEncrypt},
                      RefusalCase{"FolderSelected", "folder", "pw", "pw", messages::kCannotEncrypt},
                      RefusalCase{"VerifyDiffersInCase", "notes.txt", "alpha", "alphA", messages::kPasswordsDiffer},
                      RefusalCase{"BothEmpty", "notes.txt", "", "", messages::kNoEncryptPassword}),
    caseName);

TEST_F(BrowserWindowTest, EncryptEngineErrorIsReportedAndTheWindowStays)
{
    // Both engine files are there, so both choices are offered, but neither can be created.
    EngineFolder engines(true, true, EngineFolder::Registered::No);
    const std::string plain = plainFile();
    TQuardaEncryptfrm w;
    const std::string picked = plain;
    const Outcome outcome = run(w, picked, [&] {
        w.edtPassword->setText("pw");
        w.edtVerify->setText("pw");
        w.BitBtn1->click();
    });
    EXPECT_FALSE(outcome.closedItself);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].caption, "Pelora.Quarda");
    EXPECT_EQ(readFile(plain), kContent);
}

TEST_F(BrowserWindowTest, EnterPressesTheActionAndEscapeCancels)
{
    {
        TQuardaEncryptfrm w;
        const Outcome outcome = run(w, "", [&] {
            w.edtPassword->setText("a");
            w.edtVerify->setText("b");
            QTest::keyClick(w.edtVerify, Qt::Key_Return);
            QTest::qWait(300);  // the default button's press is animated
        });
        EXPECT_FALSE(outcome.closedItself);
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{messages::kPasswordsDiffer});
    }
    {
        TQuardaDecryptfrm w;
        const Outcome outcome = run(w, "", [&] { QTest::keyClick(w.edtPassword, Qt::Key_Escape); });
        EXPECT_TRUE(outcome.closedItself);
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_EQ(dialogs.texts().size(), 1u) << "Escape shows nothing";
}

// --- the decrypt window ---------------------------------------------------------------------

struct DecryptCase {
    const char* what;
    int mode;
    bool deleteEncrypted;
    const char* extension = nullptr;  // the mode's own when null
    bool weakUnderStrongName = false;
};

using DecryptModeTest = TableTest<DecryptCase>;

TEST_P(DecryptModeTest, DecryptsWithTheEngineThatRecognisesTheFile)
{
    const DecryptCase c = GetParam();
    const std::string plain = file("report.doc");
    const std::string source = encrypted(plain, "secret", c.mode, c.extension);
    TQuardaDecryptfrm w;
    const std::string picked = source;
    EncryptionMode = c.mode == 25 ? 128 : 25;  // the window finds the engine itself
    const Outcome outcome = run(w, picked, [&] {
        w.edtPassword->setText("secret");
        w.chkDeleteEnc->setChecked(c.deleteEncrypted);
        w.BitBtn1->click();
    });
    EXPECT_TRUE(outcome.closedItself);
    EXPECT_EQ(outcome.modals, std::vector<std::string>{"QuardaDecryptfrm"}) << "no choice asked";
    if (c.weakUnderStrongName) {
        // Told once the window has closed on its success.
        EXPECT_EQ(dialogs.texts(),
                  std::vector<std::string>{"The file report.doc.Quarda128 was decrypted with the 25-bit "
                                           "engine.\r\n\r\nIts name says 128-bit, but it never had "
                                           "128-bit protection: the key of a 25-bit file can be found "
                                           "from the file alone."});
        EXPECT_EQ(dialogs.shown().at(0).kind, platform::MessageKind::Warning);
        EXPECT_EQ(dialogs.windowVisible, std::vector<bool>{false});
    } else {
        EXPECT_TRUE(dialogs.texts().empty());
    }
    EXPECT_EQ(Processfrm->lblAction->text(), "Decrypting file");
    EXPECT_EQ(EncryptionMode, c.mode);
    EXPECT_EQ(readFile(plain), kContent);
    EXPECT_EQ(fs::exists(source), !c.deleteEncrypted);
}

INSTANTIATE_TEST_SUITE_P(Modes, DecryptModeTest,
                         ::testing::Values(DecryptCase{"Mode128Keep", 128, false},
                                           DecryptCase{"Mode128Delete", 128, true},
                                           DecryptCase{"Mode25Keep", 25, false}, DecryptCase{"Mode25Delete", 25, true},
                                           DecryptCase{"Mode25UnderA128BitName", 25, true, kExtension128, true},
                                           DecryptCase{"Mode128UnderA25BitName", 128, false, kExtension25}),
                         caseName);

TEST_F(BrowserWindowTest, UnrecognisedFileWithNoTypeChosenChangesNothing)
{
    const std::string plain = plainFile();
    for (int answer : {-1, int(TResolveAmbigfrm::NotEncrypted)}) {
        SCOPED_TRACE(answer);
        TQuardaDecryptfrm w;
        const std::string picked = plain;
        const Outcome outcome = run(
            w, picked,
            [&] {
                w.edtPassword->setText("pw");
                w.BitBtn1->click();
                EXPECT_TRUE(w.isVisible());
                EXPECT_FALSE(Processfrm->isVisible());
            },
            answer);
        EXPECT_FALSE(outcome.closedItself);
        EXPECT_EQ(outcome.modals, (std::vector<std::string>{"QuardaDecryptfrm", "ResolveAmbigfrm"}));
        EXPECT_TRUE(dialogs.texts().empty());
        EXPECT_EQ(readFile(plain), kContent);
        EXPECT_EQ(fs::directory_iterator(home())->path(), fs::path(plain)) << "no file made";
    }
}

TEST_F(BrowserWindowTest, TypeChosenClosesTheWindowBeforeTheDecryptionSpeaks)
{
    const std::string plain = plainFile();
    TQuardaDecryptfrm w;
    const std::string picked = plain;
    const Outcome outcome = run(
        w, picked, [&] { w.BitBtn1->click(); }, TResolveAmbigfrm::Encrypted25);
    EXPECT_TRUE(outcome.closedItself);
    EXPECT_EQ(EncryptionMode, 25);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{messages::kNoDecryptPassword});
    EXPECT_EQ(dialogs.windowVisible, std::vector<bool>{false}) << "closed before the message";
    EXPECT_EQ(readFile(plain), kContent);
}

TEST_F(BrowserWindowTest, TypeChosenForAPlainFileDecryptsItInPlaceAndCloses)
{
    // The engine finds no file of its own: the engine error is reported, the window has gone.
    const std::string plain = plainFile();
    TQuardaDecryptfrm w;
    const std::string picked = plain;
    const Outcome outcome = run(
        w, picked,
        [&] {
            w.edtPassword->setText("pw");
            w.BitBtn1->click();
        },
        TResolveAmbigfrm::Encrypted128);
    EXPECT_TRUE(outcome.closedItself);
    EXPECT_EQ(EncryptionMode, 128);
    EXPECT_EQ(fs::directory_iterator(home())->path(), fs::path(plain)) << "no copy made";
    EXPECT_EQ(dialogs.windowVisible, std::vector<bool>(dialogs.shown().size(), false));
}

TEST_F(BrowserWindowTest, DecryptRefusalsAndEngineErrorsLeaveTheWindowOpen)
{
    struct Case {
        const char* what;
        const char* pick;  // under the home folder; "" for no selection
        bool with25;
        const char* password;
        const char* message;  // nullptr: an error of the engines, in the default error report
    };
    const std::string plain = file("report.doc");
    const std::string source = encrypted(plain, "secret", 128);
    const std::string before = readFile(source);
    for (const Case& c : {Case{"EmptyPassword", "report.doc.Quarda128", true, "", messages::kNoDecryptPassword},
                          Case{"WrongPassword", "report.doc.Quarda128", true, "wrong", nullptr},
                          Case{"No25BitEngine", "report.doc.Quarda128", false, "secret", nullptr}}) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // Only a missing engine needs a folder of its own; the copy there cannot be created.
        std::unique_ptr<EngineFolder> engines;
        if (!c.with25) engines = std::make_unique<EngineFolder>(true, false, EngineFolder::Registered::No);
        TQuardaDecryptfrm w;
        const std::string picked = c.pick[0] == '\0' ? std::string() : file(c.pick);
        const Outcome outcome = run(w, picked, [&] {
            w.edtPassword->setText(c.password);
            w.BitBtn1->click();
            EXPECT_EQ(w.edtPassword->text(), c.password);
        });
        EXPECT_FALSE(outcome.closedItself);
        EXPECT_EQ(outcome.modals, std::vector<std::string>{"QuardaDecryptfrm"}) << "no choice asked";
        ASSERT_EQ(dialogs.shown().size(), 1u);
        if (c.message != nullptr) {
            EXPECT_EQ(dialogs.shown()[0].text, c.message);
        } else {
            EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
            EXPECT_EQ(dialogs.shown()[0].caption, "Pelora.Quarda");
        }
        EXPECT_EQ(readFile(source), before);
        EXPECT_FALSE(fs::exists(plain) && readFile(plain) == kContent);
    }
}

TEST_F(BrowserWindowTest, NothingOrAFolderSelectedIsNotRecognisedAndThenRefused)
{
    // Not a file: no engine is asked, the choice comes, and a type chosen closes the window
    // before the decryption's own refusal; the choice cancelled leaves the window as it was.
    struct Case {
        const char* what;
        const char* pick;  // under the home folder; "" for no selection
        int answer;  // the choice window's index, -1 for Cancel
        const char* password;
        const char* message;  // nullptr: nothing said
    };
    fs::create_directory(file("folder"));
    for (const Case& c :
         {Case{"NothingSelectedCancelled", "", -1, "secret", nullptr},
          Case{"NothingSelected128", "", TResolveAmbigfrm::Encrypted128, "secret", messages::kCannotDecrypt},
          Case{"FolderSelectedCancelled", "folder", -1, "secret", nullptr},
          Case{"FolderSelected25", "folder", TResolveAmbigfrm::Encrypted25, "secret", messages::kCannotDecrypt},
          Case{"FolderSelectedNoPassword", "folder", TResolveAmbigfrm::Encrypted128, "",
               messages::kNoDecryptPassword}}) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        dialogs.windowVisible.clear();
        TQuardaDecryptfrm w;
        const std::string picked = c.pick[0] == '\0' ? std::string() : file(c.pick);
        const Outcome outcome = run(
            w, picked,
            [&] {
                w.edtPassword->setText(c.password);
                w.BitBtn1->click();
            },
            c.answer);
        EXPECT_EQ(outcome.modals, (std::vector<std::string>{"QuardaDecryptfrm", "ResolveAmbigfrm"}));
        EXPECT_EQ(outcome.closedItself, c.answer > 0);
        if (c.message == nullptr) {
            EXPECT_TRUE(dialogs.texts().empty());
        } else {
            EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(dialogs.windowVisible, std::vector<bool>{false}) << "closed before the message";
        }
        EXPECT_TRUE(fs::is_directory(file("folder")));
    }
}

TEST_F(BrowserWindowTest, AnEarlierPlainFileMovedToTheTrashIsToldOnceAfterTheSuccess)
{
    const std::string plain = file("report.doc");
    const std::string source = encrypted(plain, "secret", 128);
    writeFile(plain, "the earlier report");
    TQuardaDecryptfrm w;
    const Outcome outcome = run(w, source, [&] {
        w.edtPassword->setText("secret");
        w.BitBtn1->click();
    });
    EXPECT_TRUE(outcome.closedItself);
    EXPECT_EQ(readFile(plain), kContent);
    ASSERT_EQ(dialogs.notices().size(), 1u) << "one box for the operation";
    EXPECT_NE(dialogs.notices()[0].find("\"report.doc\""), std::string::npos) << dialogs.notices()[0];
    EXPECT_NE(dialogs.notices()[0].find("Trash"), std::string::npos) << dialogs.notices()[0];
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(BrowserWindowTest, TheListFollowsTheFolderAndKeepsTheFileSelected)
{
    // A refused encryption leaves the window open; a file that turns up in the folder then is
    // listed without a key press, and the file picked stays selected.
    const std::string plain = plainFile();
    TQuardaEncryptfrm w;
    bool appeared = false;
    const Outcome outcome = run(w, plain, [&] {
        w.BitBtn1->click();
        writeFile(file("agenda.txt"), kContent);
        shell::TFolderEnumerator& list = *w.FolderEnumerator1;
        appeared = QTest::qWaitFor([&] { return list.Count() == 2; }, 20000);
        EXPECT_EQ(list.GetSelectedCount(), 1);
        EXPECT_EQ(list.GetSelectedPath(1), plain);
    });
    EXPECT_FALSE(outcome.closedItself);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{messages::kNoEncryptPassword});
    EXPECT_TRUE(appeared) << "the list did not show the new file";
}

}  // namespace
}  // namespace quarda::test
