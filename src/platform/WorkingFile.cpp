#include "platform/WorkingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/FileDescriptor.h"
#include "platform/FileMetadata.h"
#include "platform/NewFile.h"
#include "platform/Renaming.h"
#include "platform/WorkingNames.h"

namespace quarda::platform {

namespace {

constexpr int kHiddenNamesWaits = 300;  // of 10 ms

bool noHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EXDEV;
}

}  // namespace

int WorkingFile::secondNameOf(const std::string& path, const std::string& near, std::string_view kind)
{
    remove();
    // A link is read through, but only a regular file itself gets a second name: a link's second
    // name would lead whoever replaces it to the file it points to. So a link's file is copied.
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return errno;
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!in.valid()) return errno;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    const std::string name = workingNameBeside(near, kind);
    record_ = WorkingRecord(name, st);
    if (S_ISREG(entry.st_mode) && ::link(path.c_str(), name.c_str()) == 0) {
        path_ = name;
        return 0;
    }
    if (S_ISREG(entry.st_mode) && !noHardLinks(errno)) {
        const int error = errno;
        record_.drop();
        return error;
    }
    NewFile copy(name);
    if (copy.error()) {
        record_.drop();
        return copy.error();
    }
    struct stat made {};
    const bool copied = copyAll(in.get(), copy.fd());
    // The copy stands in for the file: the engine hands on what it carries to the result.
    if (copied) FileMetadata(in.get()).applyTo(copy.fd());
    if (!copied || ::fstat(copy.fd(), &made) != 0) {
        const int error = errno;
        record_.drop();
        return error;
    }
    record_.confirm(made);
    if (const int error = copy.name(NewFile::Naming::NotReplacing)) {
        record_.drop();
        return error;
    }
    path_ = name;
    copied_ = true;
    return 0;
}

void WorkingFile::followReplacement()
{
    struct stat st {};
    if (!path_.empty() && ::lstat(path_.c_str(), &st) == 0) record_.confirm(st);
}

int WorkingFile::takeName(const std::string& target, bool replacing)
{
    const int error = replacing ? renameReplacing(path_, target) : renameNoReplace(path_, target);
    if (error) return error;
    path_.clear();
    record_.drop();
    return 0;
}

void WorkingFile::remove()
{
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
    copied_ = false;
    record_.drop();
}

int WorkingFolder::make(const std::string& near, std::string_view kind)
{
    remove();
    const std::string name = workingNameBeside(near, kind);
    WorkingRecord record = WorkingRecord::forNewFile(name);
    if (::mkdir(name.c_str(), 0700) != 0) return errno;
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) record.confirm(st);
    path_ = name;
    record_ = std::move(record);
    return 0;
}

void WorkingFolder::remove()
{
    if (path_.empty()) return;
    // A FUSE file system (sshfs) keeps a file removed before the kernel has reported it released
    // under a hidden name in the folder, and takes it away once the report comes, just after.
    bool removed = removeWorkingFolder(path_);
    for (int wait = 0; !removed && errno == ENOTEMPTY && wait < kHiddenNamesWaits; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        removed = ::rmdir(path_.c_str()) == 0 || errno == ENOENT;
    }
    path_.clear();
    // What could not go stays recorded, for the next sweep.
    if (removed) record_.drop();
    else record_.abandon();
}

}  // namespace quarda::platform
