#include "cli/PasswordInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileDescriptor.h"
#include "platform/UiText.h"

namespace quarda::cli {

namespace {

void dropLineEnd(SecretString& text)
{
    if (!text.empty() && text.view().back() == '\r') text.pop_back();
}

// A signal that arrives while echo is off must not leave the user's terminal without echo; the
// handler can only reach the saved settings through these.
volatile sig_atomic_t gTerminalFd = -1;
struct termios gSavedTerminal;

extern "C" void restoreEchoAndRaise(int signal)
{
    if (gTerminalFd >= 0) ::tcsetattr(gTerminalFd, TCSAFLUSH, &gSavedTerminal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

class Terminal {
public:
    Terminal() : fd_(::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY)) {}
    ~Terminal()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Echo off for its lifetime; the line end the user types is still shown (ECHONL).
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd)
    {
        if (::tcgetattr(fd_, &saved_) != 0) return;
        gSavedTerminal = saved_;
        gTerminalFd = fd_;
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP})
            previous_[index(s)] = ::signal(s, restoreEchoAndRaise);
        struct termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd_, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (gTerminalFd < 0) return;
        ::tcsetattr(fd_, TCSANOW, &saved_);
        gTerminalFd = -1;
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) ::signal(s, previous_[index(s)]);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    static int index(int signal)
    {
        switch (signal) {
        case SIGINT: return 0;
        case SIGTERM: return 1;
        case SIGHUP: return 2;
        case SIGQUIT: return 3;
        default: return 4;
        }
    }
    int fd_;
    struct termios saved_ {};
    sighandler_t previous_[5] = {};
};

}  // namespace

bool readPasswordLine(int fd, SecretString& password)
{
    password.clear();
    // One byte at a time: what follows the line end is the caller's, not the password's.
    for (;;) {
        char* next = password.room(1);
        const ssize_t n = ::read(fd, next, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0 || *next == '\n') break;
        password.commit(1);
    }
    dropLineEnd(password);
    return true;
}

std::string readPasswordFile(const std::string& path, SecretString& password)
{
    const platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) return path + ": " + std::strerror(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return path + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return platform::filled(Ui::tr("%1: is a folder, not a file with the password"), {path});
    // A password that others may read is no secret; refuse it before reading it, as ssh does
    // with a key.
    if ((st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return platform::filled(
            Ui::tr("%1: others may read this file (mode %2); make it readable by you alone (chmod 600)"), {path, mode});
    }
    if (!readPasswordLine(file.get(), password)) return path + ": " + std::strerror(errno);
    return {};
}

bool readSecretText(int fd, SecretString& text, std::size_t limit)
{
    text.clear();
    constexpr std::size_t kBlock = 1 << 16;
    while (text.size() <= limit) {
        const std::size_t wanted = std::min(kBlock, limit + 1 - text.size());
        const ssize_t n = ::read(fd, text.room(wanted), wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        text.commit(static_cast<std::size_t>(n));
    }
    text.shrinkToFit();  // what grew while it was read, beyond the text, is locked memory too
    return true;
}

bool askPasswordOnTerminal(std::string_view prompt, SecretString& password)
{
    Terminal terminal;
    if (terminal.fd() < 0) return false;
    SecretString& text = password;
    text.clear();
    {
        // Echo goes off before the prompt shows, so nothing typed at the prompt is echoed.
        const EchoOff echoOff(terminal.fd());
        platform::writeAll(terminal.fd(), prompt);
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(terminal.fd(), &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n') break;
            text.push_back(c);
        }
        secureWipe(&c, sizeof c);
    }
    dropLineEnd(text);
    return true;
}

}  // namespace quarda::cli
