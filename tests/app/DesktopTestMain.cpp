// The built program on a desktop: a virtual X display with a window manager, driven by real
// input events. Skips (exit code 77) where no such desktop can be started here.
#include <iostream>

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/desktop/Fonts.h"
#include "support/VirtualDesktop.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const quarda::test::VirtualDesktop desktop;
    if (!desktop.ready()) {
        std::cout << desktop.why() << ": skipped\n";
        return 77;
    }
    for (const char* tool : {"xdotool", "wmctrl"}) {
        if (!quarda::test::onPath(tool)) {
            std::cout << tool << " is not installed: skipped\n";
            return 77;
        }
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The fonts the program finds, so a window drawn here looks as the program's does.
    quarda::platform::desktop::addFontsFolderToSystemFonts();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
