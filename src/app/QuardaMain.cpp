#include "app/QuardaMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVariant>

#include "app/About.h"
#include "app/ClipboardCommands.h"
#include "app/DecryptView.h"
#include "app/EncryptView.h"
#include "app/FileOpenDialog.h"
#include "app/FileStateCommand.h"
#include "app/decryptexpress.h"
#include "app/encryptexpress.h"
#include "app/exportfile.h"
#include "app/hidebastio.h"
#include "app/options.h"
#include "app/warning.h"
#include "controls/HyperLabel.h"
#include "controls/NetGradient.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ProgramEnd.h"
#ifdef QUARDA_HAVE_INTEGRATION
#include "core/Integration.h"
#endif
#ifdef QUARDA_HAVE_DESKTOP
#include "platform/desktop/HelpViewer.h"
#include "platform/desktop/Sound.h"
#endif

namespace {

// Every window a handler opens lives only as long as the handler.
template <class Window>
void runModal(QWidget* owner)
{
    Window window(owner);
    window.exec();
}

}  // namespace

QString longDateText(const QDate& date)
{
    return QLocale().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString helpFilePath()
{
#ifdef QUARDA_HAVE_DESKTOP
    // Beside the program first; an installed program keeps its document under share/ instead,
    // and asking only beside it would answer every Help with a missing-document message.
    return QString::fromStdString(quarda::platform::helpFilePath());
#else
    std::string folder = quarda::platform::extractFilePath(quarda::platform::programPath());
    while (folder.size() > 1 && folder.back() == '/' && folder[folder.size() - 2] == '/')
        folder.pop_back();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return QString::fromStdString(folder + "quarda.hlp");
#endif
}

TQuardaMain::TQuardaMain(const QStringList& arguments)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      arguments_(arguments)
{
    setObjectName("QuardaMain");
    setWindowTitle("Pelora.Quarda");
    // The outer frame is the window manager's; the client area is what the fixed 525 x 330
    // frame holds, and both limits are set so the border cannot resize it.
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    buildControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    FormCreate();
}

TQuardaMain::~TQuardaMain()
{
    tray_.reset();
    if (created_) FormDestroy();
}

void TQuardaMain::FormCreate()
{
    quarda::runReportingErrors([this] {
        if (!quarda::ReadSetting("UseFade", true)) NetGradient2->setNumberOfColors(1);
        lblDate->setText(longDateText(QDate::currentDate()));
        // From here on, minimising hides to the notification area (changeEvent).
        created_ = true;
        showDueNotices();
        dispatchCommandLine();
#ifdef QUARDA_HAVE_INTEGRATION
        quarda::StoreInstallPath();
        quarda::LoadTahomaFont();
        if (!quarda::TahomaLoaded)
            quarda::platform::showMessage(quarda::platform::MessageKind::Error,
                                          quarda::platform::Buttons::Ok,
                                          quarda::messages::kTahomaMissing);
#endif
    });
}

void TQuardaMain::showDueNotices()
{
    if (quarda::Is25BitEngineInstalled() && !quarda::IsWarned25()) {
        Twarningfrm notice(this);
        notice.showNotice128(false);
        notice.showNotice25(true);
        notice.exec();
    }
    if (quarda::Is128BitEngineInstalled() && !quarda::IsWarned128()) {
        Twarningfrm notice(this);
        notice.showNotice128(true);
        notice.showNotice25(false);
        notice.exec();
    }
}

void TQuardaMain::dispatchCommandLine()
{
    if (arguments_.size() < 3) return;
    const QString file = arguments_.at(2);
    if (!quarda::platform::fileExists(QFile::encodeName(file).toStdString())) return;
    const std::string command = quarda::platform::upperCase(arguments_.at(1).toStdString());
    if (command == "/DECRYPT") {
        TDecryptExpressfrm dialog(nullptr);
        dialog.lblFileName->setText(file);
        dialog.exec();
    } else if (command == "/ENCRYPT") {
        TEncryptExpressfrm dialog(nullptr);
        dialog.lblFileName->setText(file);
        dialog.exec();
    }
    quarda::platform::terminateProgram(0);
}

void TQuardaMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    quarda::runReportingErrors([this] { FormShow(); });
}

void TQuardaMain::FormShow()
{
#ifdef QUARDA_HAVE_INTEGRATION
    quarda::RegisterFileType();
    quarda::AssociateExtension(".Quarda25");
#endif
    if (quarda::Is128BitEngineInstalled()) {
        quarda::EncryptionMode = 128;
#ifdef QUARDA_HAVE_INTEGRATION
        quarda::AssociateExtension(".Quarda128");
#endif
    } else {
        quarda::EncryptionMode = 25;
    }
#ifdef QUARDA_HAVE_DESKTOP
    if (quarda::ReadSetting("UseSounds", true)) quarda::platform::playSystemSound("SystemStart", true);
#endif
}

void TQuardaMain::FormDestroy()
{
#ifdef QUARDA_HAVE_DESKTOP
    quarda::platform::playSystemSound("", false);
#endif
#ifdef QUARDA_HAVE_INTEGRATION
    quarda::UnloadTahomaFont();
#endif
}

void TQuardaMain::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing the main window ends the program, also while dialogs of others are hidden.
    QCoreApplication::quit();
}

void TQuardaMain::EncryptbtnClick() { runModal<TQuardaEncryptfrm>(nullptr); }
void TQuardaMain::Image1Click() { EncryptbtnClick(); }
void TQuardaMain::DecryptbtnClick() { runModal<TQuardaDecryptfrm>(nullptr); }
void TQuardaMain::Image2Click() { DecryptbtnClick(); }

void TQuardaMain::HyperLabel1Click()
{
    const std::optional<QString> chosen =
        runOpenDialog(this, QStringLiteral("Select file to check"), QStringLiteral("All files|*.*"));
    if (!chosen) return;
    quarda::runReportingErrors([&] { checkFileState(*chosen); });
}

void TQuardaMain::HyperLabel3Click() { runModal<TExportfrm>(nullptr); }
void TQuardaMain::clipCryptClick() { ::clipCryptClick(this); }
void TQuardaMain::Image7Click() { ::clipCryptClick(this); }
void TQuardaMain::decryptClipClick() { ::decryptClipClick(this); }
void TQuardaMain::Image8Click() { ::decryptClipClick(this); }
void TQuardaMain::HyperLabel2Click() { runModal<TOptionsfrm>(nullptr); }

void TQuardaMain::HelpbtnClick()
{
    const QString file = helpFilePath();
    qApp->setProperty("helpFile", file);
#ifdef QUARDA_HAVE_DESKTOP
    quarda::platform::showHelpContents(this, file.toStdString());
#endif
}

void TQuardaMain::aboutbtnClick() { runModal<TAboutfrm>(this); }
void TQuardaMain::ExitbtnClick() { close(); }
void TQuardaMain::Image6Click() { ExitbtnClick(); }
void TQuardaMain::Image3Click() { HidebtnClick(); }
