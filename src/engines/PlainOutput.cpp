#include "engines/PlainOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engines/CipherError.h"
#include "engines/FileIO.h"
#include "engines/Operations.h"

namespace quarda::cipher {

namespace {

// Writes in order to a descriptor that may be a pipe or a terminal, where nothing can be written
// at an offset. A reader that went away is an error like a full disk (for a caller that ignores
// SIGPIPE, as it should when it hands over a pipe).
class DescriptorSink final : public ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    void write(const std::uint8_t* data, std::size_t size) override
    {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                throw CipherError(error == ENOSPC ? Failure::NoSpace : Failure::Unwritable,
                                  std::string("The plain text could not be written: ") + std::strerror(error));
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
};

}  // namespace

void decryptFileToDescriptor(EngineKind kind, const std::string& path, std::string_view password, int fd,
                             const ProgressHook& progress)
{
    struct stat st {};
    const platform::FileDescriptor input = openInputFile(path, st);
    FdSource in(input.get(), path);
    DescriptorSink out(fd);
    const std::string subject = "\"" + path + "\"";
    if (progress) {
        // The plain text is a little shorter than the file; the end is reported when it is out.
        ReportingSink reporting(out, static_cast<std::uint64_t>(st.st_size), progress);
        readMessage(kind, password, in, reporting, subject, true);
        reporting.finish();
    } else {
        readMessage(kind, password, in, out, subject, true);
    }
}

}  // namespace quarda::cipher
