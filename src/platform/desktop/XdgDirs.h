#pragma once
// The per-user base folders of the freedesktop base-directory rules.
#include <filesystem>

namespace quarda::platform::desktop {

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::filesystem::path dataHome();
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::filesystem::path configHome();

}  // namespace quarda::platform::desktop
