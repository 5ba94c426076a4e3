#pragma once
// The desktop's applications for a file type, from the freedesktop MIME cache of each data
// folder, and starting one on files without a shell between (each path one argument).
#include <string>
#include <vector>

namespace quarda::platform {

struct DesktopApplication {
    std::string id;  // the desktop file's name
    std::string name;  // Name=
    std::string exec;  // Exec=
};

std::vector<DesktopApplication> applicationsFor(const std::string& mimeType);
// The program and its arguments for Exec= with the files put in for the field codes.
std::vector<std::string> commandLineFor(const std::string& exec, const std::vector<std::string>& paths);
bool launchApplication(const DesktopApplication& app, const std::vector<std::string>& paths);

}  // namespace quarda::platform
