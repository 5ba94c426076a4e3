#pragma once
// The base folders of the freedesktop base-directory rules, the one place that reads them: the
// settings store, the desktop files, the shell's locations, the Trash and the working-file
// journal all ask here, so they agree on every folder whatever the environment holds. System
// calls and the standard library only: the engines use it too.
#include <filesystem>
#include <vector>

namespace quarda::platform::xdg {

// $HOME when set and not empty, else the home folder of the user's account, else "/".
std::filesystem::path homeFolder();
// $XDG_DATA_HOME when it is an absolute path, else <home>/.local/share. A relative value is
// invalid by the rules and is ignored, as they ask.
std::filesystem::path dataHome();
// $XDG_CONFIG_HOME when it is an absolute path, else <home>/.config.
std::filesystem::path configHome();
// $XDG_STATE_HOME when it is an absolute path, else <home>/.local/state.
std::filesystem::path stateHome();
// The absolute entries of $XDG_DATA_DIRS, in order; /usr/local/share and /usr/share when it is
// unset or empty.
std::vector<std::filesystem::path> dataDirs();

}  // namespace quarda::platform::xdg
