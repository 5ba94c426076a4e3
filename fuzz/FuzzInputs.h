#pragma once
// What the fuzz targets and their seed maker agree on: how an input picks its chunk size, the
// chunk key (all zero), the password of whole messages, and a sink that counts.
#include <cstddef>
#include <cstdint>

#include "engines/ByteStream.h"
#include "engines/FileFormat.h"

namespace quarda::fuzz {

// The chunk target's first byte picks 1, 2 or 4 KiB chunks: small, so that short inputs span
// several chunks and a pipeline block of 4 MiB holds thousands of them.
inline std::size_t chunkSizeOf(std::uint8_t selector)
{
    return std::size_t{1} << (cipher::kMinChunkSizeLog2 + selector % 3);
}

inline constexpr char kPassword[] = "fuzz-password";

// Counts what a reader releases.
class CountingSink final : public cipher::ByteSink {
public:
    void write(const std::uint8_t*, std::size_t size) override { total += size; }
    std::size_t total = 0;
};

}  // namespace quarda::fuzz
