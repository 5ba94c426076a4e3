// Serves text on the clipboard after the program that put it there has ended, where no
// clipboard manager takes it over, until another program takes the clipboard or its time is up:
//   quarda-clipboard-keeper [--secret] [--no-x11] MILLISECONDS
// MILLISECONDS is at most, and 0 means, the keeper's limit of two minutes. Secret text is taken
// off the clipboard when its time is up. The text comes on standard input; "r" on standard
// output says the clipboard is ours.
//
// On Wayland it serves through a data-control protocol where the compositor has one: a
// windowless Wayland client can neither own nor clear the clipboard otherwise. Elsewhere it
// serves as an X client, unless told --no-x11: a program of the Wayland session hands over
// only to data control, as an X client's selection there would reach the Wayland clipboard by
// way of the compositor's own copying, which races with the program's end.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/DataControlKeeper.h"
#include "platform/TestHooks.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough to paste the cipher text of "encrypt clipboard, then exit" somewhere; short
// enough that nothing is left running for good.
constexpr std::chrono::milliseconds kLimit{120'000};

std::chrono::milliseconds limit()
{
#ifdef QUARDA_TEST_HOOKS
    // A test cannot wait two minutes to see the keeper go.
    if (const char* ms = std::getenv("QUARDA_TEST_CLIPBOARD_KEEPER_LIMIT_MS"))
        return std::chrono::milliseconds(std::atol(ms));
#endif
    return kLimit;
}

bool haveEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool announceReady()
{
    const char ready = 'r';
    const bool told = write(STDOUT_FILENO, &ready, 1) == 1;
    close(STDOUT_FILENO);
    return told;
}

// As an X client, through Qt: the X server tells an owner when another takes the selection.
int serveOnX11(int argc, char** argv, const std::string& text, bool secret, std::chrono::milliseconds lifetime)
{
    // Never Qt's Wayland form: a windowless client there can neither own nor clear the clipboard.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(quarda::platform::textData(QString::fromUtf8(text.data(), qsizetype(text.size())), secret));
    if (!clipboard->ownsClipboard()) return 1;
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
    });
    QTimer::singleShot(lifetime, &app, [clipboard, secret] {
        if (secret && clipboard->ownsClipboard()) clipboard->clear();
        QCoreApplication::quit();
    });
    // Told only now, so the program that started us ends with its text served.
    if (!announceReady()) return 1;
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    bool secret = false;
    bool x11 = true;
    int first = 1;
    for (; argc > first + 1; ++first) {
        if (std::strcmp(argv[first], "--secret") == 0) secret = true;
        else if (std::strcmp(argv[first], "--no-x11") == 0) x11 = false;
        else break;
    }
    if (argc != first + 1) {
        std::cerr << "usage: quarda-clipboard-keeper [--secret] [--no-x11] MILLISECONDS < TEXT\n";
        return 2;
    }
    const long asked = std::atol(argv[first]);
    const std::chrono::milliseconds lifetime = asked <= 0 ? limit()
                                                          : std::min(std::chrono::milliseconds(asked), limit());
    const Clock::time_point deadline = Clock::now() + lifetime;
    // A reader that goes away mid-paste must not end the keeper.
    std::signal(SIGPIPE, SIG_IGN);

    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    struct Wipe {
        std::string& text;
        ~Wipe() { std::fill(text.begin(), text.end(), '\0'); }
    } wipe{text};
    quarda::platform::testPausePoint("clipboard-keeper");

    if (haveEnvironment("WAYLAND_DISPLAY") || haveEnvironment("WAYLAND_SOCKET")) {
        bool told = true;
        using quarda::platform::DataControlOutcome;
        const DataControlOutcome outcome = quarda::platform::serveWithDataControl(text, secret, deadline,
                                                                                  [&told] { told = announceReady(); });
        if (outcome == DataControlOutcome::Failed) return 1;
        if (outcome != DataControlOutcome::Unavailable) return told ? 0 : 1;
    }
    if (x11 && haveEnvironment("DISPLAY")) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        return serveOnX11(argc, argv, text, secret, std::max(left, std::chrono::milliseconds(0)));
    }
    return 1;
}
