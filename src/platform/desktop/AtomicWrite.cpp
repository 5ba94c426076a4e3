#include "platform/desktop/AtomicWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quarda::platform::desktop {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason)
{
    throw DesktopFileError("Could not write \"" + path.string() + "\": " + reason);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int close()
    {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) fail(path, ec.message());

    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) fail(path, std::strerror(errno));
    ::fchmod(fd.get(), 0644);

    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            ::unlink(temporary.c_str());
            fail(path, reason);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0 || fd.close() != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        fail(path, reason);
    }
}

bool fileHolds(const std::filesystem::path& path, std::string_view contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string present{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return present == contents;
}

}  // namespace quarda::platform::desktop
