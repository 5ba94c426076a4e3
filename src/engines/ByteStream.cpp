#include "engines/ByteStream.h"

#include <algorithm>

namespace quarda::cipher {

std::size_t readFully(ByteSource& source, std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const std::size_t got = source.read(data + done, size - done);
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::size_t MemorySource::read(std::uint8_t* data, std::size_t size)
{
    const std::size_t n = std::min(size, bytes_.size());
    std::copy_n(bytes_.data(), n, data);
    bytes_ = bytes_.subspan(n);
    return n;
}

void StringSink::write(const std::uint8_t* data, std::size_t size)
{
    out_.append(reinterpret_cast<const char*>(data), size);
}

}  // namespace quarda::cipher
