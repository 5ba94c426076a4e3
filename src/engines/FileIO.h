#pragma once
// The engines' file reading and writing: opening an input, reading it ahead and dropping its
// pages, and chunk-stream ends whose system errors become messages naming the file.
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engines/ByteStream.h"
#include "platform/FileDescriptor.h"

namespace quarda::cipher {

// The failure for errno while doing what to path, worded for a person ("Cannot read ...: ...").
[[noreturn]] void throwSystemError(int error, const std::string& doing, const std::string& path);

// Opens an existing regular file for reading; a folder, a device or a missing file is refused
// with a clear message. st receives the file's status.
platform::FileDescriptor openInputFile(const std::string& path, struct stat& st);

// Tells the kernel, on a thread of its own, that the pages of fd before an offset will not be
// read again. Freeing a large file's cache takes a while; done beside the reading it costs the
// reader nothing, and the file replaced at the end has little cache left to free.
class PageDropper {
public:
    explicit PageDropper(int fd);
    ~PageDropper();
    PageDropper(const PageDropper&) = delete;
    PageDropper& operator=(const PageDropper&) = delete;
    void dropBefore(std::uint64_t offset);

private:
    void run();
    int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t wanted_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Asks the kernel, on a thread of its own, to read a file into memory from its start, a step at
// a time, until told to stop, the end is reached or 1 GiB is in.
class ReadAhead {
public:
    ReadAhead(int fd, std::uint64_t size);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    void stop() { stopping_ = true; }

private:
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Reads from the file's offset. With dropBehind, drops the pages already read as it goes (for
// a file about to be replaced).
class FdSource final : public ByteSource {
public:
    FdSource(int fd, std::string path, bool dropBehind = false)
            : fd_(fd), path_(std::move(path)), dropBehind_(dropBehind)
    {}
    std::size_t read(std::uint8_t* data, std::size_t size) override;

    // Has the file of size bytes read ahead until the first read of a whole block, so that the
    // disk is busy while the key is derived (a header is read before that, a block after).
    void readAheadWhileIdle(std::uint64_t size);

private:
    int fd_;
    std::string path_;
    bool dropBehind_;
    std::uint64_t read_ = 0;
    std::unique_ptr<ReadAhead> readAhead_;
    std::unique_ptr<PageDropper> dropper_;
};

// Writes a new file at offsets of its own (the file's offset is not used), each write at most
// 1 MiB: a larger write into fresh page cache was seen to cost much more on some virtual
// machines. The pipeline's workers write their blocks at their places through writeAt, at once.
// With startWriteBack, hands what it has written to the disk as it goes, so the closing flush
// finds little left to do; the flush itself stays the caller's.
class FdSink final : public PositionalSink {
public:
    FdSink(int fd, std::string path, bool startWriteBack = false)
            : fd_(fd), path_(std::move(path)), startWriteBack_(startWriteBack)
    {}
    void write(const std::uint8_t* data, std::size_t size) override;
    std::uint64_t position() const override { return position_; }
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override;
    void moveTo(std::uint64_t end) override { position_ = end; }

private:
    void writeFully(std::uint64_t offset, const std::uint8_t* data, std::size_t size);

    int fd_;
    std::string path_;
    bool startWriteBack_;
    std::uint64_t position_ = 0;
    std::uint64_t handedToDisk_ = 0;
    // The workers' writes take turns here, one write at a time as the file's lock in the kernel
    // would have them: waiting on that lock spins, and cost as much CPU as the cipher.
    std::mutex writing_;
};

}  // namespace quarda::cipher
