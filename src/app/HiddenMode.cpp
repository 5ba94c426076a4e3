// The main window's hidden mode: to the notification area and back.
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/MainWindow.h"
#include "app/HideNoticeDialog.h"
#include "app/NotificationIcon.h"
#include "core/ErrorReport.h"
#include "core/Settings.h"

void TQuardaMain::HidebtnClick()
{
    if (hiding_) return;
    hiding_ = true;
    bool remind = false;
    quarda::runReportingErrors([&] { remind = !quarda::ReadNoReminder(); });
    if (remind) {
        TQuardaHiddenfrm notice(this);
        notice.exec();
    }
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        AddTrayIcon();
        hide();
    } else {
        // Without a notification area an icon could never be clicked: the program would be
        // out of reach. It goes to the task bar instead.
        minimisedInstead_ = true;
        showMinimized();
    }
    hiding_ = false;
}

void TQuardaMain::AddTrayIcon()
{
    tray_ = std::make_unique<NotificationIcon>(quarda::programIcon(), [this](unsigned m) { trayIconMessage(m); });
}

void TQuardaMain::RemoveTrayIcon() { tray_.reset(); }

void TQuardaMain::RestoreFromTray()
{
    minimisedInstead_ = false;
    show();
    // Without this, the restored window may come back behind others and unfocused.
    raise();
    RemoveTrayIcon();
}

void TQuardaMain::trayIconMessage(unsigned mouseMessage)
{
    if ((mouseMessage == kLeftButtonDoubleClick || mouseMessage == kRightButtonDown) && tray_) RestoreFromTray();
}

void TQuardaMain::AppMinimize()
{
    // Without a notification area the task bar is where a minimised program belongs already.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    HidebtnClick();
}

void TQuardaMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !created_) return;
    if (!(windowState() & Qt::WindowMinimized)) {
        minimisedInstead_ = false;
        return;
    }
    // A minimise we made ourselves (no notification area) stays a minimise.
    if (hiding_ || minimisedInstead_) return;
    QTimer::singleShot(0, this, [this] {
        if (windowState() & Qt::WindowMinimized) AppMinimize();
    });
}
