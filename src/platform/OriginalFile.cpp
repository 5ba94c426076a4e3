#include "platform/OriginalFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/FileMetadata.h"
#include "platform/NewFile.h"
#include "platform/ReplacedFileRelease.h"
#include "platform/TestHooks.h"

namespace quarda::platform {

namespace {

// Writes everything fd holds into a new file named path, or a free name beside it.
void putBack(int fd, const std::string& path)
{
    const FileMetadata original(fd);
    std::vector<char> buffer(1 << 20);
    for (std::string name = path;; name = freeEarlierName(path)) {
        NewFile copy(name);
        if (copy.error()) return;
        for (off_t offset = 0;;) {
            const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return;
            if (n == 0) break;
            if (!writeAll(copy.fd(), {buffer.data(), static_cast<std::size_t>(n)})) return;
            offset += n;
        }
        original.applyTo(copy.fd());
        if (copy.flush() != 0) return;
        const int error = copy.name(NewFile::Naming::NotReplacing);
        if (error != EEXIST) return;
    }
}

}  // namespace

OriginalFile::OriginalFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY))
{
    if (fd_.valid()) seen_ = FileSnapshot::of(fd_.get());
    if (!seen_.valid()) fd_.close();
}

bool OriginalFile::stillUnder(const std::string& path) const
{
    struct stat st {};
    return fd_.valid() && ::lstat(path.c_str(), &st) == 0 && seen_.sameFileAs(st);
}

void OriginalFile::retake()
{
    if (fd_.valid()) seen_ = FileSnapshot::of(fd_.get());
}

bool OriginalFile::settle()
{
    struct stat now {};
    if (!fd_.valid() || ::fstat(fd_.get(), &now) != 0 || !seen_.unchangedIn(now, false)) return false;
    const FileSnapshot before = seen_;
    seen_ = FileSnapshot(now);
    seen_.keepContentsOf(before);
    return true;
}

OriginalFile::Removal OriginalFile::removeFrom(const std::string& path)
{
    if (!fd_.valid() || !stillUnder(path)) return Removal::NotThere;
    if (!unchanged()) return Removal::Changed;
    if (::unlink(path.c_str()) != 0) return stillUnder(path) ? Removal::Changed : Removal::NotThere;
    testStopPoint("original-removed");
    // The unlink moved the change time; a write since shows in the size, the modification time
    // and, where those are coarse, the contents.
    if (!unchanged(false)) {
        putBack(fd_.get(), path);
        return Removal::Changed;
    }
    releaseReplacedFile(fd_.release());
    return Removal::Removed;
}

std::string freeEarlierName(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    // The extension stays last, so the earlier file still opens as what it is.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : std::string();
    for (unsigned n = 1;; ++n) {
        const std::string candidate = stem +
                                      (n == 1 ? std::string(" (earlier)") : " (earlier " + std::to_string(n) + ")") +
                                      extension;
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
}

}  // namespace quarda::platform
