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

}  // namespace quarda::cipher
