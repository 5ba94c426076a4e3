#include "support/VirtualDesktop.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace quarda::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, int passFd)
{
    pid_ = fork();
    if (pid_ == 0) {
        if (passFd >= 0 && passFd != 3)
            dup2(passFd, 3);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool ChildProcess::running() const
{
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

namespace {

// The manager has taken the display once it owns the screen's window-manager selection.
bool managerRunning()
{
    return std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0;
}

}  // namespace

VirtualDesktop::VirtualDesktop(int width, int height)
{
    for (const char* tool : {"Xvfb", "openbox", "xprop"}) {
        if (!onPath(tool)) {
            why_ = std::string(tool) + " is not installed";
            return;
        }
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten",
                                "tcp"}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    manager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
    for (int i = 0; i < 200 && !managerRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!managerRunning())
        why_ = "openbox did not come up";
}

VirtualDesktop::~VirtualDesktop() = default;

}  // namespace quarda::test
