#include "platform/FileSnapshot.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace quarda::platform {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

std::uint64_t word(const unsigned char* at)
{
    std::uint64_t w = 0;
    std::memcpy(&w, at, sizeof w);
    return w;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void ContentHash::mix(const unsigned char* block)
{
    for (int i = 0; i < 4; ++i) lanes_[i] = rotate(lanes_[i] + word(block + 8 * i) * kPrime2, 31) * kPrime1;
}

void ContentHash::add(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    total_ += size;
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(size, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes, take);
        pendingSize_ += take;
        bytes += take;
        size -= take;
        if (pendingSize_ < sizeof pending_) return;
        mix(pending_);
        pendingSize_ = 0;
    }
    for (; size >= sizeof pending_; bytes += sizeof pending_, size -= sizeof pending_) mix(bytes);
    std::memcpy(pending_, bytes, size);
    pendingSize_ = size;
}

std::uint64_t ContentHash::value() const
{
    std::uint64_t h = total_ * kPrime1;
    for (std::uint64_t lane : lanes_) h = rotate(h ^ (lane * kPrime2), 27) * kPrime1 + kPrime2;
    for (std::size_t i = 0; i < pendingSize_; ++i) h = rotate(h ^ (pending_[i] * kPrime1), 11) * kPrime2;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
}

bool timesAreCoarse(const struct stat& st) { return st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0; }

std::optional<std::uint64_t> hashContents(int fd)
{
    std::vector<unsigned char> buffer(1 << 20);
    ContentHash hash;
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return hash.value();
        hash.add(buffer.data(), static_cast<std::size_t>(n));
        offset += n;
    }
}

FileSnapshot FileSnapshot::of(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    FileSnapshot snapshot(st);
    if (timesAreCoarse(st) && S_ISREG(st.st_mode)) {
        const auto hash = hashContents(fd);
        if (!hash) return {};
        snapshot.contents_ = *hash;
    }
    return snapshot;
}

bool FileSnapshot::unchangedIn(const struct stat& st, bool withChangeTime) const
{
    // A name that goes moves the change time, not the contents. That one of ours can go late: a
    // FUSE file system (sshfs) hides a name replaced while the file was open and removes it
    // once the file is released, which the kernel tells it after the close has returned.
    const bool aNameWent = st.st_nlink < st_.st_nlink && st.st_nlink > 0;
    return valid_ && sameFileAs(st) && st.st_size == st_.st_size && sameTime(st.st_mtim, st_.st_mtim) &&
           (!withChangeTime || aNameWent || sameTime(st.st_ctim, st_.st_ctim));
}

bool FileSnapshot::stillHeldBy(int fd, bool withChangeTime) const
{
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !unchangedIn(now, withChangeTime)) return false;
    if (!contents_) return true;
    const auto hash = hashContents(fd);
    return hash && *hash == *contents_;
}

}  // namespace quarda::platform
