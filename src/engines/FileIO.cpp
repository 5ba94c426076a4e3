#include "engines/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engines/CipherError.h"
#include "platform/TestHooks.h"

namespace quarda::cipher {

namespace {
constexpr std::uint64_t kWriteBackStep = 8 * 1024 * 1024;
constexpr std::uint64_t kDropStep = 8 * 1024 * 1024;
constexpr std::uint64_t kReadAheadStep = 8 * 1024 * 1024;
// Past this the page cache would only crowd out what others keep there.
constexpr std::uint64_t kReadAheadLimit = 1024 * 1024 * 1024;
// What one write hands the kernel at most.
constexpr std::size_t kLargestWrite = 1024 * 1024;
// Larger than any header, smaller than any block.
constexpr std::size_t kBlockRead = 64 * 1024;
}  // namespace

void throwSystemError(int error, const std::string& doing, const std::string& path)
{
    const std::string text = doing + " \"" + path + "\": " + std::system_category().message(error);
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) throw CipherError(Failure::NoSpace, text);
    if (error == ENOMEM) throw CipherError(Failure::OutOfMemory, text);
    throw CipherError(doing.rfind("Cannot read", 0) == 0 || doing.rfind("Cannot open", 0) == 0 ? Failure::Unreadable
                                                                                               : Failure::Unwritable,
                      text);
}

platform::FileDescriptor openInputFile(const std::string& path, struct stat& st)
{
    platform::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) throwSystemError(errno, "Cannot open", path);
    if (::fstat(fd.get(), &st) != 0) throwSystemError(errno, "Cannot read", path);
    if (S_ISDIR(st.st_mode)) throw CipherError(Failure::Unreadable, "\"" + path + "\" is a folder, not a file");
    if (!S_ISREG(st.st_mode)) throw CipherError(Failure::Unreadable, "\"" + path + "\" is not a regular file");
    // Opened without blocking so that a FIFO could not hang us; a regular file reads normally.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

PageDropper::PageDropper(int fd) : fd_(fd), thread_([this] { run(); }) {}

PageDropper::~PageDropper()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PageDropper::dropBefore(std::uint64_t offset)
{
    {
        std::lock_guard lock(mutex_);
        if (offset < wanted_ + kDropStep) return;
        wanted_ = offset;
    }
    changed_.notify_all();
}

void PageDropper::run()
{
    std::uint64_t dropped = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || wanted_ > dropped; });
        if (stopping_) return;
        const std::uint64_t until = wanted_;
        lock.unlock();
        ::posix_fadvise(fd_, static_cast<off_t>(dropped), static_cast<off_t>(until - dropped), POSIX_FADV_DONTNEED);
        dropped = until;
        lock.lock();
    }
}

ReadAhead::ReadAhead(int fd, std::uint64_t size)
        : thread_([this, fd, size] {
              const std::uint64_t end = std::min(size, kReadAheadLimit);
              for (std::uint64_t offset = 0; offset < end && !stopping_; offset += kReadAheadStep)
                  ::posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(kReadAheadStep),
                                  POSIX_FADV_WILLNEED);
          })
{}

ReadAhead::~ReadAhead()
{
    stop();
    thread_.join();
}

void FdSource::readAheadWhileIdle(std::uint64_t size)
{
    try {
        readAhead_ = std::make_unique<ReadAhead>(fd_, size);
    } catch (const std::system_error&) {
        // No thread: the reads find the disk idle, which costs time only.
    }
}

std::size_t FdSource::read(std::uint8_t* data, std::size_t size)
{
    // The pipeline reads ahead from here on, and reading further ahead would only fill memory.
    if (readAhead_ && size >= kBlockRead) readAhead_->stop();
    for (;;) {
        const ssize_t n = ::read(fd_, data, size);
        if (n >= 0) {
            read_ += static_cast<std::uint64_t>(n);
            if (dropBehind_ && read_ >= kDropStep) {
                if (!dropper_) dropper_ = std::make_unique<PageDropper>(fd_);
                dropper_->dropBefore(read_);
            }
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) throwSystemError(errno, "Cannot read", path_);
    }
}

void FdSink::writeFully(std::uint64_t offset, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        std::unique_lock turn(writing_);
        const ssize_t n = ::pwrite(fd_, data, std::min(size, kLargestWrite), static_cast<off_t>(offset));
        if (n > 0) platform::testSlowDisk(static_cast<std::size_t>(n));
        turn.unlock();
        if (n < 0) {
            if (errno == EINTR) continue;
            throwSystemError(errno, "Cannot write", path_);
        }
        if (n == 0) throwSystemError(ENOSPC, "Cannot write", path_);
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    if (offset > kWriteBackStep) platform::testStopPoint("engine-writing");
}

void FdSink::write(const std::uint8_t* data, std::size_t size)
{
    writeFully(position_, data, size);
    position_ += size;
    if (startWriteBack_ && position_ - handedToDisk_ >= kWriteBackStep) {
        // Only starts the write-out: errors, if any, are reported by the closing fsync.
        ::sync_file_range(fd_, static_cast<off_t>(handedToDisk_), static_cast<off_t>(position_ - handedToDisk_),
                          SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = position_;
    }
}

void FdSink::writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size)
{
    writeFully(offset, data, size);
    if (startWriteBack_)
        ::sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
}

}  // namespace quarda::cipher
