#include "app/NotificationIcon.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

QIcon quarda::programIcon()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = QIcon(QStringLiteral(":/icons/app.svg"));
    if (icon.isNull() || (icon.availableSizes().isEmpty() && icon.pixmap(16, 16).isNull()))
        icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon;
}

NotificationIcon::NotificationIcon(const QIcon& icon, std::function<void(unsigned)> mouseMessage)
        : icon_(std::make_unique<QSystemTrayIcon>(icon))
{
    icon_->setObjectName("TrayIcon");
    icon_->setToolTip(QString::fromLatin1(kTrayTip));
    // Queued: the handler may destroy the icon, which must not happen inside its own signal.
    QObject::connect(
        icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
        [mouseMessage](QSystemTrayIcon::ActivationReason reason) {
            switch (reason) {
            case QSystemTrayIcon::DoubleClick: mouseMessage(kLeftButtonDoubleClick); break;
            case QSystemTrayIcon::Context: mouseMessage(kRightButtonDown); break;
            case QSystemTrayIcon::Trigger: mouseMessage(kLeftButtonDown); break;
            default: break;
            }
        },
        Qt::QueuedConnection);
    icon_->show();
}

NotificationIcon::~NotificationIcon() { icon_->hide(); }
