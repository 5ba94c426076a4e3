#pragma once
// A fresh user for a benchmark: a new folder in the scratch place as home, its own settings, and
// none of the test hooks that would change what is measured (a cheap derivation, a slowed disk,
// a kill point).
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace quarda::bench {

inline std::optional<std::filesystem::path> freshHomeIn(const std::string& scratch, const std::string& name)
{
    std::string pattern = scratch + "/" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    const std::filesystem::path home = pattern;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    for (const char* hook :
         {"QUARDA_TEST_FAST_KDF", "QUARDA_TEST_SLOW_DISK", "QUARDA_TEST_SLOW_FLUSH", "QUARDA_TEST_STOP_AT"})
        ::unsetenv(hook);
    return home;
}

}  // namespace quarda::bench
