// A window that puts text on the clipboard through the program's own clipboard code, for the
// clipboard tests on a Wayland compositor, where the program's windows cannot be found and
// clicked from outside. Commands come on standard input, one a line:
//   plain TEXT   the next key press puts TEXT there as the viewer does (taken off after a while)
//   cipher TEXT  the next key press puts TEXT there as "Encrypt Clipboard" does
//   exit         hands the clipboard over as the program does at its end, then ends
// It answers "focused" once it has the keyboard, "set" after a key press put text there and
// "kept 1" or "kept 0" (whether a keeper serves the text now) before it ends. A compositor lets
// only a program that was just used set the clipboard, so a key press comes first.
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QRasterWindow>
#include <QSocketNotifier>

#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardGuard.h"

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class ClipboardClient : public QRasterWindow {
public:
    std::string pending;
    bool pendingPlain = false;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        if (pending.empty()) return;
        quarda::platform::QtClipboard clipboard;
        if (pendingPlain) clipboard.setShortLivedText(pending);
        else clipboard.setText(pending);
        pending.clear();
        say("set");
    }
    void focusInEvent(QFocusEvent*) override { say("focused"); }
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ClipboardClient window;
    window.setTitle("Clipboard client");
    window.resize(200, 100);
    window.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        // Lines that came together wait in the stream's buffer, where the notifier cannot see them.
        do {
            std::string line;
            if (!std::getline(std::cin, line) || line == "exit") {
                input.setEnabled(false);
                window.close();
                say(quarda::platform::ClipboardGuard::instance().keepAfterExit() ? "kept 1" : "kept 0");
                QCoreApplication::quit();
                return;
            }
            if (line.starts_with("plain ") || line.starts_with("cipher ")) {
                window.pendingPlain = line.starts_with("plain ");
                window.pending = line.substr(line.find(' ') + 1);
            }
        } while (std::cin.rdbuf()->in_avail() > 0);
    });
    return app.exec();
}
