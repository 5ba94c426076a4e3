#include "platform/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/FileMetadata.h"
#include "platform/WorkingFiles.h"

namespace quarda::platform {

namespace {

// Copies the bytes in the kernel where it can (copy_file_range: no trip through user space, and
// a shared extent on file systems that offer one), else through a large buffer.
bool copyBytes(int in, int out)
{
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0) continue;
        if (n == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return false;
        break;  // not offered here: fall back to read and write
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!writeAll(out, {buffer.data(), static_cast<std::size_t>(n)})) return false;
    }
}

// Copies into a new file and renames it into place, so a failure leaves no half copy. The copy
// is the owner's alone until complete, then gets all the original carries besides its bytes
// (the group bits of a file with an access control list may show more than its group may read).
// With durable, the copy is on disk before it gets the name (a move removes the original after).
bool copyContents(const std::string& from, const std::string& to, bool failIfExists, bool durable)
{
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return false;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    const FileMetadata original(in.get());

    const std::string temp = workingNameBeside(to, kWorkingCopy);
    FileDescriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid()) return false;
    bool ok = copyBytes(in.get(), out.get());
    if (ok) original.applyTo(out.get());
    if (durable) ok = ok && ::fsync(out.get()) == 0;
    ok = ::close(out.release()) == 0 && ok;
    if (ok) {
        if (failIfExists) ok = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
        else ok = ::rename(temp.c_str(), to.c_str()) == 0;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

bool fileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool regularFileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool moveFile(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty()) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EXDEV) return false;
    // Another file system: copy, then remove the original only once the copy is in place.
    if (!copyContents(from, to, true, true)) return false;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

bool copyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    if (from.empty() || to.empty()) return false;
    if (failIfExists && fileExists(to)) return false;
    return copyContents(from, to, failIfExists, false);
}

bool linkOrCopyFile(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || folderExists(from)) return false;
    // link() names a symbolic link itself, and whoever opens the second name then reaches, and
    // may replace, the file it points to; so only a regular file itself gets a second name.
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return copyFile(from, to, true);
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    return copyFile(from, to, true);
}

bool replaceByRename(const std::string& from, const std::string& to)
{
    return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

void flushFolderOf(const std::string& path)
{
    const std::string folder = extractFilePath(path);
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

bool deleteFile(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

std::string extractFileName(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string extractFilePath(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string extractFileExt(std::string_view path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(path.substr(dot));
}

std::string programPath()
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace quarda::platform
