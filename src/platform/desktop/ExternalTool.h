#pragma once
// Runs a desktop tool (update-mime-database and the like) found on PATH, without a shell.
#include <optional>
#include <string>
#include <vector>

namespace quarda::platform::desktop {

// Runs the program with the arguments, its output discarded, and waits for it. The exit status,
// or nothing when the program is not installed or did not exit normally.
std::optional<int> runTool(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace quarda::platform::desktop
