#include "platform/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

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

bool copyAll(int in, int out, const CopyStep& step)
{
    const auto copied = [&](ssize_t n) {
        if (!step || step(static_cast<std::uint64_t>(n))) return true;
        errno = ECANCELED;
        return false;
    };
    const std::size_t piece = step ? std::size_t(4) << 20 : std::size_t(1) << 30;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, piece, 0);
        if (n > 0) {
            if (!copied(n)) return false;
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return false;
        break;  // not offered here: read and write
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!writeAll(out, {buffer.data(), static_cast<std::size_t>(n)}) || !copied(n)) return false;
    }
}

}  // namespace quarda::platform
