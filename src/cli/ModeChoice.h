#pragma once
// The encryption mode for the tool: the one the encrypting windows would choose (settings and
// installed engines), or the one asked for with --mode when the windows would offer it.
#include <optional>
#include <string>

namespace quarda::cli {

struct ModeChoice {
    int mode = 128;
    std::string refusal;  // set when the requested mode is not on offer
};

// For encrypting: the requested mode only when its choice is enabled and its engine installed.
ModeChoice encryptingMode(std::optional<int> requested);

}  // namespace quarda::cli
