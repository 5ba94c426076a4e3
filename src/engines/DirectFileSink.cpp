#include "engines/DirectFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/TestHooks.h"

namespace quarda::cipher {

namespace {

constexpr std::size_t kBounce = 1024 * 1024;  // what one copy of unaligned bytes takes at most
constexpr std::uint64_t kStopAfter = 8 * 1024 * 1024;  // as FdSink: kills land mid-file
constexpr std::uint64_t kStep = 8 * 1024 * 1024;  // FdSink hands the disk this much at a time
// The step this far behind the writes should be on the disk already; where waiting for it
// takes longer than kBehind, the disk is slower than the writes.
constexpr std::uint64_t kLead = 64 * 1024 * 1024;
constexpr auto kBehind = std::chrono::milliseconds(5);

using Mode = DirectFileSink::Mode;

Mode mode()
{
#ifdef QUARDA_TEST_HOOKS
    if (const char* wanted = std::getenv("QUARDA_TEST_DIRECT_WRITES")) {
        if (std::strcmp(wanted, "always") == 0) return Mode::Always;
        if (std::strcmp(wanted, "never") == 0) return Mode::Never;
        if (std::strcmp(wanted, "midway") == 0) return Mode::Midway;
    }
#endif
    return Mode::Watch;
}

bool setDirect(int fd, bool on)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, on ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

bool pageAligned(const std::uint8_t* data)
{
    return reinterpret_cast<std::uintptr_t>(data) % PageBuffer::kAlignment == 0;
}

}  // namespace

DirectFileSink::DirectFileSink(int fd, std::string path, std::uint64_t expectedSize)
        : fd_(fd), path_(std::move(path)), buffered_(fd, path_, true), expected_(expectedSize)
{
    chosen_ = mode();
    if (expected_ < kDirectFrom || chosen_ == Mode::Never) return;
    // Direct writes within the file's size to space it already has run side by side; a write
    // that extends the file waits for every other.
    const auto size = static_cast<off_t>(expected_);
    if (::fallocate(fd_, 0, 0, size) != 0 && ::ftruncate(fd_, size) != 0) return;
    sized_ = true;
    if (chosen_ == Mode::Always) goDirect();
}

void DirectFileSink::goDirect()
{
    std::unique_lock exclusive(switching_);  // no buffered write, unaligned perhaps, is under way
    if (!direct_ && setDirect(fd_, true)) direct_ = true;
}

// Asked on the stream's thread, in order: whether the step kLead behind end has reached the disk.
void DirectFileSink::watchTheDisk(std::uint64_t end)
{
    if (direct_ || !sized_ || end < watched_ + kStep || end < kLead + kStep) return;
    watched_ = end;
    const auto start = std::chrono::steady_clock::now();
    ::sync_file_range(fd_, static_cast<off_t>(end - kLead - kStep), static_cast<off_t>(kStep),
                      SYNC_FILE_RANGE_WAIT_BEFORE);
    if (chosen_ == Mode::Midway || std::chrono::steady_clock::now() - start > kBehind) goDirect();
}

void DirectFileSink::write(const std::uint8_t* data, std::size_t size)
{
    std::shared_lock writing(switching_);
    if (direct_) {
        writeDirect(position_, data, size);
    } else {
        buffered_.moveTo(position_);
        buffered_.write(data, size);
    }
    position_ += size;
    writing.unlock();
    watchTheDisk(position_);
}

void DirectFileSink::writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size)
{
    std::shared_lock writing(switching_);
    if (direct_) writeDirect(offset, data, size);
    else buffered_.writeAt(offset, data, size);
}

void DirectFileSink::moveTo(std::uint64_t end)
{
    position_ = end;
    buffered_.moveTo(end);
    watchTheDisk(end);
}

void DirectFileSink::writeDirect(std::uint64_t offset, const std::uint8_t* data, std::size_t size)
{
    const std::uint64_t end = offset + size;
    const std::uint64_t from = (offset + kPage - 1) / kPage * kPage, to = end / kPage * kPage;
    if (from >= to) {
        hold(offset, data, size);
    } else {
        if (offset < from) hold(offset, data, static_cast<std::size_t>(from - offset));
        writeWholePages(from, data + (from - offset), static_cast<std::size_t>(to - from));
        if (to < end) hold(to, data + (to - offset), static_cast<std::size_t>(end - to));
    }
    if (end > kStopAfter) platform::testStopPoint("engine-writing");
}

void DirectFileSink::writeWholePages(std::uint64_t offset, const std::uint8_t* data, std::size_t size)
{
    PageBuffer bounce;
    while (size > 0) {
        if (!direct_) return buffered_.writeAt(offset, data, size);
        const std::uint8_t* from = data;
        std::size_t n = size;
        if (!pageAligned(data)) {
            // Only the few bytes that come unaligned (a header, a lone block) are copied.
            n = std::min(size, kBounce);
            if (bounce.empty()) bounce = PageBuffer(kBounce, PageBuffer::Wiping::AsMarked);
            std::memcpy(bounce.data(), data, n);
            bounce.markWritten(n);
            from = bounce.data();
        }
        const ssize_t written = ::pwrite(fd_, from, n, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno != EINVAL) throwSystemError(errno, "Cannot write", path_);
            fallBackToBuffered();  // the file system takes no direct writes here after all
            continue;
        }
        if (written == 0) throwSystemError(ENOSPC, "Cannot write", path_);
        const auto done = static_cast<std::size_t>(written);
        platform::testSlowDisk(done);
        if (done % kPage != 0) fallBackToBuffered();  // what is left no longer starts on a page
        data += done;
        size -= done;
        offset += done;
    }
}

void DirectFileSink::hold(std::uint64_t offset, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const std::uint64_t number = offset / kPage;
        const std::size_t within = static_cast<std::size_t>(offset % kPage), n = std::min(size, kPage - within);
        std::unique_lock lock(mutex_);
        if (!direct_) {
            lock.unlock();
            buffered_.writeAt(offset, data, n);
        } else {
            SharedPage& page = shared_[number];
            if (page.bytes.empty()) page.bytes = PageBuffer(kPage);
            std::memcpy(page.bytes.data() + within, data, n);
            page.parts.emplace_back(within, within + n);
            page.filled += n;
            if (page.filled == kPage) {  // every byte of it is in: its writers are done with it
                SharedPage complete = std::move(page);
                shared_.erase(number);
                lock.unlock();
                writeWholePages(number * kPage, complete.bytes.data(), kPage);
            }
        }
        offset += n;
        data += n;
        size -= n;
    }
}

void DirectFileSink::fallBackToBuffered()
{
    std::map<std::uint64_t, SharedPage> held;
    {
        std::lock_guard lock(mutex_);
        if (!direct_) return;
        direct_ = false;
        setDirect(fd_, false);
        held.swap(shared_);
    }
    for (auto& [number, page] : held)
        for (const auto& [from, to] : page.parts)
            buffered_.writeAt(number * kPage + from, page.bytes.data() + from, to - from);
}

void DirectFileSink::finish()
{
    std::shared_lock writing(switching_);
    fallBackToBuffered();  // the last page, which the file's end leaves partial, goes through the cache
    if (sized_ && ::ftruncate(fd_, static_cast<off_t>(position_)) != 0) throwSystemError(errno, "Cannot write", path_);
    sized_ = false;
}

}  // namespace quarda::cipher
