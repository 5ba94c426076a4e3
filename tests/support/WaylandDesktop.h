#pragma once
// A Wayland compositor for end-to-end tests, as people's desktops run one:
// - Weston, nested as a window on the test's X display (its X11 backend, so the keyboard of that
//   display is the compositor's seat: a headless Weston has no seat, and so no clipboard), with
//   Xwayland beside it as a Wayland session has; it offers no data-control protocol;
// - Sway, headless, which offers wlr-data-control. Sway refuses to run as root, so it runs as
//   the user nobody; clients of any user may connect to its socket.
// While the object lives, WAYLAND_DISPLAY and XDG_RUNTIME_DIR name it for this process. Where a
// compositor is missing or does not come up, ready() is false and why() says which.
#include <memory>
#include <string>

#include "support/TestEnvironment.h"
#include "support/VirtualDesktop.h"

namespace quarda::test {

class WaylandDesktop {
public:
    enum class Compositor { NestedWeston, HeadlessSway };
    explicit WaylandDesktop(Compositor compositor);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    bool ready() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // The socket's name, as WAYLAND_DISPLAY takes it.
    const std::string& socket() const { return socket_; }
    std::string runtimeDirectory() const { return runtime_.path().string(); }
    // Xwayland's display (":N") beside a nested Weston; empty for Sway.
    const std::string& xwaylandDisplay() const { return xwayland_; }
    // The class of Weston's window on the X display, to give it the keyboard.
    static constexpr char kWestonClass[] = "Weston Compositor";

private:
    bool answers() const;
    bool startWeston();
    bool startSway();

    std::string why_;
    TemporaryFolder runtime_;
    std::string socket_;
    std::string xwayland_;
    std::unique_ptr<ChildProcess> compositor_;
    std::unique_ptr<ScopedEnvironment> runtimeVariable_;
    std::unique_ptr<ScopedEnvironment> displayVariable_;
};

}  // namespace quarda::test
