#pragma once
// A stream cut into blocks that are worked on by a few threads at once: one thread reads, a few
// transform independent blocks, and the calling thread writes them out in order; into a sink
// that takes bytes at offsets, each worker writes its own block at its place instead. Memory
// stays bounded (a fixed ring of blocks) whatever the length of the stream.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engines/ByteStream.h"

namespace quarda::cipher {

// Transforms one block: in holds size bytes of the block numbered sequence (from 0); last is
// true for the final block, the only one that may be shorter than a full block (or empty, when
// the whole stream is). Writes into out and returns how many bytes it wrote. Runs on several
// threads at once, so it may touch nothing but its arguments and what it only reads. Throws to
// fail the stream at this block.
using BlockWork = std::function<std::size_t(std::uint64_t sequence, const std::uint8_t* in, std::size_t size, bool last,
                                            std::uint8_t* out)>;

struct BlockShape {
    std::size_t inSize;  // a full input block
    std::size_t outSize;  // the most a block's work may write; exactly what a full block's writes
};

// Runs the stream through work. Block k's output reaches out only after blocks 0..k all
// succeeded, so a failure (reading, working on or writing a block) leaves in out exactly the
// output of the blocks before it, and the failure of the earliest block is the one thrown. A
// positional sink may also hold the output of later blocks that succeeded: it is a new file
// that a failure throws away. Either way, nothing a block's work did not produce is written.
// Every thread is joined before this returns or throws. A stream of one block is worked on
// in the calling thread alone.
void runBlockPipeline(ByteSource& in, ByteSink& out, const BlockShape& shape, const BlockWork& work);

// How many threads transform blocks at once.
unsigned pipelineWorkers();

}  // namespace quarda::cipher
