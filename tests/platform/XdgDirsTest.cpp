// The base folders whatever the environment holds: relative values are ignored, as the rules
// ask, and an unset or empty HOME falls back to the account's home folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/XdgDirs.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

namespace xdg = platform::xdg;

// Sets or removes a variable for the lifetime of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string accountHome() { return ::getpwuid(::getuid())->pw_dir; }

TEST(XdgDirs, RelativeValuesAreIgnoredAndAMissingHomeFallsBackToTheAccount)
{
    struct Case {
        const char* what;
        std::optional<std::string> home, dataHome, configHome;
        std::string data, config;
    };
    const std::string account = accountHome();
    const Case cases[] = {
        {"both set", "/home/ann", "/srv/data", "/srv/config", "/srv/data", "/srv/config"},
        {"neither set", "/home/ann", std::nullopt, std::nullopt, "/home/ann/.local/share", "/home/ann/.config"},
        {"empty values", "/home/ann", "", "", "/home/ann/.local/share", "/home/ann/.config"},
        {"relative values", "/home/ann", "data", "./config", "/home/ann/.local/share", "/home/ann/.config"},
        {"no HOME", std::nullopt, std::nullopt, "rel", account + "/.local/share", account + "/.config"},
        {"empty HOME", "", std::nullopt, std::nullopt, account + "/.local/share", account + "/.config"},
    };
    for (const Case& c : cases) {
        const ScopedVariable home("HOME", c.home);
        const ScopedVariable data("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(xdg::dataHome().string(), c.data) << c.what;
        EXPECT_EQ(xdg::configHome().string(), c.config) << c.what;
    }
}

TEST(XdgDirs, DataDirsKeepOnlyAbsoluteEntriesInOrder)
{
    struct Case {
        std::optional<std::string> value;
        std::vector<std::string> dirs;
    };
    const Case cases[] = {
        {std::nullopt, {"/usr/local/share", "/usr/share"}},
        {"", {"/usr/local/share", "/usr/share"}},
        {"/opt/share:relative::/usr/share", {"/opt/share", "/usr/share"}},
    };
    for (const Case& c : cases) {
        const ScopedVariable dirs("XDG_DATA_DIRS", c.value);
        std::vector<std::string> got;
        for (const auto& d : xdg::dataDirs()) got.push_back(d.string());
        EXPECT_EQ(got, c.dirs) << c.value.value_or("<unset>");
    }
}

}  // namespace
}  // namespace quarda::test
