#pragma once
// A desktop for end-to-end tests: a virtual X display with a window manager on it, as a person
// always has one (it places windows, enforces their sizes and sends the close request).
#include <memory>
#include <string>
#include <vector>

#include "support/VirtualDisplay.h"  // onPath

namespace quarda::test {

// A helper program, ended (SIGTERM, then waited for) when the object goes.
class ChildProcess {
public:
    // passFd, when given, is the child's descriptor 3.
    explicit ChildProcess(const std::vector<std::string>& argv, int passFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool running() const;

private:
    int pid_ = -1;
};

// Xvfb on a display it picks itself, and openbox on it. DISPLAY is set for this process while
// the object lives. Where Xvfb or openbox is missing or does not come up, ready() is false and
// why() says which.
class VirtualDesktop {
public:
    VirtualDesktop(int width = 1024, int height = 768);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    bool ready() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    const std::string& display() const { return display_; }

private:
    std::string why_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> manager_;  // declared last, so it ends first
};


}  // namespace quarda::test
