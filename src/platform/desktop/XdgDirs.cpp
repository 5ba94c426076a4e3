#include "platform/desktop/XdgDirs.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quarda::platform::desktop {
namespace {

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// A relative value is invalid by the rules and is ignored, as the rules ask.
std::filesystem::path fromEnvironment(const char* name, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(name); value && *value == '/') return value;
    return homeFolder() / fallbackBelowHome;
}

}  // namespace

std::filesystem::path dataHome() { return fromEnvironment("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path configHome() { return fromEnvironment("XDG_CONFIG_HOME", ".config"); }

}  // namespace quarda::platform::desktop
