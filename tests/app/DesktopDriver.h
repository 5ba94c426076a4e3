#pragma once
// Running the built program on the test's desktop and acting on its windows as a person does:
// xdotool for the keyboard and mouse, wmctrl for the window manager's close.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quarda::test {

// Asks done until it answers true or milliseconds have passed; its last answer.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 10000);

// Runs a tool to its end; its standard output.
QString runTool(const QString& program, const QStringList& arguments);

// The X ids of the visible windows with exactly this title.
std::vector<unsigned long> findWindows(const QString& title);
// The first of them, or 0.
unsigned long findWindow(const QString& title);
// Waits up to milliseconds for it; 0 when it never comes.
unsigned long waitForWindow(const QString& title, int milliseconds = 20000);

// Gives the window the keyboard, then types text and presses keys (xdotool key names).
void activate(unsigned long window);
void typeText(const QString& text);
void pressKeys(const QStringList& keys);

// What the screen shows inside the window now (what a person sees there, whoever drew it).
QImage screenOf(unsigned long window);

// The built program with these arguments, on the test's display and home.
std::unique_ptr<QProcess> startProgram(const QStringList& arguments);

// True once the program has ended, waiting up to milliseconds for it.
bool ended(QProcess& program, int milliseconds);

// The clipboard keepers of this build running with entry in their environment
// ("DISPLAY=:7"): those serving the test's display or compositor.
std::vector<pid_t> keepersWith(const QByteArray& entry);

// Saves image as name.png under $QUARDA_SCREENSHOT_DIR, when that is set.
void keepScreenshot(const QImage& image, const QString& name);

}  // namespace quarda::test
