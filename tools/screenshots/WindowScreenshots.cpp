// window_screenshots FOLDER: a picture of every window, for a person to look at, in a
// temporary home with this build's engines. Not a test: nothing here is checked.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "app/AboutWindow.h"
#include "app/ClipboardPasswordDialog.h"
#include "app/ConvertDialog.h"
#include "app/DecryptBrowserWindow.h"
#include "app/DecryptFileDialog.h"
#include "app/DecryptedTextWindow.h"
#include "app/EncryptBrowserWindow.h"
#include "app/EncryptFileDialog.h"
#include "app/EngineQuestionDialog.h"
#include "app/ExportNoticeDialog.h"
#include "app/HideNoticeDialog.h"
#include "app/MainWindow.h"
#include "app/OptionsDialog.h"
#include "app/ProgramBody.h"
#include "app/ProgressWindow.h"
#include "controls/HyperLabel.h"
#include "core/EngineBinding.h"
#include "core/Settings.h"
#include "platform/ScriptedDialogs.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/Translations.h"
#include "support/EngineFolder.h"
#include "support/TestEnvironment.h"

using namespace quarda;

namespace {

class Camera {
public:
    explicit Camera(QString folder) : folder_(std::move(folder)) {}
    bool failed() const { return failed_; }

    void save(QWidget& w, const char* name)
    {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) failed_ = true;
        QCoreApplication::processEvents();
        if (!w.grab().save(QDir(folder_).filePath(QString(name) + ".png"))) {
            std::fprintf(stderr, "cannot save %s\n", name);
            failed_ = true;
        }
    }

private:
    QString folder_;
    bool failed_ = false;
};

void mainWindows(Camera& camera)
{
    TQuardaMain main(QStringList{"pelora-quarda"});
    camera.save(main, "main");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(main.Encryptbtn, &enter);
    QCoreApplication::sendEvent(main.HyperLabel2, &enter);
    camera.save(main, "main-hover");
    TOptionsfrm options;
    camera.save(options, "options");
    Twarningfrm notice128;
    notice128.showNotice128(true);
    camera.save(notice128, "warning128");
    Twarningfrm notice25;
    notice25.showNotice25(true);
    camera.save(notice25, "warning25");
    TAboutfrm about;
    camera.save(about, "about");
    TQuardaHiddenfrm hidden;
    camera.save(hidden, "hidden");
    TQuardaEncryptfrm encryptBrowser;
    camera.save(encryptBrowser, "encrypt-browser");
    TQuardaDecryptfrm decryptBrowser;
    camera.save(decryptBrowser, "decrypt-browser");
}

void operationWindows(Camera& camera, const test::TemporaryFolder& home)
{
    Processfrm->lblAction->setText("Encrypting file");
    Processfrm->lblDone->setText("37%");
    camera.save(*Processfrm, "Processfrm");
    Processfrm->lblDone->clear();
    Processfrm->hide();
    TResolveAmbigfrm ambig;
    camera.save(ambig, "ResolveAmbigfrm");
    TEncryptExpressfrm encrypt;
    encrypt.lblFileName->setText(QString::fromStdString(home.file("documents/report 2024.doc")));
    camera.save(encrypt, "EncryptExpressfrm");
    TDecryptExpressfrm decrypt;
    decrypt.lblFileName->setText(QString::fromStdString(home.file("report 2024.doc.Quarda128")));
    camera.save(decrypt, "DecryptExpressfrm");
    TPasswordfrm password;
    camera.save(password, "Passwordfrm");
    platform::QtClipboard clipboard;
    TfrmSecureMessage viewer(clipboard);
    viewer.RichEdit1->setPlainText("Meet at the north gate at nine.\nBring the second key.");
    camera.save(viewer, "frmSecureMessage");
    TExportfrm exporter;
    camera.save(exporter, "Exportfrm");
}

// A dark theme as desktops make one: light text on dark grey, a light blue for links.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool dark = argc == 3 && QByteArray(argv[1]) == "--dark";
    if (argc != 2 && !dark) {
        std::fprintf(stderr, "usage: window_screenshots [--dark] FOLDER\n");
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // In the language LANG names, as the program starts.
    quarda::platform::loadTranslations(app);
    quarda::initialiseApplication(app);
    if (dark) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    QDir().mkpath(folder);

    test::TemporaryFolder home;
    const test::ScopedEnvironment homeVar("HOME", home.path().string());
    const test::ScopedEnvironment configVar("XDG_CONFIG_HOME", (home.path() / ".config").string());
    const test::ScopedEnvironment dataVar("XDG_DATA_HOME", (home.path() / ".local/share").string());
    const test::EngineFolder engines(true, true);
    platform::ScriptedDialogs dialogs;
    const platform::ScopedDialogs installed(dialogs);
    WriteSetting(quarda::settings::kWarned25, true);
    WriteSetting(quarda::settings::kWarned128, true);
    EncryptionMode = 128;

    Camera camera(folder);
    mainWindows(camera);
    TProcessfrm progress;
    Processfrm = &progress;
    operationWindows(camera, home);
    Processfrm = nullptr;
    return camera.failed() ? 1 : 0;
}
