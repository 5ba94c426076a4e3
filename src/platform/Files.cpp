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
#include "platform/NewFile.h"
#include "platform/Renaming.h"

namespace quarda::platform {

namespace {

// Copies into a new file and names it, so a failure leaves no half copy. The copy is the owner's
// alone until complete (a new file is made so), then gets all the original carries besides its
// bytes (the group bits of a file with an access control list may show more than its group may
// read). With durable, the copy is on disk before it gets the name (a move removes the original
// after).
bool copyContents(const std::string& from, const std::string& to, bool failIfExists, bool durable)
{
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return false;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    const FileMetadata original(in.get());

    NewFile out(to);
    if (out.error() || !copyAll(in.get(), out.fd())) return false;
    original.applyTo(out.fd());
    if (durable && out.flush() != 0) return false;
    return out.name(failIfExists ? NewFile::Naming::NotReplacing : NewFile::Naming::Replacing) == 0;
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
    const int error = renameNoReplace(from, to);
    if (error == 0) return true;
    if (error != EXDEV) return false;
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
