#pragma once
// The low-level file helpers every layer above shares: a descriptor that closes itself, a write
// of every byte, and the whole-file write a reader never sees half done.
#include <string>
#include <string_view>
#include <utility>

namespace quarda::platform {

// Owns a file descriptor (or -1) and closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            fd_ = other.release();
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    // The result of close(2), 0 when there was nothing to close.
    int close();

private:
    int fd_;
};

// Writes every byte, resuming after signals and short writes; false (errno set) on an error.
bool writeAll(int fd, std::string_view data);

// Writes contents to a temporary file beside path, flushes it to disk and renames it over path,
// so a reader finds the old file or the whole new one, never a part. The folder must exist.
// Answers 0, or the errno of the step that failed; the temporary is removed then.
int writeFileAtomically(const std::string& path, std::string_view contents, unsigned mode = 0644);

}  // namespace quarda::platform
