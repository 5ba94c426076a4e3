#pragma once
// A desktop for end-to-end tests: a virtual X display with a window manager on it, as a person
// always has one (it places windows, enforces their sizes and sends the close request).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarda::test {

// A helper program, ended (SIGTERM, then waited for) when the object goes; only this one
// process is ever signalled.
class ChildProcess {
public:
    // passFd, when given, is the child's descriptor 3.
    explicit ChildProcess(const std::vector<std::string>& argv, int passFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool running();

private:
    int pid_ = -1;
    bool ended_ = false;
};

// Xvfb (1024x768) on a display it picks itself, and openbox on it, running (it answers as the
// window manager) before the constructor returns, or before startWindowManager() does for a
// desktop whose manager comes later. DISPLAY is set for this process while the object lives.
// Where Xvfb, openbox or wmctrl is missing or does not come up, ready() is false and why()
// says which.
class VirtualDesktop {
public:
    enum class Manager { Started, Later };
    explicit VirtualDesktop(Manager manager = Manager::Started);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    bool ready() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // ":N", or empty when Xvfb did not start.
    const std::string& display() const { return display_; }
    // Starts openbox on a desktop made with Manager::Later; false (why() says why) when it does
    // not come up.
    bool startWindowManager();

private:
    bool startServer();
    bool serverAnswers() const;
    static bool managerAnswers();

    std::string why_;
    std::string display_;
    std::optional<std::string> displayBefore_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> manager_;  // declared last, so it ends first
};

}  // namespace quarda::test
