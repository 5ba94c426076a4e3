#pragma once
// Writes a large new file so that it reaches the disk as it is written. It starts through the
// page cache, handing each step to the disk at once, and watches whether the disk keeps up:
// where it falls behind (a slow disk, or a virtual one whose host is busy), the page cache would
// only fill with the file and the closing flush wait for all of it, so the rest is written past
// the cache (O_DIRECT on the descriptor it is handed), several writes in flight. Direct writes
// must start and end on page boundaries from page-aligned memory: the pipeline places each block
// in its buffer where the file's page boundaries fall on the buffer's (bufferOffsetFor), the
// workers write their blocks' whole pages at once, and the few pages two blocks share are put
// together here and written when complete. The last, partial page goes through the page cache.
// The file's size is set to what is expected up front, so no write extends it and the file
// system lets the writes run side by side; it is set to what was really written at the end.
// Where the file system refuses direct writes it goes on through the cache. Durability stays
// the caller's: flush the file after finish(). A test build can fix the mode
// (QUARDA_TEST_DIRECT_WRITES=always, never, or midway: direct from the first look at the disk on,
// as where it falls behind).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "engines/FileIO.h"
#include "engines/Secret.h"

namespace quarda::cipher {

class DirectFileSink final : public PositionalSink {
public:
    // Smaller files are written through the page cache: a few pages cost nothing there.
    static constexpr std::uint64_t kDirectFrom = 8 * 1024 * 1024;
    static constexpr std::size_t kPage = PageBuffer::kAlignment;
    enum class Mode { Watch, Always, Never, Midway };

    // expectedSize is what the file will likely hold; its space is claimed already.
    DirectFileSink(int fd, std::string path, std::uint64_t expectedSize);
    DirectFileSink(const DirectFileSink&) = delete;
    DirectFileSink& operator=(const DirectFileSink&) = delete;

    void write(const std::uint8_t* data, std::size_t size) override;
    std::uint64_t position() const override { return position_; }
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override;
    void moveTo(std::uint64_t end) override;
    std::size_t bufferOffsetFor(std::uint64_t offset) const override { return sized_ ? offset % kPage : 0; }

    // Writes what is still held (the last page), gives the file its real size and the
    // descriptor its ordinary writing mode back. Call once, after the last write.
    void finish();
    bool direct() const { return direct_; }

private:
    struct SharedPage {
        PageBuffer bytes;
        std::vector<std::pair<std::size_t, std::size_t>> parts;  // [from, to) within the page
        std::size_t filled = 0;
    };

    void writeDirect(std::uint64_t offset, const std::uint8_t* data, std::size_t size);
    void writeWholePages(std::uint64_t offset, const std::uint8_t* data, std::size_t size);
    void hold(std::uint64_t offset, const std::uint8_t* data, std::size_t size);
    void fallBackToBuffered();
    void goDirect();
    void watchTheDisk(std::uint64_t end);

    int fd_;
    std::string path_;
    FdSink buffered_;
    std::uint64_t expected_;
    std::uint64_t position_ = 0;
    std::uint64_t end_ = 0;  // the furthest byte written
    std::atomic<bool> direct_{false};  // turned on under switching_, off under mutex_
    Mode chosen_ = Mode::Watch;
    bool sized_ = false;  // the file's size was set up front, so it may go direct
    std::uint64_t watched_ = 0;  // how far the disk's progress was looked at
    std::shared_mutex switching_;  // held shared by every write: O_DIRECT comes on between writes
    std::mutex mutex_;  // the shared pages, end_, and the change of mode
    std::map<std::uint64_t, SharedPage> shared_;  // by page number
};

}  // namespace quarda::cipher
