#pragma once
// Serving text as the clipboard of a Wayland compositor that offers a data-control protocol
// (ext-data-control-v1, else wlr-data-control-unstable-v1): the one way a program without a
// window may own, and clear, the clipboard there.
#include <chrono>
#include <functional>
#include <string_view>

namespace quarda::platform {

enum class DataControlOutcome {
    Unavailable,  // no Wayland display, or it offers neither protocol: nothing was changed
    Replaced,  // served until another program took the clipboard
    TimeUp,  // served until the time was up; secret text was then taken off
    Failed,  // the compositor refused the selection or went away
};

// Puts text on the clipboard and serves it until another program takes the clipboard or until
// the deadline. ready is called once the clipboard is ours. Secret text carries the mark
// clipboard managers honour, and is taken off the clipboard at the deadline.
DataControlOutcome serveWithDataControl(std::string_view text, bool secret,
                                        std::chrono::steady_clock::time_point deadline,
                                        const std::function<void()>& ready);

}  // namespace quarda::platform
