#include "cli/PasswordInput.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileDescriptor.h"

namespace quarda::cli {

namespace {

void dropLineEnd(std::string& text)
{
    if (!text.empty() && text.back() == '\r') text.pop_back();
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

void readPasswordLine(std::istream& in, SecretString& password)
{
    std::string& text = password.str();
    secureWipe(text);
    std::getline(in, text);
    dropLineEnd(text);
}

void readSecretText(std::istream& in, SecretString& text)
{
    std::string& out = text.str();
    secureWipe(out);
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        const auto n = static_cast<std::size_t>(in.gcount());
        if (out.size() + n > out.capacity()) {
            std::string larger;
            larger.reserve(std::max(2 * out.capacity(), out.size() + n));
            larger.assign(out);
            secureWipe(out);
            out.swap(larger);
        }
        out.append(block, n);
    }
    secureWipe(block, sizeof block);
}

bool askPasswordOnTerminal(std::string_view prompt, SecretString& password)
{
    Terminal terminal;
    if (terminal.fd() < 0) return false;
    std::string& text = password.str();
    secureWipe(text);
    text.reserve(256);  // so the entry is not spread over reallocated, unwiped buffers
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
