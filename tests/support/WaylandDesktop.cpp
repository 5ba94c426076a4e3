#include "support/WaylandDesktop.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <unistd.h>

#include <wayland-client.h>

#include "support/Processes.h"

namespace quarda::test {

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
constexpr uid_t kNobody = 65534;

template <class Done>
bool waitFor(Done done)
{
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

WaylandDesktop::WaylandDesktop(Compositor compositor)
        : runtimeVariable_(std::make_unique<ScopedEnvironment>("XDG_RUNTIME_DIR", runtime_.path().string()))
{
    const bool started = compositor == Compositor::NestedWeston ? startWeston() : startSway();
    if (!started) {
        compositor_.reset();
        return;
    }
    displayVariable_ = std::make_unique<ScopedEnvironment>("WAYLAND_DISPLAY", socket_);
}

WaylandDesktop::~WaylandDesktop()
{
    displayVariable_.reset();
    compositor_.reset();
}

bool WaylandDesktop::answers() const
{
    wl_display* display = wl_display_connect((runtime_.path() / socket_).c_str());
    if (display == nullptr) return false;
    const bool ok = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return ok;
}

bool WaylandDesktop::startWeston()
{
    for (const char* tool : {"weston", "Xwayland"}) {
        if (!haveProgram(tool)) {
            why_ = std::string(tool) + " is not installed";
            return false;
        }
    }
    if (std::getenv("DISPLAY") == nullptr) {
        why_ = "no X display to nest Weston in";
        return false;
    }
    socket_ = "quarda-weston";
    const std::filesystem::path log = runtime_.path() / "weston.log";
    compositor_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"env", "-u", "WAYLAND_DISPLAY", "weston", "--backend=x11-backend.so", "--use-pixman",
                                 "--width=1000", "--height=700", "--socket=" + socket_, "--xwayland", "--no-config",
                                 "--idle-time=0", "--log=" + log.string()});
    // Xwayland's display is known once Weston has made its sockets.
    const std::regex listening(R"(xserver listening on display (:[0-9]+))");
    const bool up = waitFor([&] {
        if (!compositor_->running()) return true;
        std::ifstream in(log);
        std::string line;
        std::smatch found;
        while (std::getline(in, line)) {
            if (std::regex_search(line, found, listening)) xwayland_ = found[1];
        }
        return !xwayland_.empty() && answers();
    });
    if (!up || !compositor_->running()) {
        why_ = "Weston did not come up";
        return false;
    }
    // Weston starts Xwayland for its first X client; a session has it running already.
    const std::string probe = "xdpyinfo -display " + xwayland_ + " >/dev/null 2>&1";
    if (!waitFor([&] { return std::system(probe.c_str()) == 0; })) {
        why_ = "Xwayland did not come up";
        return false;
    }
    return true;
}

bool WaylandDesktop::startSway()
{
    for (const char* tool : {"sway", "setpriv"}) {
        if (!haveProgram(tool)) {
            why_ = std::string(tool) + " is not installed";
            return false;
        }
    }
    const std::filesystem::path config = runtime_.path() / "sway.conf";
    std::ofstream(config) << "xwayland disable\n";
    if (geteuid() == 0 &&
        (chown(runtime_.path().c_str(), kNobody, kNobody) != 0 || chown(config.c_str(), kNobody, kNobody) != 0)) {
        why_ = "cannot hand the runtime folder to nobody";
        return false;
    }
    std::vector<std::string> command{"env",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "DISPLAY",
                                     "WLR_BACKENDS=headless",
                                     "WLR_LIBINPUT_NO_DEVICES=1",
                                     "WLR_RENDERER=pixman"};
    if (geteuid() == 0) {
        for (const char* part : {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"})
            command.emplace_back(part);
    }
    for (const std::string& part : {std::string("sway"), std::string("-c"), config.string()}) command.push_back(part);
    compositor_ = std::make_unique<ChildProcess>(command);
    const bool up = waitFor([&] {
        if (!compositor_->running()) return true;
        for (const auto& entry : std::filesystem::directory_iterator(runtime_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("wayland-") && entry.is_socket()) socket_ = name;
        }
        return !socket_.empty() && answers();
    });
    if (!up || !compositor_->running()) {
        why_ = "Sway did not come up";
        return false;
    }
    return true;
}

}  // namespace quarda::test
