#include "platform/XdgDirs.h"

#include <cstdlib>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace quarda::platform::xdg {
namespace {

std::filesystem::path fromEnvironment(const char* name, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(name); value && *value == '/') return value;
    return homeFolder() / fallbackBelowHome;
}

}  // namespace

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return "/";
}

std::filesystem::path dataHome() { return fromEnvironment("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path configHome() { return fromEnvironment("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path stateHome() { return fromEnvironment("XDG_STATE_HOME", ".local/state"); }

std::vector<std::filesystem::path> dataDirs()
{
    const char* value = std::getenv("XDG_DATA_DIRS");
    std::istringstream parts(value && *value ? value : "/usr/local/share:/usr/share");
    std::vector<std::filesystem::path> dirs;
    for (std::string dir; std::getline(parts, dir, ':');) {
        if (!dir.empty() && dir.front() == '/') dirs.emplace_back(dir);
    }
    return dirs;
}

}  // namespace quarda::platform::xdg
