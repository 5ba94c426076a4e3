// The clipboard commands on the real clipboard of this process, with real engines.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "app/ClipboardCommands.h"
#include "app/ClipboardPasswordDialog.h"
#include "app/DecryptedTextWindow.h"
#include "core/EngineBinding.h"
#include "core/Messages.h"
#include "core/clipboard/ClipboardOperations.h"
#include "platform/clipboard/Clipboard.h"
#include "AppTestSupport.h"
#include "platform/clipboard/ClipboardGuard.h"

namespace quarda::test {
namespace {

constexpr char kPlain[] = "Meet at the north gate at nine.\nBring the second key.";

class ClipboardTest : public OperationWindowsTest {
protected:
    void SetUp() override
    {
        OperationWindowsTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    static void putText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    // Answers the password prompt; an empty password is typed as nothing.
    static void answerPrompt(const QString& password, bool choose25, bool ok = true, QString* promptSeen = nullptr)
    {
        whenShown<TPasswordfrm>("Passwordfrm", [=](TPasswordfrm* w) {
            EXPECT_EQ(w->edtPassword->echoMode(), QLineEdit::Password);
            if (promptSeen) *promptSeen = w->Prompt->text();
            w->edtPassword->setText(password);
            (choose25 ? w->enc25bit : w->enc128bit)->click();
            (ok ? w->BitBtn1 : w->BitBtn2)->click();
        });
    }
    // Reads the viewer and leaves it by "&Close", optionally after putting its text on the
    // clipboard.
    static void readViewer(QString* shown, bool putOnClipboard = false, QString* clipboardWhileOpen = nullptr)
    {
        whenShown<TfrmSecureMessage>("frmSecureMessage", [=](TfrmSecureMessage* w) {
            *shown = w->RichEdit1->toPlainText();
            EXPECT_TRUE(w->RichEdit1->isReadOnly());
            if (clipboardWhileOpen) *clipboardWhileOpen = clipboardText();
            if (putOnClipboard) w->BitBtn2->click();
            w->BitBtn1->click();
        });
    }
};

TEST_F(ClipboardTest, EncryptLeavesOnlyCipherTextAndDecryptShowsThePlainText)
{
    for (const bool use25 : {false, true}) {
        SCOPED_TRACE(use25 ? "25 bit" : "128 bit");
        putText(kPlain);
        QString prompt;
        answerPrompt("pass phrase", use25, true, &prompt);
        clipCryptClick(nullptr);
        EXPECT_EQ(prompt, kEncryptClipboardPrompt);
        EXPECT_EQ(EncryptionMode, use25 ? 25 : 128);  // the choice persists
        const QString cipher = clipboardText();
        EXPECT_FALSE(cipher.isEmpty());
        EXPECT_FALSE(cipher.contains("north gate"));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_EQ(data->formats(), QStringList{"text/plain"});

        QString shown, whileOpen;
        answerPrompt("pass phrase", use25, true, &prompt);
        readViewer(&shown, false, &whileOpen);
        decryptClipClick(nullptr);
        EXPECT_EQ(prompt, kDecryptClipboardPrompt);
        EXPECT_EQ(shown, kPlain);
        EXPECT_EQ(whileOpen, cipher) << "the viewer put the plain text on the clipboard";
        EXPECT_EQ(clipboardText(), cipher);
    }
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(ClipboardTest, PutDocumentOnClipboardReplacesTheCipherText)
{
    putText(kPlain);
    answerPrompt("pw", false);
    clipCryptClick(nullptr);
    QString shown;
    answerPrompt("pw", false);
    readViewer(&shown, true);
    decryptClipClick(nullptr);
    EXPECT_EQ(clipboardText(), kPlain);
}

TEST_F(ClipboardTest, PlainTextPutThereIsTakenOffLaterUnlessTheClipboardChanged)
{
    EXPECT_EQ(platform::ClipboardGuard::plainTextLifetime(), std::chrono::seconds(30));
    const ScopedEnvironment shortLife("QUARDA_TEST_CLIPBOARD_LIFETIME_MS", "100");
    platform::QtClipboard clipboard;
    const auto waitPastLifetime = [] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    clipboard.setShortLivedText(kPlain);
    EXPECT_TRUE(platform::ClipboardGuard::instance().expiryPending());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), "secret")
        << "clipboard managers would keep the plain text in their history";
    waitPastLifetime();
    EXPECT_FALSE(clipboard.hasText() && !clipboard.text().empty()) << "the plain text stayed";

    clipboard.setShortLivedText(kPlain);
    putText("copied by someone else");
    waitPastLifetime();
    EXPECT_EQ(clipboardText(), "copied by someone else");

