// Hide and restore on a real notification area: a virtual desktop with trayer docked on it.
// Skips (exit code 77) where the desktop or trayer is missing or no tray comes up.
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QThread>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "support/Processes.h"
#include "support/VirtualDesktop.h"
#include "app/ProgramBody.h"
#include "app/MainWindow.h"
#include "app/HideNoticeDialog.h"
#include "app/NotificationIcon.h"
#include "core/Settings.h"
#include "platform/ScriptedDialogs.h"

namespace {

constexpr int kSkipped = 77;

using quarda::test::ChildProcess;
using quarda::test::haveProgram;
using quarda::test::VirtualDesktop;

// Processes events until done() or the deadline; a wait, not a measurement.
template <class Done>
bool waitFor(Done done, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

using quarda::platform::ScopedDialogs;
using quarda::platform::ScriptedDialogs;

class TrayTest : public quarda::test::TemporaryHomeTest {
protected:
    TrayTest()
    {
        quarda::WriteNoReminder();
        main.show();
        waitFor([&] { return main.isVisible(); });
    }
    quarda::test::EngineFolder engines{false, false};
    ScriptedDialogs dialogs;
    ScopedDialogs installed{dialogs};
    TQuardaMain main{QStringList{"pelora-quarda"}};
};

TEST_F(TrayTest, HideAddsOneIconAndTheTwoMouseMessagesRestore)
{
    for (unsigned restoreBy : {kLeftButtonDoubleClick, kRightButtonDown}) {
        main.HidebtnClick();
        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(main.minimisedForLackOfTray());
        ASSERT_NE(main.trayIcon(), nullptr);
        EXPECT_TRUE(main.trayIcon()->icon()->isVisible());
        EXPECT_EQ(main.trayIcon()->icon()->toolTip(), "Double-Click to open Bastio");

        main.trayIconMessage(kLeftButtonDown);
        EXPECT_FALSE(main.isVisible()) << "a single click does nothing";
        main.trayIconMessage(restoreBy);
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(main.trayIcon(), nullptr) << "the icon is removed on restore";
        EXPECT_EQ(main.size(), QSize(TQuardaMain::kClientWidth, TQuardaMain::kClientHeight));
    }
}

TEST_F(TrayTest, TheNoticeShowsWhereTheIconWillBe)
{
    TQuardaHiddenfrm notice(&main);
    EXPECT_EQ(notice.Label3->text(), "When you need to access Quarda later on, just double click its "
                                     "icon in the system tray (next to the clock)");
    EXPECT_TRUE(notice.Image2->isVisibleTo(&notice));
    EXPECT_TRUE(notice.Label4->isVisibleTo(&notice));
}

TEST_F(TrayTest, RealClicksOnTheIcon)
{
    if (!haveProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    struct Case {
        const char* what;
        QStringList clicks;
        bool restores;
    };
    const Case cases[] = {
        {"single left click", {"click", "1"}, false},
        {"left double-click", {"click", "--repeat", "2", "--delay", "80", "1"}, true},
        {"right button", {"click", "3"}, true},
    };
    for (const Case& c : cases) {
        if (main.isVisible()) main.HidebtnClick();
        ASSERT_NE(main.trayIcon(), nullptr) << c.what;
        // A new icon is first placed by itself and then docked into the tray: wait until its
        // place stops changing.
        QRect where, before;
        int steady = 0;
        waitFor([&] {
            before = where;
            where = main.trayIcon()->icon()->geometry();
            steady = (where.isValid() && where == before) ? steady + 1 : 0;
            QThread::msleep(20);
            return steady >= 10;
        });
        ASSERT_TRUE(where.isValid()) << "the icon has no place on the tray";
        const QPoint centre = where.center();
        QProcess::execute("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y())});
        QProcess::execute("xdotool", c.clicks);
        if (c.restores) {
            EXPECT_TRUE(waitFor([&] { return main.isVisible(); })) << c.what;
            EXPECT_EQ(main.trayIcon(), nullptr) << c.what;
        } else {
            waitFor([] { return false; }, 600);  // give a wrong restore its chance to show
            EXPECT_FALSE(main.isVisible()) << c.what;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!haveProgram("trayer")) {
        std::cout << "trayer is not installed: skipped\n";
        return kSkipped;
    }
    const VirtualDesktop desktop;
    if (!desktop.ready()) {
        std::cout << desktop.why() << ": skipped\n";
        return kSkipped;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ChildProcess tray(
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "200", "--height", "24"});

    QApplication app(argc, argv);
    quarda::initialiseApplication(app);
    if (!waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) {
        std::cout << "no notification area came up: skipped\n";
        return kSkipped;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
