#include "support/TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace quarda::test {

namespace {

void removeTree(const std::filesystem::path& path)
{
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable so they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

// The child of a death test leaves through exit(), past the destructors of the test's own
// objects: the folders still open then are removed as the process ends. A child forked without
// a new program keeps its parent's list, and leaves the parent's folders alone.
class OpenFolders {
public:
    ~OpenFolders()
    {
        for (const auto& [path, owner] : paths_)
            if (owner == getpid()) removeTree(path);
    }
    void add(const std::filesystem::path& path)
    {
        std::lock_guard lock(mutex_);
        paths_.emplace(path, getpid());
    }
    void remove(const std::filesystem::path& path)
    {
        std::lock_guard lock(mutex_);
        paths_.erase(path);
    }

private:
    std::mutex mutex_;
    std::map<std::filesystem::path, pid_t> paths_;
};

OpenFolders& openFolders()
{
    static OpenFolders folders;
    return folders;
}

}  // namespace

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quarda-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    openFolders().add(path_);
}

TemporaryFolder::~TemporaryFolder()
{
    openFolders().remove(path_);
    removeTree(path_);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name))
{
    if (const char* old = std::getenv(name_.c_str())) {
        had_ = true;
        old_ = old;
    }
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
}

TemporaryHomeTest::TemporaryHomeTest()
        : homeVar_("HOME", home_.path().string()), configVar_("XDG_CONFIG_HOME", (home_.path() / ".config").string()),
          dataVar_("XDG_DATA_HOME", (home_.path() / ".local/share").string()),
          stateVar_("XDG_STATE_HOME", (home_.path() / ".local/state").string()),
          systemDirVar_("QUARDA_SYSTEM_DIR", engineDirectory())
{}

std::string engineDirectory() { return QUARDA_TEST_ENGINE_DIR; }
std::string programDirectory() { return QUARDA_TEST_BIN_DIR; }

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace quarda::test
