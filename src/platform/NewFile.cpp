#include "platform/NewFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/Renaming.h"
#include "platform/TestHooks.h"
#include "platform/WorkingNames.h"

namespace quarda::platform {

namespace {

// Files without a name need a kernel and a file system that offer them, and naming one needs
// /proc. A test build can be told to do without, as on a file system that has none.
bool unnamedFilesUsable()
{
#ifdef QUARDA_TEST_HOOKS
    if (std::getenv("QUARDA_TEST_NO_UNNAMED_FILES")) return false;
#endif
    return ::access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

NewFile::NewFile(std::string target, int extraOpenFlags) : target_(std::move(target))
{
    const int flags = O_RDWR | O_CLOEXEC | extraOpenFlags;
    if (unnamedFilesUsable()) fd_ = FileDescriptor(::open(folderOf(target_).c_str(), flags | O_TMPFILE, 0600));
    if (fd_.valid()) return;
    working_ = workingNameBeside(target_, kWorkingNew);
    record_ = WorkingRecord::forNewFile(working_);
    fd_ = FileDescriptor(::open(working_.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (!fd_.valid()) {
        error_ = errno;
        working_.clear();
        record_.drop();
        return;
    }
    struct stat st {};
    if (::fstat(fd_.get(), &st) == 0) record_.confirm(st);
}

std::string NewFile::path() const { return working_.empty() ? "/proc/self/fd/" + std::to_string(fd()) : working_; }

NewFile::~NewFile()
{
    if (!named_ && !working_.empty()) ::unlink(working_.c_str());
}

int NewFile::flush()
{
    if (flushed_) return 0;
    if (const int error = flushFile(fd_.get())) return error;
    flushed_ = true;
    return 0;
}

int NewFile::name(Naming how, Record record, const char* stopPoint)
{
    if (working_.empty()) {
        const std::string self = path();
        // linkat never replaces, so a name that is to be replaced goes through a working name.
        if (how == Naming::NotReplacing) {
            if (stopPoint) testStopPoint(stopPoint);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
            named_ = true;
            return fd_.close() == 0 ? 0 : errno;
        }
        struct stat st {};
        if (::fstat(fd_.get(), &st) != 0) return errno;
        const std::string working = workingNameBeside(target_, kWorkingNew);
        record_ = WorkingRecord(working, st);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, working.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            record_.drop();
            return errno;
        }
        working_ = working;
    }
    if (stopPoint) testStopPoint(stopPoint);
    if (fd_.close() != 0) return errno;
    if (record == Record::HandOver) record_.addName(target_);
    const int error = how == Naming::Replacing ? renameReplacing(working_, target_)
                                               : renameNoReplace(working_, target_);
    if (error) return error;
    named_ = true;
    if (record == Record::HandOver) record_.abandon();
    else record_.drop();
    return 0;
}

int writeFileAtomically(const std::string& path, std::string_view contents, unsigned mode)
{
    NewFile file(path);
    if (file.error()) return file.error();
    if (!writeAll(file.fd(), contents) || ::fchmod(file.fd(), static_cast<mode_t>(mode)) != 0) return errno;
    if (const int error = file.flush()) return error;
    return file.name(NewFile::Naming::Replacing);
}

}  // namespace quarda::platform
