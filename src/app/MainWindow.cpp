#include "app/MainWindow.h"
#include "platform/UiText.h"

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

#include "app/AboutWindow.h"
#include "app/ClipboardCommands.h"
#include "app/DecryptBrowserWindow.h"
#include "app/EncryptBrowserWindow.h"
#include "app/FileOpenDialog.h"
#include "app/FileStateCommand.h"
#include "app/DecryptFileDialog.h"
#include "app/EncryptFileDialog.h"
#include "app/ConvertDialog.h"
#include "app/NotificationIcon.h"
#include "app/OptionsDialog.h"
#include "app/ExportNoticeDialog.h"
#include "controls/HyperLabel.h"
#include "controls/NetGradient.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ProgramEnd.h"
#include "core/Integration.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/desktop/Sound.h"

namespace {

// Every window a handler opens lives only as long as the handler.
template <class Window>
void runModal(QWidget* owner)
{
    Window window(owner);
    window.exec();
}

}  // namespace

QString quarda::longDateText(const QDate& date)
{
    return QLocale().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString quarda::helpFilePath()
{
    // Beside the program first; an installed program keeps its document under share/ instead,
    // and asking only beside it would answer every Help with a missing-document message.
    return QString::fromStdString(quarda::platform::helpFilePath());
}

TQuardaMain::TQuardaMain(const QStringList& arguments)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
          arguments_(arguments)
{
    setObjectName("QuardaMain");
    setWindowTitle(Ui::tr("Pelora.Quarda"));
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
        if (!quarda::ReadSetting(quarda::settings::kUseFade)) NetGradient2->setNumberOfColors(1);
        lblDate->setText(quarda::longDateText(QDate::currentDate()));
        // From here on, minimising hides to the notification area (changeEvent).
        created_ = true;
        showDueNotices();
        dispatchCommandLine();
        quarda::StoreInstallPath();
        quarda::LoadTahomaFont();
        if (!quarda::TahomaLoaded)
            quarda::platform::showMessage(quarda::platform::MessageKind::Error, quarda::platform::Buttons::Ok,
                                          quarda::messages::kTahomaMissing);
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
    quarda::RegisterFileType();
    quarda::AssociateExtension(".Quarda25");
    if (quarda::Is128BitEngineInstalled()) {
        quarda::EncryptionMode = 128;
        quarda::AssociateExtension(".Quarda128");
    } else {
        quarda::EncryptionMode = 25;
    }
    if (quarda::ReadSetting(quarda::settings::kUseSounds)) quarda::platform::playSystemSound("SystemStart", true);
}

void TQuardaMain::FormDestroy()
{
    quarda::platform::playSystemSound("", false);
    quarda::UnloadTahomaFont();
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
    const std::optional<QString> chosen = quarda::runOpenDialog(this, Ui::tr("Select file to check"),
                                                                Ui::tr("All files|*.*"));
    if (!chosen) return;
    quarda::runReportingErrors([&] { quarda::showFileState(*chosen); });
}

void TQuardaMain::HyperLabel3Click() { runModal<TExportfrm>(nullptr); }
void TQuardaMain::clipCryptClick() { quarda::clipCryptClick(this); }
void TQuardaMain::Image7Click() { quarda::clipCryptClick(this); }
void TQuardaMain::decryptClipClick() { quarda::decryptClipClick(this); }
void TQuardaMain::Image8Click() { quarda::decryptClipClick(this); }
void TQuardaMain::HyperLabel2Click() { runModal<TOptionsfrm>(nullptr); }

void TQuardaMain::HelpbtnClick()
{
    const QString file = quarda::helpFilePath();
    qApp->setProperty("helpFile", file);
    quarda::platform::showHelpContents(this, file.toStdString());
}

void TQuardaMain::aboutbtnClick() { runModal<TAboutfrm>(this); }
void TQuardaMain::ExitbtnClick() { close(); }
void TQuardaMain::Image6Click() { ExitbtnClick(); }
void TQuardaMain::Image3Click() { HidebtnClick(); }
