#pragma once
// The notification-area icon the hidden program is brought back from, and the program's icon.
#include <functional>
#include <memory>

#include <QIcon>

class QSystemTrayIcon;

// The mouse messages of the icon's callback that the main window acts on.
inline constexpr unsigned kTrayCallbackMessage = 0x0400 + 100;
inline constexpr unsigned kLeftButtonDown = 0x0201;
inline constexpr unsigned kLeftButtonDoubleClick = 0x0203;
inline constexpr unsigned kRightButtonDown = 0x0204;

// One icon in the notification area, present while the object lives. Mouse activity over it
// arrives as the mouse message it stands for.
class NotificationIcon {
public:
    NotificationIcon(const QIcon& icon, std::function<void(unsigned)> mouseMessage);
    ~NotificationIcon();
    NotificationIcon(const NotificationIcon&) = delete;
    NotificationIcon& operator=(const NotificationIcon&) = delete;

    QSystemTrayIcon* icon() const { return icon_.get(); }

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

// The tip as people know it, though it names another program: a fixed text, not a slip here.
inline constexpr char kTrayTip[] = "Double-Click to open Bastio";

namespace quarda {

// The icon the program shows in the notification area: the application's, or a stock one when
// the application has none.
QIcon programIcon();

}  // namespace quarda
