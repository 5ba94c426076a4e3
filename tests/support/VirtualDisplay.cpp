#include "support/VirtualDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace quarda::test {
namespace {

pid_t spawn(std::vector<std::string> args, int closeInChild = -1, char** env = environ)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

bool onPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        rest.erase(0, colon + 1);
    }
    return false;
}

VirtualDisplay::VirtualDisplay()
{
    if (!onPath("Xvfb")) return;
    // Other programs start displays on this machine too: a display taken between Xvfb's look
    // and its start makes it give up, and it is started again.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) {
        stop(server_);
        server_ = -1;
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                         "tcp"},
                        fds[0]);
        close(fds[1]);
        // The number comes once the display takes connections, ended by a line feed; a short
        // read would take only a part of it.
        std::string number;
        char c = 0;
        while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
}

bool VirtualDisplay::startWindowManager()
{
    if (display_.empty() || !onPath("openbox")) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display_);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    windowManager_ = spawn({"openbox", "--sm-disable"}, -1, envp.data());
    return windowManager_ > 0;
}

VirtualDisplay::~VirtualDisplay()
{
    stop(windowManager_);
    stop(server_);
}

}  // namespace quarda::test
