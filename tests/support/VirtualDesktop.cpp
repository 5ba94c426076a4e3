#include "support/VirtualDesktop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Processes.h"

namespace quarda::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, int passFd)
{
    // Everything the child needs is made before the fork: after it only exec-safe calls.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        if (passFd >= 0) {
            if (passFd != 3) dup2(passFd, 3);
            else fcntl(3, F_SETFD, 0);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (pid_ <= 0 || ended_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool ChildProcess::running()
{
    if (pid_ <= 0 || ended_) return false;
    ended_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
    return !ended_;
}

namespace {

constexpr int kServerAttempts = 5;

// Held while a server starts; closing the descriptor lets the next test process go on.
class StartLock {
public:
    StartLock()
            : fd_(::open((std::filesystem::temp_directory_path() / "quarda-test-xvfb-start.lock").c_str(),
                         O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~StartLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_;
};

}  // namespace

VirtualDesktop::VirtualDesktop(Manager manager)
{
    for (const char* tool : {"Xvfb", "openbox", "wmctrl"}) {
        if (!haveProgram(tool)) {
            why_ = std::string(tool) + " is not installed";
            return;
        }
    }
    // Other programs start displays on this machine too: one that takes the number Xvfb chose
    // before Xvfb binds it makes Xvfb give up, and it is started again.
    // Two servers that start together can also both be told the same free number; the one that
    // loses ends after it has written it, so a display counts only once it answers, and the
    // suites' own servers start one at a time (a lock every test process shares).
    {
        const StartLock oneAtATime;
        for (int attempt = 0; attempt < kServerAttempts && display_.empty(); ++attempt) {
            if (!startServer()) return;
            if (!display_.empty() && !serverAnswers()) display_.clear();
        }
    }
    if (display_.empty()) {
        why_ = "Xvfb did not start";
        return;
    }
    if (const char* before = std::getenv("DISPLAY")) displayBefore_ = before;
    setenv("DISPLAY", display_.c_str(), 1);
    if (manager == Manager::Started) startWindowManager();
}

bool VirtualDesktop::startWindowManager()
{
    if (display_.empty() || manager_) return false;
    // Started is not running: a window mapped before openbox manages the screen is never
    // decorated, placed or sent the close request. A loaded machine can take seconds, and an
    // openbox that could not connect yet is started again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        manager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
        for (int i = 0; i < 800 && manager_->running(); ++i) {
            if (managerAnswers()) {
                why_.clear();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (manager_->running()) break;
        why_ = "openbox ended on start";
        manager_.reset();
    }
    if (manager_) {
        manager_.reset();
        why_ = "openbox did not come up";
    }
    return false;
}

VirtualDesktop::~VirtualDesktop()
{
    manager_.reset();
    server_.reset();
    if (display_.empty()) return;
    if (displayBefore_) setenv("DISPLAY", displayBefore_->c_str(), 1);
    else unsetenv("DISPLAY");
}

bool VirtualDesktop::startServer()
{
    server_.reset();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why_ = "no pipe for Xvfb";
        return false;
    }
    server_ = std::make_unique<ChildProcess>(
        // -noreset: by default the server resets when its last client leaves, and a client that
        // connects during the reset (openbox straight after the check below) is turned away.
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                 "-noreset"},
        fds[1]);
    close(fds[1]);
    // The number comes once the display takes connections, ended by a line feed; an end of
    // file before it is a server that gave up.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
    return true;
}

bool VirtualDesktop::serverAnswers() const
{
    if (!server_->running()) return false;
    const std::string command = "xdpyinfo -display " + display_ + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && server_->running();
}

bool VirtualDesktop::managerAnswers()
{
    const std::string command = "wmctrl -m 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return false;
    std::string text;
    char buffer[256];
    while (const size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    pclose(out);
    return text.find("Name: Openbox") != std::string::npos;
}

}  // namespace quarda::test
