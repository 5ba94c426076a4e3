#pragma once
// The low-level file helpers every layer above shares: a descriptor that closes itself, a write
// and a copy of every byte. System calls only: the engines use them too.
#include <cstdint>
#include <functional>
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

// Told the size of each piece copied; false stops the copy.
using CopyStep = std::function<bool(std::uint64_t bytes)>;

// Copies everything from in's offset on to out's offset, in the kernel where it can (no trip
// through our memory, and a shared extent on file systems that offer one); false (errno set) on
// an error, errno ECANCELED where step stopped it. With a step, the pieces are small enough
// (4 MiB) for it to show progress and stop the copy soon.
bool copyAll(int in, int out, const CopyStep& step = {});

}  // namespace quarda::platform
