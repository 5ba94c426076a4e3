// The header reader on arbitrary bytes, for both engines: it must classify without reading out
// of bounds, and never call something ours that it then refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engines/FileFormat.h"
#include "engines/Operations.h"

using namespace quarda::cipher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const EngineKind kind : {EngineKind::Bits128, EngineKind::Bits25}) {
        const auto parsed = parseHeader(std::span(data, size), kind);
        (void)describeVerdict(parsed.verdict, parsed.header, kind, "input");
        if (parsed.verdict == HeaderVerdict::Ours) {
            // What we accept stays within the bounds, and writes back to the same bytes.
            if (parsed.header.kdf.memoryKiB > kMaxMemoryKiB || parsed.header.kdf.passes > kMaxPasses ||
                parsed.header.kdf.lanes > kMaxLanes || parsed.header.chunkSizeLog2 > kMaxChunkSizeLog2)
                std::abort();
            const auto bytes = serializeHeader(parsed.header);
            for (std::size_t i = 0; i < bytes.size; ++i)
                if (bytes.bytes[i] != data[i]) std::abort();
        }
        (void)claimsFile(kind, std::span(data, size));
    }
    return 0;
}
