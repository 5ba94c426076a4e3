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
    // Chunks are counted from 1 here, as a person counts them.
    const std::string number = std::to_string(error.index + 1);
    switch (error.problem) {
    case ChunkProblem::BadTag:
        return opening(subject) + " is damaged: chunk " + number +
               " of its contents does not verify (changed, moved or cut off)";
    case ChunkProblem::Truncated:
        if (error.index == 0) return opening(subject) + " is incomplete: it ends right after its header";
        return opening(subject) + " is incomplete: it was cut off after chunk " + std::to_string(error.index);
    case ChunkProblem::TrailingBytes: return opening(subject) + " is incomplete: it was cut off inside chunk " + number;
    case ChunkProblem::Appended: return opening(subject) + " is damaged: data was added after the end";
    }
    return opening(subject) + " is damaged";
}

void sealChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    const std::size_t per = chunksPerBlock(chunkSize);
    const BlockShape shape{per * chunkSize, per * (chunkSize + kTagSize)};
    ChunkCipherPool ciphers(key, true);
    runBlockPipeline(in, out, shape,
                     [&ciphers, chunkSize, per](std::uint64_t block, const std::uint8_t* plain, std::size_t size,
                                                bool last, std::uint8_t* sealed) {
                         auto cipher = ciphers.take();
                         std::uint64_t index = block * per;
                         std::size_t pos = 0;
                         std::size_t produced = 0;
                         // A chunk is known not to be the last only when bytes follow it.
                         while (size - pos > chunkSize || (!last && pos < size)) {
                             cipher->seal(index++, false, plain + pos, chunkSize, sealed + produced);
                             pos += chunkSize;
                             produced += chunkSize + kTagSize;
                         }
                         if (last) {
                             const std::size_t rest = size - pos;
                             cipher->seal(index, true, plain + pos, rest, sealed + produced);
                             produced += rest + kTagSize;
                         }
                         return produced;
                     });
}

namespace {

// Why the chunk at in, of size bytes up to the next chunk or the end, does not open as the chunk
// it should be. A final chunk that verifies with bytes after it means data was added after the
// end: a full one when bytes follow a whole chunk, a shorter one ending inside these bytes.
[[noreturn]] void refuseChunk(ChunkCipher& cipher, std::uint64_t index, const std::uint8_t* in, std::size_t size,
                              bool followed, std::uint8_t* scratch)
{
    // Only an empty payload has an empty final chunk.
    const std::size_t least = kTagSize + (index > 0 ? 1 : 0);
    if ((followed && cipher.open(index, true, in, size - kTagSize, scratch)) ||
        cipher.findFinalChunk(index, in, size, least) != 0)
        throw ChunkStreamError(ChunkProblem::Appended, index);
    throw ChunkStreamError(ChunkProblem::BadTag, index);
}

}  // namespace

void openChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    const std::size_t unit = chunkSize + kTagSize;
    const std::size_t per = chunksPerBlock(chunkSize);
    const BlockShape shape{per * unit, per * chunkSize};
    ChunkCipherPool ciphers(key, false);
    runBlockPipeline(in, out, shape,
                     [&ciphers, chunkSize, unit, per](std::uint64_t block, const std::uint8_t* sealed, std::size_t size,
                                                      bool last, std::uint8_t* plain) {
                         auto cipher = ciphers.take();
                         std::uint64_t index = block * per;
                         std::size_t pos = 0;
                         std::size_t produced = 0;
                         while (size - pos > unit || (!last && pos < size)) {
                             if (!cipher->open(index, false, sealed + pos, chunkSize, plain + produced))
                                 refuseChunk(*cipher, index, sealed + pos, unit, true, plain + produced);
                             ++index;
                             pos += unit;
                             produced += chunkSize;
                         }
                         if (!last) return produced;
                         const std::size_t left = size - pos;
                         if (left == 0) throw ChunkStreamError(ChunkProblem::Truncated, index);
                         // Only an empty payload ends in an empty chunk.
                         if (left < kTagSize || (left == kTagSize && index > 0))
                             throw ChunkStreamError(ChunkProblem::TrailingBytes, index);
                         const std::size_t rest = left - kTagSize;
                         if (!cipher->open(index, true, sealed + pos, rest, plain + produced)) {
                             // A chunk that verifies as not final: the rest of the file is missing.
                             if (cipher->open(index, false, sealed + pos, rest, plain + produced)) {
                                 sodium_memzero(plain + produced, rest);
                                 throw ChunkStreamError(ChunkProblem::Truncated, index + 1);
                             }
                             refuseChunk(*cipher, index, sealed + pos, left, false, plain + produced);
                         }
                         return produced + rest;
                     });
}

}  // namespace quarda::cipher