    // Cipher text stays: it is what the user means to pass on.
    clipboard.setShortLivedText(kPlain);
    clipboard.setText("-----BEGIN QUARDA-----");
    waitPastLifetime();
    EXPECT_EQ(clipboardText(), "-----BEGIN QUARDA-----");
}

TEST_F(ClipboardTest, AnArmorChangedByAMailClientStillDecrypts)
{
    putText(kPlain);
    answerPrompt("pw", false);
    clipCryptClick(nullptr);
    QString mangled = clipboardText();
    mangled.replace(QRegularExpression("\r?\n"), "  \r\n");  // CRLF and trailing blanks
    putText("\r\n" + mangled + "\r\n\r\n");
    QString shown;
    answerPrompt("pw", false);
    readViewer(&shown);
    decryptClipClick(nullptr);
    EXPECT_EQ(shown, kPlain);
    EXPECT_TRUE(dialogs.texts().empty());
}

struct NoText {
    const char* what;
    std::function<void()> fill;
};

TEST_F(ClipboardTest, NoTextOnTheClipboardIsRefusedWithoutAPrompt)
{
    const std::vector<NoText> cases = {
        {"empty", [] { QGuiApplication::clipboard()->clear(); }},
        {"empty text", [] { putText(""); }},
        {"only a picture",
         [] {
             QImage image(8, 8, QImage::Format_RGB32);
             image.fill(Qt::red);
             QGuiApplication::clipboard()->setImage(image);
         }},
    };
    for (const NoText& c : cases) {
        for (const bool encrypt : {true, false}) {
            SCOPED_TRACE(c.what);
            c.fill();
            dialogs.clear();
            encrypt ? clipCryptClick(nullptr) : decryptClipClick(nullptr);
            EXPECT_EQ(dialogs.texts(),
                      std::vector<std::string>{encrypt ? messages::kNoEncryptableText : messages::kNoDecryptableText});
            EXPECT_EQ(visibleWindow("Passwordfrm"), nullptr);
        }
    }
}

TEST_F(ClipboardTest, CancelledPromptChangesNothing)
{
    putText(kPlain);
    EncryptionMode = 128;
    answerPrompt("pw", true, false);
    clipCryptClick(nullptr);
    EXPECT_EQ(clipboardText(), kPlain);
    EXPECT_EQ(EncryptionMode, 128);
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(ClipboardTest, EmptyPasswordRefusesAndKeepsTheClipboard)
{
    putText(kPlain);
    answerPrompt("", false);
    clipCryptClick(nullptr);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{messages::kNoClipboardPassword, messages::kEncryptionFailed}));
    EXPECT_EQ(dialogs.shown().back().kind, platform::MessageKind::Plain);
    EXPECT_EQ(clipboardText(), kPlain);

    // Decryption shows the text as it stands.
    dialogs.clear();
    QString shown;
    answerPrompt("", false);
    readViewer(&shown);
    decryptClipClick(nullptr);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{messages::kNoClipboardPassword});
    EXPECT_EQ(shown, kPlain);
}

TEST_F(ClipboardTest, EngineRefusalsGoToTheErrorReportWithNoViewer)
{
    putText(kPlain);
    answerPrompt("right", false);
    clipCryptClick(nullptr);
    const QString cipher = clipboardText();

    struct Bad {
        const char* what;
        QString clipboard;
        const char* password;
    };
    for (const Bad& b : {Bad{"wrong password", cipher, "wrong"}, Bad{"not an armor", "just some words", "right"},
                         Bad{"truncated armor", cipher.left(cipher.size() / 2), "right"}}) {
        SCOPED_TRACE(b.what);
        putText(b.clipboard);
        dialogs.clear();
        answerPrompt(b.password, false);
        decryptClipClick(nullptr);
        settle();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(dialogs.shown()[0].caption, "Pelora.Quarda");
        EXPECT_EQ(visibleWindow("frmSecureMessage"), nullptr);
        EXPECT_EQ(clipboardText(), b.clipboard);
    }
}

TEST_F(ClipboardTest, LargeTextRoundTrips)
{
    // A few megabytes, as a long document pasted whole would be.
    QString big;
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += QString("line %1 of a long document, with some more words\n").arg(i);
    platform::QtClipboard clipboard;
    const OperationContext context{128, processEngines(), dialogs};
    ASSERT_TRUE(imEncryptClipboard(context, clipboard, SecretString(big.toStdString()), "pw"));
    EXPECT_EQ(imDecryptClipboard(context, SecretString(clipboard.text()), "pw").view(), big.toStdString());
}

TEST_F(ClipboardTest, WithoutThe25BitEngineThePromptOffers128Only)
{
    const EngineFolder only128(true, false);
    putText(kPlain);
    bool offered25 = true;
    whenShown<TPasswordfrm>("Passwordfrm", [&](TPasswordfrm* w) {
        offered25 = w->enc25bit->isEnabled();
        EXPECT_TRUE(w->enc128bit->isChecked());
        w->edtPassword->setText("pw");
        w->enc25bit->click();  // greyed: changes nothing
        w->BitBtn1->click();
    });
    clipCryptClick(nullptr);
    EXPECT_FALSE(offered25);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(EncryptionMode, 128);
    EXPECT_NE(clipboardText(), kPlain);
}

}  // namespace
}  // namespace quarda::test
