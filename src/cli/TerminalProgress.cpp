#include "cli/TerminalProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/Interruption.h"
#include "platform/TerminalDialogs.h"
#include "platform/UiText.h"

namespace quarda::cli {

namespace {

using namespace std::chrono_literals;
constexpr auto kQuietStart = 500ms;  // a file done sooner shows no line
constexpr auto kRedraw = 200ms;
constexpr std::size_t kBarWidth = 20;

std::size_t terminalWidth()
{
    struct winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) return size.ws_col;
    return 80;
}

void writeError(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string rate(double bytesPerSecond)
{
    char text[32];
    const double mib = bytesPerSecond / (1024.0 * 1024.0);
    std::snprintf(text, sizeof text, mib >= 10 ? "%.0f MiB/s" : "%.1f MiB/s", mib);
    return text;
}

std::string timeLeft(double seconds)
{
    const auto whole = static_cast<long long>(seconds + 0.5);
    char time[32];
    if (whole >= 3600)
        std::snprintf(time, sizeof time, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else std::snprintf(time, sizeof time, "%lld:%02lld", whole / 60, whole % 60);
    return platform::filled(Ui::tr("%1 left"), {time});
}

}  // namespace

std::string progressLine(const std::string& name, std::uint64_t done, std::uint64_t total, double bytesPerSecond,
                         std::size_t width)
{
    const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const auto filled = static_cast<std::size_t>(fraction * kBarWidth);
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
    std::string tail = "  [" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + percent;
    if (bytesPerSecond > 0) {
        tail += "  " + rate(bytesPerSecond);
        tail += "  " + timeLeft(static_cast<double>(total - done) / bytesPerSecond);
    }
    // The name gives way first, keeping its end (where the file's own name is).
    std::string shown = platform::terminalSafe(name, false);
    const std::size_t room = width > tail.size() + 1 ? width - tail.size() - 1 : 0;
    if (shown.size() > room) shown = room > 3 ? "..." + shown.substr(shown.size() - (room - 3)) : "";
    return shown + tail;
}

TerminalProgress::TerminalProgress(bool shown) : terminal_(shown && ::isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() { end(); }

void TerminalProgress::begin(const std::string& name)
{
    if (walkFiles_ > 0) {
        walkDone_ += fileTotal_;
        fileTotal_ = 0;
        ++walkIndex_;
        name_ = platform::filled(Ui::tr("%1/%2 files"), {std::to_string(walkIndex_), std::to_string(walkFiles_)});
        return;
    }
    end();
    name_ = name;
    started_ = false;
    begun_ = Clock::now();
}

void TerminalProgress::end()
{
    if (walkFiles_ > 0 && walkIndex_ < walkFiles_) return;
    if (shown_) writeError("\r\033[K");
    shown_ = false;
}

void TerminalProgress::clear()
{
    if (shown_) writeError("\r\033[K");
    shown_ = false;
}

void TerminalProgress::beginWalk(std::size_t files, std::uint64_t bytes)
{
    end();
    walkFiles_ = files;
    walkIndex_ = 0;
    walkBytes_ = bytes;
    walkDone_ = 0;
    fileTotal_ = 0;
    started_ = false;
    begun_ = Clock::now();
}

bool TerminalProgress::advance(std::uint64_t done, std::uint64_t total)
{
    if (interrupted()) return false;
    if (!terminal_) return true;
    if (walkFiles_ > 0) {
        // One line for the walk: this file's bytes on top of those of the files before it.
        fileTotal_ = total;
        const std::uint64_t walkDone = walkDone_ + std::min(done, total);
        done = walkDone;
        total = std::max(walkBytes_, walkDone + 1);
    }
    const auto now = Clock::now();
    // The end is not drawn: the line goes, and what the operation prints next starts clean.
    if (done >= total) {
        end();
        return true;
    }
    if (!started_) {
        // Speed is measured from the first report: the key derivation before it is no writing.
        started_ = true;
        firstReport_ = now;
        firstDone_ = done;
    }
    if (now - begun_ < kQuietStart || (shown_ && now - lastDrawn_ < kRedraw && done < total)) return true;
    draw(done, total, now);
    return true;
}

void TerminalProgress::draw(std::uint64_t done, std::uint64_t total, Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - firstReport_).count();
    const double speed = seconds > 0.05 && done > firstDone_ ? static_cast<double>(done - firstDone_) / seconds : 0;
    writeError("\r" + progressLine(name_, done, total, speed, terminalWidth()) + "\033[K");
    shown_ = true;
    lastDrawn_ = now;
}

}  // namespace quarda::cli
