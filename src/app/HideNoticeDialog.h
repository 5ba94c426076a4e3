#pragma once
// Hidden mode: the notice shown before the program hides, and the notification-area icon the
// program is brought back from.
#include <functional>
#include <memory>

#include <QDialog>
#include <QIcon>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSystemTrayIcon;

class TQuardaHiddenfrm : public QDialog {
public:
    explicit TQuardaHiddenfrm(QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QFrame* Shape1;
    QLabel* Image2;
    QCheckBox* dontshow;
    QPushButton* BitBtn1;

    void BitBtn1Click();

    // Label3 where the desktop has no notification area.
    static const char kNoTrayText[];
};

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

inline constexpr char kTrayTip[] = "Double-Click to open Bastio";

// The icon the program shows in the notification area: the application's, or a stock one when
// the application has none.
QIcon programIcon();
