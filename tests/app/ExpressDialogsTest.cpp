// The single-file dialogs, driven by their control names, on real files and real engines.
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/EngineQuestionDialog.h"
#include "app/DecryptFileDialog.h"
#include "app/EncryptFileDialog.h"
#include "app/PathLabel.h"
#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "AppTestSupport.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

constexpr char kContent[] = "the quarterly figures\n";

class ExpressDialogsTest : public OperationWindowsTest {
protected:
    // Runs the encryption dialog on path as the start-up code does; act fills it in.
    int runEncrypt(const std::string& path, std::function<void(TEncryptExpressfrm*)> act)
    {
        TEncryptExpressfrm dialog;
        dialog.lblFileName->setText(QString::fromStdString(path));
        whenShown<TEncryptExpressfrm>("EncryptExpressfrm", std::move(act));
        return dialog.exec();
    }
    int runDecrypt(const std::string& path, std::function<void(TDecryptExpressfrm*)> act)
    {
        TDecryptExpressfrm dialog;
        dialog.lblFileName->setText(QString::fromStdString(path));
        whenShown<TDecryptExpressfrm>("DecryptExpressfrm", std::move(act));
        return dialog.exec();
    }
};

TEST_F(ExpressDialogsTest, ALongPathStaysInsideItsLabel)
{
    const QString folder = "/home/someone/Documents/Projects/" + QString(60, 'x') +
                           "/archive 2024 second half/quarterly reports/" + QString(40, 'y') + "/";
    const QString path = folder + "minutes of the board meeting.doc";
    ASSERT_GE(path.size(), 200);
    TEncryptExpressfrm encrypt;
    TDecryptExpressfrm decrypt;
    for (PathLabel* label : {encrypt.lblFileName, decrypt.lblFileName}) {
        label->setText(path);
        label->window()->show();
        settle();
        const QRect inDialog(label->mapTo(label->window(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(label->window()->rect().contains(inDialog)) << "the label runs out of the dialog";
        EXPECT_GE(label->width(), 150);
        EXPECT_EQ(label->text(), path) << "the dialog works on the whole path";
        EXPECT_EQ(label->toolTip(), path);
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->shownLines();
        EXPECT_LE(lines.size() * metrics.lineSpacing(), label->contentsRect().height());
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
        const QString shown = lines.join("");
        EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
        // The file name ends the last row: whole where it fits a row, else its start and its end.
        const QString name = "minutes of the board meeting.doc";
        if (metrics.horizontalAdvance(name) <= label->contentsRect().width()) {
            EXPECT_TRUE(shown.endsWith(name)) << shown.toStdString();
        } else {
            EXPECT_TRUE(lines.last().startsWith("minutes of") && lines.last().endsWith("meeting.doc"))
                << lines.last().toStdString();
        }
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << "shortened in the middle";

        // A short path is shown whole, broken only after a separator.
        label->setText("/home/someone/Documents/minutes.doc");
        EXPECT_EQ(label->shownLines().join(""), "/home/someone/Documents/minutes.doc");
        for (const QString& line : label->shownLines().mid(0, label->shownLines().size() - 1))
            EXPECT_TRUE(line.endsWith('/')) << line.toStdString();
    }
}

struct PathCase {
    const char* what;
    const char* path;
};

class PathRowsTest : public ::testing::TestWithParam<PathCase> {};

// Rows as the encryption dialog's label draws them: broken only after a separator, a name too
// wide for a row shortened in its middle, never cut into two rows.
TEST_P(PathRowsTest, BreakOnlyAfterSeparatorsAndNeverInsideAName)
{
    const QString path = QString::fromUtf8(GetParam().path);
    TEncryptExpressfrm dialog;
    dialog.show();
    settle();
    PathLabel& label = *dialog.lblFileName;
    label.setText(path);
    const QFontMetrics metrics(label.font());
    const int width = label.contentsRect().width();
    const int maxRows = label.contentsRect().height() / metrics.lineSpacing();
    const QStringList rows = label.shownLines();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), maxRows);
    const QStringList names = path.split('/');
    const QString ellipsis(QChar(0x2026));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString& row = rows[r];
        EXPECT_LE(metrics.horizontalAdvance(row), width) << row.toStdString();
        if (r + 1 < rows.size()) {
            EXPECT_TRUE(row.endsWith('/')) << "broken inside a name: " << row.toStdString();
        }
        // Each name in a row is one of the path's, whole, or shortened where a mark shows it.
        for (const QString& name : row.split('/'))
            EXPECT_TRUE(names.contains(name) || name.contains(ellipsis)) << "a cut name: " << name.toStdString();
    }
    const QString shown = rows.join(QString());
    EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
    const QString fileName = names.last();
    if (metrics.horizontalAdvance(fileName) <= width) {
        EXPECT_TRUE(rows.last().endsWith(fileName)) << rows.last().toStdString();
    } else {
        EXPECT_TRUE(rows.last().startsWith(fileName.left(4)) && rows.last().endsWith(fileName.right(4)))
            << rows.last().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathRowsTest,
    ::testing::Values(
        PathCase{"short", "/home/someone/Documents/minutes.doc"},
        PathCase{"a folder name at the end of a row", "/home/someone/Documents/cash flow/forecast 2024.ods"},
        PathCase{"a folder name wider than a row",
                 "/home/someone/cash flow forecasts for the whole of the second half of the year/2024.ods"},
        PathCase{"a file name wider than a row",
                 "/home/someone/Documents/cash flow forecast for the second half of the year, final version.ods"},
        PathCase{"deep", "/home/someone/Documents/Projects/archive 2024 second half/quarterly reports/"
                         "board/cash flow/minutes of the board meeting.doc"}),
    DescribedBy<&PathCase::what>());

TEST_F(ExpressDialogsTest, EncryptWithMismatchingPasswordsRefusesAndEnds)
{
    const std::string path = file("report.doc");
    writeFile(path, kContent);
    const int result = runEncrypt(path, [](TEncryptExpressfrm* w) {
        w->edtPassword->setText("alpha");
        w->edtverify->setText("alphA");
        w->SpeedButton1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);  // closed: the program ends after one attempt
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{messages::kPasswordsDiffer});
    EXPECT_EQ(readFile(path), kContent);
    EXPECT_FALSE(fs::exists(path + kExtension128));
    EXPECT_FALSE(fs::exists(path + kExtension25));
}

struct EncryptCase {
    const char* what;
    bool choose25;
    int mode;
    const char* extension;
};

class EncryptFileDialogChoiceTest : public ExpressDialogsTest, public ::testing::WithParamInterface<EncryptCase> {};

TEST_P(EncryptFileDialogChoiceTest, EncryptsWithTheChosenEngine)
{
    const EncryptCase c = GetParam();
    const std::string path = file("report.doc");
    writeFile(path, kContent);
    runEncrypt(path, [&](TEncryptExpressfrm* w) {
        (c.choose25 ? w->enc25bit : w->enc128bit)->click();
        w->edtPassword->setText("correct horse");
        w->edtverify->setText("correct horse");
        w->SpeedButton1->click();
    });
    EXPECT_TRUE(dialogs.texts().empty()) << c.what;
    EXPECT_EQ(EncryptionMode, c.mode);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(fs::exists(path + c.extension)) << c.what;
    EXPECT_NE(readFile(path + c.extension), kContent);
    EXPECT_EQ(decryptedContent(path + c.extension, "correct horse", c.mode), kContent);
}

INSTANTIATE_TEST_SUITE_P(Engines, EncryptFileDialogChoiceTest,
                         ::testing::Values(EncryptCase{"128 bit", false, 128, kExtension128},
                                           EncryptCase{"25 bit", true, 25, kExtension25}),
                         quarda::test::DescribedBy<&EncryptCase::what>());

TEST_F(ExpressDialogsTest, PasswordFieldsAreMaskedAndOnlyAButtonStartsTheWork)
{
    const std::string path = file("report.doc");
    writeFile(path, kContent);
    auto press = [](QWidget* target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    bool stayed = false;
    const int cancelled = runEncrypt(path, [&](TEncryptExpressfrm* w) {
        EXPECT_EQ(w->edtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w->edtverify->echoMode(), QLineEdit::Password);
        w->edtPassword->setText("same");
        w->edtverify->setText("same");
        // No default and no cancel button: the keys of one do nothing here.
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) press(w->edtverify, key);
        QCoreApplication::processEvents();
        stayed = w->isVisible() && fs::exists(path);
        w->SpeedButton2->click();
    });
    EXPECT_TRUE(stayed) << "Enter or Escape in a field ended the dialog";
    EXPECT_EQ(cancelled, QDialog::Rejected);
    EXPECT_EQ(readFile(path), kContent);  // Cancel: nothing encrypted

    runEncrypt(path, [&](TEncryptExpressfrm* w) {
        w->edtPassword->setText("same");
        w->edtverify->setText("same");
        w->SpeedButton1->setFocus(Qt::TabFocusReason);
        press(w->SpeedButton1, Qt::Key_Space);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(w->SpeedButton1, &release);
    });
    EXPECT_FALSE(fs::exists(path));  // Space on OK: encrypted under its new name
    EXPECT_TRUE(fs::exists(path + (EncryptionMode == 25 ? kExtension25 : kExtension128)));
}

struct ChoiceSettings {
    const char* what;
    bool only25Installed;
    bool encrypt128;  // the stored Encrypt128Bit
    bool encrypt25;
    bool checked128, checked25, enabled128;
};

class EncryptionChoiceTest : public ExpressDialogsTest, public ::testing::WithParamInterface<ChoiceSettings> {};

TEST_P(EncryptionChoiceTest, FollowsSettingsAndEngines)
{
    const ChoiceSettings c = GetParam();
    WriteSetting(quarda::settings::kEncrypt128Bit, c.encrypt128);
    WriteSetting(quarda::settings::kEncrypt25Bit, c.encrypt25);
    std::optional<EngineFolder> only25;
    if (c.only25Installed) only25.emplace(false, true);
    TEncryptExpressfrm dialog;
    EXPECT_EQ(dialog.enc128bit->isChecked(), c.checked128) << c.what;
    EXPECT_EQ(dialog.enc25bit->isChecked(), c.checked25) << c.what;
    EXPECT_EQ(dialog.enc128bit->isEnabled(), c.enabled128) << c.what;
}

INSTANTIATE_TEST_SUITE_P(States, EncryptionChoiceTest,
                         ::testing::Values(ChoiceSettings{"defaults", false, true, true, true, false, true},
                                           ChoiceSettings{"25 preferred", false, false, true, false, true, true},
                                           ChoiceSettings{"neither stored", false, false, false, false, false, true},
                                           ChoiceSettings{"128-bit engine missing", true, true, false, false, true,
                                                          false}),
                         quarda::test::DescribedBy<&ChoiceSettings::what>());

TEST_F(ExpressDialogsTest, DecryptUnrecognisedFileWithChoiceCancelledStaysOpen)
{
    const std::string path = file("notes.txt");
    writeFile(path, kContent);
    int choiceShown = 0;
    bool openAfterChoice = false;
    const int result = runDecrypt(path, [&](TDecryptExpressfrm* w) {
        w->Edit1->setText("whatever");
        for (bool cancel : {true, false}) {
            whenShown<TResolveAmbigfrm>("ResolveAmbigfrm", [&, cancel](TResolveAmbigfrm* c) {
                ++choiceShown;
                (cancel ? c->BitBtn2 : c->BitBtn1)->click();  // OK means "File not encrypted"
            });
            w->SpeedButton1->click();
        }
        openAfterChoice = w->isVisible();
        w->SpeedButton2->click();
    });
    EXPECT_EQ(choiceShown, 2);
    EXPECT_TRUE(openAfterChoice);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(readFile(path), kContent);
}

struct DecryptCase {
    const char* what;
    int mode;
    bool deleteEncrypted;
};

class DecryptTest : public ExpressDialogsTest, public ::testing::WithParamInterface<DecryptCase> {};

TEST_P(DecryptTest, MakesThePlainFileAndKeepsOrDeletesTheEncryptedOne)
{
    const DecryptCase c = GetParam();
    const std::string plain = file("report.doc");
    const std::string encrypted = makeEncryptedFile(plain, kContent, "pw", c.mode);
    EncryptionMode = c.mode == 25 ? 128 : 25;  // the dialog finds the engine itself
    const int result = runDecrypt(encrypted, [&](TDecryptExpressfrm* w) {
        EXPECT_EQ(w->Edit1->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(w->CheckBox1->isVisible());
        w->Edit1->setText("pw");
        w->chkDeleteEnc->setChecked(c.deleteEncrypted);
        w->SpeedButton1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted) << c.what;
    EXPECT_TRUE(dialogs.texts().empty()) << c.what;
    EXPECT_EQ(EncryptionMode, c.mode);
    EXPECT_EQ(readFile(plain), kContent) << c.what;
    EXPECT_EQ(fs::exists(encrypted), !c.deleteEncrypted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Modes, DecryptTest,
                         ::testing::Values(DecryptCase{"128, keep", 128, false}, DecryptCase{"128, delete", 128, true},
                                           DecryptCase{"25, keep", 25, false}, DecryptCase{"25, delete", 25, true}),
                         quarda::test::DescribedBy<&DecryptCase::what>());

TEST_F(ExpressDialogsTest, DecryptWithAWrongPasswordReportsTheEngineErrorAndEnds)
{
    const std::string plain = file("report.doc");
    const std::string encrypted = makeEncryptedFile(plain, kContent, "right", 128);
    const std::string before = readFile(encrypted);
    const int result = runDecrypt(encrypted, [](TDecryptExpressfrm* w) {
        w->Edit1->setText("wrong");
        w->SpeedButton1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].caption, "Pelora.Quarda");
    EXPECT_EQ(readFile(encrypted), before);
}

}  // namespace
}  // namespace quarda::test
