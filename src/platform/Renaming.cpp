#include "platform/Renaming.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileDescriptor.h"
#include "platform/TestHooks.h"
#include "platform/WorkingJournal.h"

namespace quarda::platform {

namespace {

// The answers of a file system that has no such call, rather than one that refused this rename.
bool notOffered(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

bool noHardLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK; }

bool testBuildRefusesNoReplace()
{
#ifdef QUARDA_TEST_HOOKS
    return std::getenv("QUARDA_TEST_NO_RENAME_NOREPLACE") != nullptr;
#else
    return false;
#endif
}

// The name is held by an empty file of ours until the rename replaces it; the record takes the
// placeholder away should we be killed in between.
int renameOverPlaceholder(const std::string& from, const std::string& to)
{
    WorkingRecord record = WorkingRecord::forNewFile(to);
    FileDescriptor placeholder(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!placeholder.valid()) return errno;
    struct stat st {};
    if (::fstat(placeholder.get(), &st) == 0) record.confirm(st);
    placeholder.close();
    if (::rename(from.c_str(), to.c_str()) == 0) return 0;
    const int error = errno;
    struct stat now {};
    if (::lstat(to.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) ::unlink(to.c_str());
    return error;
}

}  // namespace

int renameNoReplace(const std::string& from, const std::string& to)
{
    if (!testBuildRefusesNoReplace()) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        if (!notOffered(errno)) return errno;
    }
    // link() never replaces: the second name appears only where there was none.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return 0;
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    if (!noHardLinks(errno)) return errno;
    return renameOverPlaceholder(from, to);
}

int renameReplacing(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

namespace {

int flush(int fd, const char* what)
{
    testSlowFlush(what);
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

int flushFile(int fd) { return flush(fd, "file"); }

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int flushFolderOf(const std::string& path)
{
    FileDescriptor dir(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return errno;
    return flush(dir.get(), "folder");
}

int flushFileAt(const std::string& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid()) return errno;
    return flushFile(fd.get());
}

int flushFileSystemOf(const std::string& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid()) return errno;
    testSlowFlush("file system");
    return ::syncfs(fd.get()) == 0 ? 0 : errno;
}

}  // namespace quarda::platform
