#pragma once
// The one check of whether a file is still the one that was read: the same file (device and
// inode), of the same size, last modified and last changed at the same moments. Where the file
// system keeps its times in whole seconds or coarser (FAT and the like), a write within the same
// tick leaves them as they were, so there the contents are compared too, by a hash of what was
// read.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quarda::platform {

// A 64-bit hash of a byte stream, fed in pieces of any size. Not for secrets: it tells a change
// made by a program apart from none.
class ContentHash {
public:
    void add(const void* data, std::size_t size);
    std::uint64_t value() const;

private:
    void mix(const unsigned char* block);

    std::uint64_t lanes_[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                               0x27D4EB2F165667C5ull};
    unsigned char pending_[32] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// Whether the times of st are too coarse to show a write (no part of a second in either).
bool timesAreCoarse(const struct stat& st);

// The hash of everything fd holds, read from its start; nothing when it cannot be read.
std::optional<std::uint64_t> hashContents(int fd);

class FileSnapshot {
public:
    FileSnapshot() = default;
    explicit FileSnapshot(const struct stat& st) : st_(st), valid_(true) {}
    // The file fd is open on, as it is now: its status, and its contents where its times are
    // coarse. Not valid when fd cannot be read.
    static FileSnapshot of(int fd);

    bool valid() const { return valid_; }
    const struct stat& status() const { return st_; }
    // The contents of an earlier snapshot of the same file, for one taken after changes of the
    // caller's own that did not touch them.
    void keepContentsOf(const FileSnapshot& earlier) { contents_ = earlier.contents_; }
    bool sameFileAs(const struct stat& st) const { return st.st_dev == st_.st_dev && st.st_ino == st_.st_ino; }
    // Whether st, the status of the same file, shows no change since. Without the change time
    // where the caller itself changed the file's names (a link or an unlink moves it), or where
    // one of its names went and others are left.
    bool unchangedIn(const struct stat& st, bool withChangeTime = true) const;
    // Whether fd, open on the same file, still holds what was read: its status unchanged and,
    // where times are coarse and the contents were hashed, the same contents.
    bool stillHeldBy(int fd, bool withChangeTime = true) const;

private:
    struct stat st_ {};
    bool valid_ = false;
    std::optional<std::uint64_t> contents_;
};

}  // namespace quarda::platform
