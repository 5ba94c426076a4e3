#pragma once
// File descriptors owned by RAII, and chunk-stream ends over them that turn system errors into
// messages naming the file.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/ByteStream.h"

namespace quarda::cipher {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// The failure for errno while doing what to path, worded for a person ("Cannot read ...: ...").
[[noreturn]] void throwSystemError(int error, const std::string& doing, const std::string& path);

// Opens an existing regular file for reading; a folder, a device or a missing file is refused
// with a clear message. st receives the file's status.
UniqueFd openInputFile(const std::string& path, struct stat& st);

class FdSource final : public ByteSource {
public:
    FdSource(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    std::size_t read(std::uint8_t* data, std::size_t size) override;

private:
    int fd_;
    std::string path_;
};

class FdSink final : public ByteSink {
public:
    FdSink(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void write(const std::uint8_t* data, std::size_t size) override;

private:
    int fd_;
    std::string path_;
    std::uint64_t written_ = 0;
};

}  // namespace quarda::cipher
