#include "engines/AtomicReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "engines/CipherError.h"
#include "platform/TestHooks.h"
#include "platform/WorkingFiles.h"

namespace quarda::cipher {

namespace {

constexpr char kTag[] = ".quarda-tmp-";
constexpr std::size_t kMaxNameInTemporary = 180;  // keeps the temporary's name within NAME_MAX

std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// After the rename the new contents are in place; a failure to flush the folder cannot undo
// that, so it is not reported as a failure of the operation.
void flushFolder(const std::string& folder)
{
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::string temporaryPrefix(const std::string& name) { return "." + name.substr(0, kMaxNameInTemporary) + kTag; }

void removeStaleTemporaries(const std::string& folder, const std::string& name)
{
    const std::string prefix = temporaryPrefix(name);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string entryName = entry->d_name;
        if (entryName.rfind(prefix, 0) != 0) continue;
        const auto working = platform::parseWorkingName(entryName);
        if (!working || working->pid <= 0) continue;
        if (::kill(static_cast<pid_t>(working->pid), 0) == 0 || errno != ESRCH) continue;  // still running
        ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

bool goesAwayWithReplacement(const std::string& path, const struct stat& st)
{
    if (st.st_nlink == 1) return true;
    // The parsed kind views the name, so the name must outlive it.
    const std::string name = splitPath(path).second;
    const auto working = platform::parseWorkingName(name);
    return st.st_nlink == 2 && working && working->pid == ::getpid() && working->originalGoes();
}

std::string resolveTarget(const std::string& path)
{
    std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), std::free);
    if (!real) throwSystemError(errno, "Cannot open", path);
    return real.get();
}

namespace {

// Unnamed files need a kernel and a file system that offer them, and naming one needs /proc.
// A test build can be told to do without, as on a file system that has none.
bool unnamedFilesUsable()
{
#ifdef QUARDA_TEST_HOOKS
    if (std::getenv("QUARDA_TEST_NO_UNNAMED_FILES")) return false;
#endif
    return ::access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

AtomicReplacement::AtomicReplacement(std::string target, platform::FileMetadata original)
        : target_(std::move(target)), original_(std::move(original))
{
    auto [folder, name] = splitPath(target_);
    folder_ = folder;
    name_ = name;
    removeStaleTemporaries(folder_, name);
    if (unnamedFilesUsable()) {
        fd_ = UniqueFd(::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        unnamed_ = fd_.get() >= 0;
    }
    if (!unnamed_) {
        std::string pattern = folder_ + "/" + temporaryPrefix(name) + std::to_string(::getpid()) + "-XXXXXX";
        fd_ = UniqueFd(::mkostemp(pattern.data(), O_CLOEXEC));
        if (fd_.get() < 0) throwSystemError(errno, "Cannot write the new version of", target_);
        temporary_ = pattern;
    }
}

AtomicReplacement::~AtomicReplacement()
{
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicReplacement::flush()
{
    if (flushed_) return;
    original_.applyTo(fd_.get());
    if (::fsync(fd_.get()) != 0) throwSystemError(errno, "Cannot write", target_);
    flushed_ = true;
}

// An unnamed file gets its name through /proc; linkat never replaces, so the name is a working
// name of ours, renamed over the target straight after.
void AtomicReplacement::nameUnnamedFile()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    const std::string stem = folder_ + "/" + temporaryPrefix(name_) + std::to_string(::getpid()) + "-";
    for (unsigned n = 0;; ++n) {
        const std::string candidate = stem + std::to_string(n);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = candidate;
            return;
        }
        if (errno != EEXIST || n > 1000) throwSystemError(errno, "Cannot replace", target_);
    }
}

void AtomicReplacement::commit()
{
    flush();
    if (unnamed_) nameUnnamedFile();
    platform::testStopPoint("engine-named");
    if (::close(fd_.release()) != 0) throwSystemError(errno, "Cannot write", target_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throwSystemError(errno, "Cannot replace", target_);
    committed_ = true;
    flushFolder(folder_);
}

}  // namespace quarda::cipher
