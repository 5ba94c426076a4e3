// Hiding without a notification area (the offscreen display has none), and the notice before
// a hide. The icon itself is tested on a real notification area in TrayTest.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/HideNoticeDialog.h"
#include "app/NotificationIcon.h"
#include "core/Settings.h"
#include "platform/ScriptedDialogs.h"

namespace quarda::test {
namespace {

using platform::ScopedDialogs;
using platform::ScriptedDialogs;

class HiddenModeTest : public TemporaryHomeTest {
protected:
    HiddenModeTest() { main.show(); }
    EngineFolder engines{false, false};
    ScriptedDialogs dialogs;
    ScopedDialogs installed{dialogs};
    TQuardaMain main{QStringList{"pelora-quarda"}};
};

TEST_F(HiddenModeTest, NoticeComesUntilTheUserTicksNeverShowThis)
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this display has a tray";
    // Each step: how the person leaves the notice; whether it came; NoReminder afterwards.
    enum class Leave { Ok, OkTicked, CloseButton };
    struct Step {
        Leave leave;
        bool shown;
        const char* noReminder;
    };
    const Step steps[] = {
        {Leave::CloseButton, true, "<absent>"},
        {Leave::Ok, true, "<absent>"},
        {Leave::OkTicked, true, "1"},
        {Leave::Ok, false, "1"},
    };
    for (const Step& s : steps) {
        int notices = 0;
        ModalWatcher watcher([&](QWidget* w) {
            ASSERT_EQ(w->objectName(), "QuardaHiddenfrm");
            ++notices;
            if (s.leave == Leave::CloseButton) {
                w->close();
                return;
            }
            if (s.leave == Leave::OkTicked) w->findChild<QCheckBox*>("dontshow")->setChecked(true);
            clickChild(w, "BitBtn1");
        });
        main.HidebtnClick();
        EXPECT_EQ(notices, s.shown ? 1 : 0);
        EXPECT_EQ(currentUserValue("Lumenforge\\Quarda", "NoReminder"), s.noReminder);
        EXPECT_EQ(currentUserValue("Software\\Lumenforge\\Quarda", "NoReminder"), "<absent>");
        // No notification area: the window goes to the task bar, never out of reach.
        EXPECT_TRUE(main.isMinimized());
        EXPECT_TRUE(main.minimisedForLackOfTray());
        EXPECT_EQ(main.trayIcon(), nullptr);
        main.showNormal();
        QApplication::processEvents();
    }
}

TEST_F(HiddenModeTest, MinimisingWithoutATrayStaysOnTheTaskBar)
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this display has a tray";
    int notices = 0;
    ModalWatcher watcher([&](QWidget* w) {
        ++notices;
        w->close();
    });
    for (int round = 0; round < 2; ++round) {
        main.showMinimized();
        // The minimise handler runs from the loop, after the state change is complete.
        for (int i = 0; i < 50; ++i) QApplication::processEvents();
        EXPECT_TRUE(main.isMinimized());
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(main.trayIcon(), nullptr);
        main.showNormal();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
    EXPECT_EQ(notices, 0) << "no notice about a tray icon that cannot be";
}

TEST_F(HiddenModeTest, MouseMessagesWithoutAnIconChangeNothing)
{
    for (unsigned message : {kLeftButtonDown, kLeftButtonDoubleClick, kRightButtonDown}) {
        main.trayIconMessage(message);
        EXPECT_TRUE(main.isVisible());
    }
}

TEST_F(HiddenModeTest, NoticeCaptionSizeAndTexts)
{
    TQuardaHiddenfrm notice(&main);
    EXPECT_EQ(notice.windowTitle(), "About to Hide Pelora.Quarda");
    EXPECT_EQ(notice.width(), 292);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_EQ(notice.height(), 291);
    }
    EXPECT_FALSE(notice.dontshow->isChecked());
    EXPECT_EQ(notice.dontshow->text(), "&Never show this.");
    EXPECT_EQ(notice.Label1->text(), "Pelora.Quarda is about to be hidden.");
    EXPECT_TRUE(notice.Label2->text().contains("merly hide it"));
    EXPECT_EQ(notice.Shape1->size(), QSize(1, 30));
    EXPECT_EQ(notice.Image2->size(), QSize(122, 28));
    // This display has no notification area: the notice says the program is minimized, of no
    // task bar, and ends under that text, with no room left for the missing picture.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_EQ(notice.Label3->text(), TQuardaHiddenfrm::kNoTrayText);
        EXPECT_TRUE(notice.Label3->text().contains("minimized"));
        EXPECT_FALSE(notice.Label3->text().contains("task bar"));
        EXPECT_FALSE(notice.Image2->isVisibleTo(&notice));
        EXPECT_FALSE(notice.Label4->isVisibleTo(&notice));
        notice.show();
        settle();
        const QRect text = notice.Label3->geometry();
        EXPECT_GE(text.height(), notice.Label3->heightForWidth(text.width())) << "the text is cut";
        for (QWidget* below : {static_cast<QWidget*>(notice.dontshow), static_cast<QWidget*>(notice.BitBtn1)}) {
            EXPECT_GT(below->y(), text.bottom());
            EXPECT_LT(below->y() - text.bottom(), 32) << "a blank area where the picture was";
            EXPECT_TRUE(notice.rect().contains(below->geometry()));
        }
        EXPECT_LT(notice.rect().bottom() - notice.BitBtn1->geometry().bottom(), 16);
    }
}

}  // namespace
}  // namespace quarda::test
