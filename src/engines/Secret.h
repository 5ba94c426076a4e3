#pragma once
// Fixed-size key material that is wiped when it goes away and cannot be copied by accident.
#include <array>
#include <cstddef>
#include <cstdint>

#include <sodium.h>

namespace quarda::cipher {

template <std::size_t N>
class SecretBytes {
public:
    SecretBytes() = default;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() { sodium_memzero(bytes_.data(), N); }

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return N; }

private:
    std::array<std::uint8_t, N> bytes_{};
};

}  // namespace quarda::cipher

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace quarda::cipher {

// A working buffer that may hold plain text: wiped before its memory is given back.
class WipedBuffer {
public:
    explicit WipedBuffer(std::size_t size) : bytes_(size) {}
    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;
    ~WipedBuffer() { sodium_memzero(bytes_.data(), bytes_.size()); }

    std::uint8_t* data() { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// A large block buffer on page boundaries, so the kernel copies whole pages to and from it;
// wiped before its memory is given back, as it may hold plain text.
class PageBuffer {
public:
    static constexpr std::size_t kAlignment = 4096;
    PageBuffer() = default;
    explicit PageBuffer(std::size_t size)
        : size_(size), bytes_(static_cast<std::uint8_t*>(
                           std::aligned_alloc(kAlignment, (size + kAlignment - 1) / kAlignment * kAlignment)))
    {
        if (!bytes_) throw std::bad_alloc();
    }
    PageBuffer(PageBuffer&& other) noexcept : size_(other.size_), bytes_(other.bytes_)
    {
        other.size_ = 0;
        other.bytes_ = nullptr;
    }
    PageBuffer& operator=(PageBuffer&& other) noexcept
    {
        std::swap(size_, other.size_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer()
    {
        if (!bytes_) return;
        sodium_memzero(bytes_, size_);
        std::free(bytes_);
    }

    std::uint8_t* data() { return bytes_; }
    std::size_t size() const { return size_; }
    bool empty() const { return bytes_ == nullptr; }

private:
    std::size_t size_ = 0;
    std::uint8_t* bytes_ = nullptr;
};

}  // namespace quarda::cipher
