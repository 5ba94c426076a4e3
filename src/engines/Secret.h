#pragma once
// Key material and working buffers that may hold plain text: wiped when they go away, never
// copied by accident, and (but for the large file blocks) on locked pages left out of dumps.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include <sodium.h>

#include "platform/SecureMemory.h"

namespace quarda::cipher {

template <std::size_t N>
class SecretBytes {
public:
    SecretBytes() : pages_(N) {}
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    std::uint8_t* data() { return pages_.data(); }
    const std::uint8_t* data() const { return pages_.data(); }
    static constexpr std::size_t size() { return N; }

private:
    SecretPages pages_;
};

// A large block buffer on page boundaries, so the kernel copies whole pages to and from it;
// wiped before its memory is given back, as it may hold plain text.
class PageBuffer {
public:
    static constexpr std::size_t kAlignment = 4096;
    // A buffer whose writers tell how far they wrote (markWritten) is wiped that far, not whole:
    // pages never touched are then never faulted in only to be cleared.
    enum class Wiping { Whole, AsMarked };
    PageBuffer() = default;
    explicit PageBuffer(std::size_t size, Wiping wiping = Wiping::Whole)
            : size_(size), wipe_(wiping == Wiping::Whole ? size : 0),
              bytes_(static_cast<std::uint8_t*>(std::aligned_alloc(kAlignment, mapped())))
    {
        if (!bytes_) throw std::bad_alloc();
        // Not locked: a file's blocks run to megabytes, which the lock limit keeps for keys and
        // passwords, and the file's plain text is on disk anyway. Dumps never get them.
        ::madvise(bytes_, mapped(), MADV_DONTDUMP);
    }
    PageBuffer(PageBuffer&& other) noexcept : size_(other.size_), wipe_(other.wipe_), bytes_(other.bytes_)
    {
        other.size_ = 0;
        other.wipe_ = 0;
        other.bytes_ = nullptr;
    }
    PageBuffer& operator=(PageBuffer&& other) noexcept
    {
        std::swap(size_, other.size_);
        std::swap(wipe_, other.wipe_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer()
    {
        if (!bytes_) return;
        sodium_memzero(bytes_, wipe_);
        ::madvise(bytes_, mapped(), MADV_DODUMP);  // the heap reuses these pages
        std::free(bytes_);
    }

    std::uint8_t* data() { return bytes_; }
    std::size_t size() const { return size_; }
    bool empty() const { return bytes_ == nullptr; }
    void markWritten(std::size_t size) { wipe_ = std::max(wipe_, std::min(size, size_)); }

private:
    std::size_t mapped() const { return (size_ + kAlignment - 1) / kAlignment * kAlignment; }

    std::size_t size_ = 0;
    std::size_t wipe_ = 0;
    std::uint8_t* bytes_ = nullptr;
};

}  // namespace quarda::cipher
