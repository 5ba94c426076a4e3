// The chunk reader on arbitrary streams under a fixed key (all zero): framing, the end test and
// the failure paths must hold for every length and content. The first byte picks the chunk
// size. The seeds are valid streams under that key, some longer than a pipeline block, so that
// mutations get past the tags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInputs.h"
#include "engines/ChunkStream.h"
#include "engines/KeySchedule.h"

using namespace quarda::cipher;

using quarda::fuzz::CountingSink;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const bool ready = (initialiseCrypto(), true);
    (void)ready;
    const std::size_t chunkSize = quarda::fuzz::chunkSizeOf(data[0]);
    SecretBytes<16> key;
    MemorySource in(std::span(data + 1, size - 1));
    CountingSink out;
    try {
        openChunks(key, chunkSize, in, out);
    } catch (const ChunkStreamError& e) {
        (void)describeChunkProblem(e, "input");
    }
    if (out.total > size) std::abort();  // never more plain text than cipher text
    return 0;
}
