#pragma once
// The payload: the plain text cut into chunks of one size, each sealed with the nonce of its
// position and a final flag on the last one. The last chunk is shorter than the chunk size or,
// when the length is an exact multiple, a full one; only an empty payload has an empty chunk.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engines/ByteStream.h"
#include "engines/Secret.h"

namespace quarda::cipher {

enum class ChunkProblem {
    BadTag,  // a chunk does not verify: changed, swapped, or the key is wrong
    Truncated,  // the stream stops before its final chunk, at a chunk's end
    TrailingBytes,  // the stream stops inside the chunk after a verified one
    Appended,  // a verified final chunk followed by more bytes
};

struct ChunkStreamError : std::exception {
    ChunkStreamError(ChunkProblem p, std::uint64_t i) : problem(p), index(i) {}
    const char* what() const noexcept override { return "chunk stream error"; }
    ChunkProblem problem;
    // The chunk concerned, counted from 0; for Truncated, the number of whole chunks.
    std::uint64_t index;
};

std::string describeChunkProblem(const ChunkStreamError& error, const std::string& subject);

// Reads and writes in blocks of about this size, whatever the chunk size; blocks are sealed and
// opened on a few threads at once (see BlockPipeline.h).
inline constexpr std::size_t kBlockSize = 4 * 1024 * 1024;

void sealChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out);

// Writes a chunk's plain text only after its tag verified; a whole block goes out at once, and
// only after every earlier block verified, so a failure leaves in out only verified text of
// earlier blocks. Throws ChunkStreamError for the earliest chunk that fails.
void openChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out);

// The payload's size for a plain text of plainSize bytes.
std::size_t sealedSize(std::size_t plainSize, std::size_t chunkSize);

// The same two over a stream that is in memory whole, on this thread, with the same chunks and
// the same checks; they answer how many bytes they wrote. out may lie over in where the writes
// stay behind the reads: a block's output never reaches past the start of the next block's
// input (sealing: out starts at least 16 bytes per chunk before in; opening: out at or before
// in). Opening writes nothing of a block before all its chunks verified.
std::size_t sealChunksInMemory(const SecretBytes<16>& key, std::size_t chunkSize, const std::uint8_t* in,
                               std::size_t size, std::uint8_t* out);
std::size_t openChunksInMemory(const SecretBytes<16>& key, std::size_t chunkSize, const std::uint8_t* in,
                               std::size_t size, std::uint8_t* out);

}  // namespace quarda::cipher
