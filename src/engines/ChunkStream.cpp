#include "engines/ChunkStream.h"

#include <algorithm>

#include <sodium.h>

#include "engines/BlockPipeline.h"
#include "engines/ChunkCipher.h"
#include "engines/CipherError.h"
#include "engines/FileFormat.h"

namespace quarda::cipher {

namespace {

// Whole chunks per block; a chunk larger than a block makes a block of its own.
std::size_t chunksPerBlock(std::size_t chunkSize) { return std::max<std::size_t>(1, kBlockSize / chunkSize); }

std::string opening(const std::string& subject) { return sentence(subject); }

}  // namespace

std::string describeChunkProblem(const ChunkStreamError& error, const std::string& subject)
{
    const std::string part = std::to_string(error.index + 1);
    switch (error.problem) {
    case ChunkProblem::BadTag:
        return opening(subject) + " is damaged: block " + part +
               " of its contents does not verify (changed, moved or cut off)";
    case ChunkProblem::Truncated:
        if (error.index == 0) return opening(subject) + " is incomplete: it ends right after its header";
        return opening(subject) + " is incomplete: it was cut off after block " + std::to_string(error.index);
    case ChunkProblem::TrailingBytes:
        return opening(subject) + " is damaged: it was cut off, or bytes were added after block " +
               std::to_string(error.index);
    case ChunkProblem::Appended: return opening(subject) + " is damaged: bytes were added after its end";
    }
    return opening(subject) + " is damaged";
}

void sealChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    const std::size_t per = chunksPerBlock(chunkSize);
    const BlockShape shape{per * chunkSize, per * (chunkSize + kTagSize)};
    runBlockPipeline(in, out, shape,
                     [&key, chunkSize, per](std::uint64_t block, const std::uint8_t* plain, std::size_t size, bool last,
                                            std::uint8_t* sealed) {
                         ChunkCipher cipher(key, true);
                         std::uint64_t index = block * per;
                         std::size_t pos = 0;
                         std::size_t produced = 0;
                         // A chunk is known not to be the last only when bytes follow it.
                         while (size - pos > chunkSize || (!last && pos < size)) {
                             cipher.seal(index++, false, plain + pos, chunkSize, sealed + produced);
                             pos += chunkSize;
                             produced += chunkSize + kTagSize;
                         }
                         if (last) {
                             const std::size_t rest = size - pos;
                             cipher.seal(index, true, plain + pos, rest, sealed + produced);
                             produced += rest + kTagSize;
                         }
                         return produced;
                     });
}

void openChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    const std::size_t unit = chunkSize + kTagSize;
    const std::size_t per = chunksPerBlock(chunkSize);
    const BlockShape shape{per * unit, per * chunkSize};
    runBlockPipeline(in, out, shape,
                     [&key, chunkSize, unit, per](std::uint64_t block, const std::uint8_t* sealed, std::size_t size,
                                                  bool last, std::uint8_t* plain) {
                         ChunkCipher cipher(key, false);
                         std::uint64_t index = block * per;
                         std::size_t pos = 0;
                         std::size_t produced = 0;
                         while (size - pos > unit || (!last && pos < size)) {
                             if (!cipher.open(index, false, sealed + pos, chunkSize, plain + produced)) {
                                 // A final chunk with more bytes after it: the file was extended.
                                 const bool final = cipher.open(index, true, sealed + pos, chunkSize, plain + produced);
                                 throw ChunkStreamError(final ? ChunkProblem::Appended : ChunkProblem::BadTag, index);
                             }
                             ++index;
                             pos += unit;
                             produced += chunkSize;
                         }
                         if (!last) return produced;
                         const std::size_t left = size - pos;
                         // Only an empty payload ends in an empty chunk.
                         if (left < kTagSize || (left == kTagSize && index > 0))
                             throw ChunkStreamError(left == 0 && index == 0 ? ChunkProblem::Truncated
                                                                            : ChunkProblem::TrailingBytes,
                                                    index);
                         const std::size_t rest = left - kTagSize;
                         if (!cipher.open(index, true, sealed + pos, rest, plain + produced)) {
                             // A chunk that verifies as not final: the rest of the file is missing.
                             const bool cut = cipher.open(index, false, sealed + pos, rest, plain + produced);
                             if (cut) sodium_memzero(plain + produced, rest);
                             throw ChunkStreamError(cut ? ChunkProblem::Truncated : ChunkProblem::BadTag,
                                                    cut ? index + 1 : index);
                         }
                         return produced + rest;
                     });
}

}  // namespace quarda::cipher
