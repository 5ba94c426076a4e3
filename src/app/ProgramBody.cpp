#include "app/ProgramBody.h"

#include <memory>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStringList>
#include <QVariant>

#include "app/MainWindow.h"
#include "app/ProgressWindow.h"
#include "platform/Files.h"
#include "platform/ProgramEnd.h"
#include "platform/clipboard/ClipboardGuard.h"
#include "platform/desktop/InstanceChannel.h"
#include "platform/desktop/LateWindowManagerGuard.h"
#include "platform/shell/ImageList.h"

void quarda::initialiseApplication(QApplication& app)
{
    app.setApplicationName("pelora-quarda");
    // No display name: Qt would append it to every caption, and the captions are exact texts.
    app.setProperty("helpFile", QStringLiteral("QUARDA.HLP"));
    // One icon set for every window, the single-file dialogs' boxes as much as the browser's.
    quarda::platform::useCommonIconThemeWhereNoneIsSet();
    const QIcon icon(QStringLiteral(":/icons/app.svg"));
    if (!icon.isNull()) app.setWindowIcon(icon);
    // The program ends when its main window is closed, not when the last window disappears:
    // hidden in the notification area it has no visible window at all.
    app.setQuitOnLastWindowClosed(false);
}

namespace {

// A start that names an existing file shows a single-file dialog, or nothing, and ends: it is
// a process of its own. Every other start would show the main window.
bool startsTheMainWindow(const QStringList& arguments)
{
    return arguments.size() < 3 || !quarda::platform::fileExists(QFile::encodeName(arguments.at(2)).toStdString());
}

// Brings the main window, or the window it waits on, before the person who started the
// program again.
void comeForward(TQuardaMain& main)
{
    if (main.trayIcon()) main.RestoreFromTray();
    main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    main.show();
    QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &main;
    front->raise();
    front->activateWindow();
}

}  // namespace

int quarda::runQuarda(QApplication& app, const QStringList& arguments)
{
    std::unique_ptr<quarda::platform::desktop::InstanceChannel> instance;
    if (startsTheMainWindow(arguments)) {
        instance = std::make_unique<quarda::platform::desktop::InstanceChannel>();
        if (instance->handedOver()) return 0;
    }
    // From the first window on: a session may start the window manager just after the program.
    quarda::platform::desktop::LateWindowManagerGuard lateManager;
    // Lives for the whole run; the single-file dialogs of the command line already use it.
    auto progress = std::make_unique<TProcessfrm>();
    Processfrm = progress.get();
    int code = 0;
    {
        TQuardaMain main(arguments);
        if (instance) instance->onComeForward([&main] { comeForward(main); });
        main.show();
        code = app.exec();
        if (instance) instance->onComeForward({});
    }
    // The text this program put on the clipboard outlives it.
    quarda::platform::ClipboardGuard::instance().keepAfterExit();
    Processfrm = nullptr;
    progress.reset();
    quarda::platform::runFinalizers();
    return code;
}
