#pragma once
// A virtual X display for the tests that need real windows and real input: Xvfb, started on a
// free display of its own choosing, with an optional window manager; both stopped on the way
// out (only the processes started here).
#include <string>
#include <sys/types.h>

namespace quarda::test {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when Xvfb could not start.
    const std::string& name() const { return display_; }
    // Starts openbox on the display; false when it cannot run.
    bool startWindowManager();

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
};

bool onPath(const char* program);

}  // namespace quarda::test
