#include "app/ProgramBody.h"

#include <memory>

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QVariant>

#include "app/MainWindow.h"
#include "app/ProgressWindow.h"
#include "platform/ProgramEnd.h"
#include "platform/clipboard/ClipboardGuard.h"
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

int quarda::runQuarda(QApplication& app, const QStringList& arguments)
{
    // From the first window on: a session may start the window manager just after the program.
    quarda::platform::desktop::LateWindowManagerGuard lateManager;
    // Lives for the whole run; the single-file dialogs of the command line already use it.
    auto progress = std::make_unique<TProcessfrm>();
    Processfrm = progress.get();
    int code = 0;
    {
        TQuardaMain main(arguments);
        main.show();
        code = app.exec();
    }
    // The text this program put on the clipboard outlives it.
    quarda::platform::ClipboardGuard::instance().keepAfterExit();
    Processfrm = nullptr;
    progress.reset();
    quarda::platform::runFinalizers();
    return code;
}
