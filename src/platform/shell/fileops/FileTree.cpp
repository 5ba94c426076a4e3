#include "platform/shell/fileops/FileTree.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/FileMetadata.h"
#include "platform/NewFile.h"
#include "platform/Renaming.h"
#include "platform/TestHooks.h"
#include "platform/WorkingJournal.h"
#include "platform/WorkingNames.h"

namespace quarda::platform::filetree {
namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

StepResult fail(int error) { return StepResult{error, false, {}}; }
const StepResult kStopped{0, true, {}};

StepResult copyLink(const std::string& from, const std::string& to)
{
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = readlink(from.c_str(), target.data(), target.size() - 1);
    if (n < 0) return fail(errno);
    target[static_cast<std::size_t>(n)] = 0;
    // A link cannot be made without a name: it gets a working name, recorded, and is renamed.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = workingNameBeside(to, kWorkingCopy);
        WorkingRecord record = WorkingRecord::forNewFile(temp);
        if (symlink(target.data(), temp.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return fail(errno);
        }
        struct stat made {};
        if (lstat(temp.c_str(), &made) == 0) record.confirm(made);
        if (const int e = renameReplacing(temp, to)) {
            unlink(temp.c_str());
            return fail(e);
        }
        return {};
    }
    return fail(EEXIST);
}

StepResult copyFile(const std::string& from, const std::string& to, const ProgressStep& progress,
                    FileMetadata::Owner owner)
{
    FileDescriptor in(open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (in.get() < 0) return fail(errno);
    const FileMetadata original(in.get());
    // The copy has no name until it is whole (or a recorded working name where the file system
    // has no files without one), so a failure or a kill leaves nothing behind.
    NewFile out(to);
    if (out.error()) return fail(out.error());
    std::uint64_t pending = 0;
    auto report = [&](std::uint64_t n) {
        testSlowDisk(static_cast<std::size_t>(n));
        pending += n;
        if (progress && pending >= (4u << 20)) {
            const bool go = progress(pending);
            pending = 0;
            return go;
        }
        return true;
    };
    if (!copyAll(in.get(), out.fd(), report)) return errno == ECANCELED ? kStopped : fail(errno);
    if (progress && pending && !progress(pending)) return kStopped;
    testStopPoint("copy-written");
    // The data is made durable before it takes the place of an existing file, so a crash cannot
    // leave an empty file where the old one was; a new file needs no such care.
    struct stat there {};
    const bool replacing = lstat(to.c_str(), &there) == 0;
    original.applyTo(out.fd(), owner);
    if (replacing)
        if (const int e = out.flush()) return fail(e);
    StepResult done;
    done.missing = original.missingOn(out.fd());
    if (const int e = out.name(NewFile::Naming::Replacing)) return fail(e);
    return done;
}

void measureInto(const std::string& path, TreeSize& size)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return;
    ++size.entries;
    if (!S_ISDIR(st.st_mode)) {
        if (S_ISREG(st.st_mode)) size.bytes += static_cast<std::uint64_t>(st.st_size);
        return;
    }
    Dir dir(opendir(path.c_str()));
    if (!dir) return;
    while (const dirent* e = readdir(dir.get())) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        measureInto(join(path, n), size);
    }
}

}  // namespace

std::string parentOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string stripTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

StepResult copyEntry(const std::string& from, const std::string& to, const ProgressStep& progress,
                     FileMetadata::Owner owner)
{
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0) return fail(errno);
    if (S_ISLNK(st.st_mode)) return copyLink(from, to);
    if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
    return copyFile(from, to, progress, owner);
}

StepResult removeTree(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return fail(errno);
    if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0 ? StepResult{} : fail(errno);
    {
        Dir dir(opendir(path.c_str()));
        if (!dir) return fail(errno);
        std::vector<std::string> names;
        while (const dirent* e = readdir(dir.get())) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        dir.reset();
        for (const auto& n : names)
            if (auto r = removeTree(join(path, n)); !r) return r;
    }
    return rmdir(path.c_str()) == 0 ? StepResult{} : fail(errno);
}

TreeSize measure(const std::string& path)
{
    TreeSize size;
    measureInto(path, size);
    return size;
}

bool isSameOrInside(const std::string& inner, const std::string& outer)
{
    char a[PATH_MAX];
    char b[PATH_MAX];
    if (!realpath(outer.c_str(), b)) return false;
    // The inner path may not exist yet: resolve its nearest existing ancestor.
    std::string probe = inner;
    std::string rest;
    while (!realpath(probe.c_str(), a)) {
        if (probe == "/" || probe == "." || probe.empty()) return false;
        rest = "/" + nameOf(probe) + rest;
        probe = parentOf(probe);
    }
    const std::string in = std::string(a) + rest;
    const std::string out = b;
    if (in == out) return true;
    return in.rfind(out == "/" ? out : out + "/", 0) == 0;
}

std::string copyName(const std::string& folder, const std::string& name)
{
    const auto dot = name.find_last_of('.');
    const bool hasExt = dot != std::string::npos && dot != 0;
    const std::string stem = hasExt ? name.substr(0, dot) : name;
    const std::string ext = hasExt ? name.substr(dot) : std::string();
    for (int n = 1;; ++n) {
        const std::string candidate = stem + " - Copy" + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") +
                                      ext;
        struct stat st {};
        if (lstat(join(folder, candidate).c_str(), &st) != 0) return candidate;
    }
}

}  // namespace quarda::platform::filetree
