#pragma once
// The main window: the banner, the command links, and the start-up, show and end steps around
// them. Creating it runs the creation step, which may end the program.
#include <memory>

#include <QDate>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class TNetGradient;
class THyperLabel;
class NotificationIcon;

class TQuardaMain : public QWidget {
public:
    // arguments: the command line, program first. The creation step runs here.
    explicit TQuardaMain(const QStringList& arguments);
    ~TQuardaMain() override;

    TNetGradient* NetGradient2;
    QFrame* Panel2;
    QLabel* lblDate;
    QFrame* Panel3;
    THyperLabel* HyperLabel2;
    THyperLabel* Helpbtn;
    THyperLabel* aboutbtn;
    THyperLabel* Image1;  // an icon that acts on a click
    THyperLabel* Encryptbtn;
    THyperLabel* Image2;  // an icon that acts on a click
    THyperLabel* Decryptbtn;
    THyperLabel* Image7;  // an icon that acts on a click
    THyperLabel* clipCrypt;
    THyperLabel* Image8;  // an icon that acts on a click
    THyperLabel* decryptClip;
    THyperLabel* Image4;  // an icon that acts on a click
    THyperLabel* HyperLabel1;
    THyperLabel* Image3;  // an icon that acts on a click
    THyperLabel* HyperLabel3;
    THyperLabel* Image6;  // an icon that acts on a click
    THyperLabel* Exitbtn;
    THyperLabel* Image5;  // an icon that acts on a click
    THyperLabel* Hidebtn;

    void EncryptbtnClick();
    void Image1Click();
    void DecryptbtnClick();
    void Image2Click();
    void HyperLabel1Click();
    void HyperLabel3Click();
    void clipCryptClick();
    void Image7Click();
    void decryptClipClick();
    void Image8Click();
    void HyperLabel2Click();
    void HelpbtnClick();
    void aboutbtnClick();
    void HidebtnClick();
    void Image3Click();
    void ExitbtnClick();
    void Image6Click();

    // Hidden mode.
    void AddTrayIcon();
    void RemoveTrayIcon();
    void RestoreFromTray();
    void AppMinimize();
    // The icon's callback: the mouse message that happened over it.
    void trayIconMessage(unsigned mouseMessage);
    // The icon while it is in the notification area, else null.
    NotificationIcon* trayIcon() const { return tray_.get(); }
    // True after a hide that found no notification area and minimised instead.
    bool minimisedForLackOfTray() const { return minimisedInstead_; }

    // Client size of the fixed outer frame, and the frame allowance it assumes.
    static constexpr int kOuterWidth = 525;
    static constexpr int kOuterHeight = 330;
    static constexpr int kClientWidth = 517;
    static constexpr int kClientHeight = 303;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void showDueNotices();
    void dispatchCommandLine();

    QStringList arguments_;
    std::unique_ptr<NotificationIcon> tray_;
    bool created_ = false;
    bool shownOnce_ = false;
    bool hiding_ = false;
    bool minimisedInstead_ = false;
};

namespace quarda {

// "dddd, mmmm d, yyyy" in the user's locale.
QString longDateText(const QDate& date);
// The help document: beside the program file, else where an installation keeps it.
QString helpFilePath();

}  // namespace quarda
