#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace quarda::platform {

int FileDescriptor::close()
{
    const int fd = release();
    return fd >= 0 ? ::close(fd) : 0;
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int writeFileAtomically(const std::string& path, std::string_view contents, unsigned mode)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    static constexpr char kTemplate[] = ".XXXXXX";
    // A dot in front hides the temporary; the name is cut so the temporary's stays legal.
    std::string temporary = folder + "." + name.substr(0, NAME_MAX - 1 - (sizeof kTemplate - 1)) + kTemplate;
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) return errno;
    int error = 0;
    if (!writeAll(fd.get(), contents) || ::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0 || ::fsync(fd.get()) != 0)
        error = errno;
    if (fd.close() != 0 && !error) error = errno;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) ::unlink(temporary.c_str());
    return error;
}

}  // namespace quarda::platform
