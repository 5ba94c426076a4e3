#include "engines/ChunkStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <sodium.h>

#include "engines/BlockPipeline.h"
#include "engines/ChunkCipher.h"
#include "engines/CipherError.h"
#include "engines/FileFormat.h"

namespace quarda::cipher {

namespace {

// A text in memory is worked on in smaller blocks: their scratch is all the memory it adds, and
// it is locked.
constexpr std::size_t kMemoryBlockSize = std::size_t{1} << 20;

// Whole chunks per block; a chunk larger than a block makes a block of its own.
std::size_t chunksPerBlock(std::size_t chunkSize, std::size_t blockSize = kBlockSize)
{
    return std::max<std::size_t>(1, blockSize / chunkSize);
}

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

namespace {

// Seals each block's chunks; the last chunk of the stream carries the final flag.
BlockWork sealingWork(ChunkCipherPool& ciphers, std::size_t chunkSize, std::size_t per)
{
    return [&ciphers, chunkSize, per](std::uint64_t block, const std::uint8_t* plain, std::size_t size, bool last,
                                      std::uint8_t* sealed) {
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
    };
}

BlockShape sealingShape(std::size_t chunkSize, std::size_t per)
{
    return {per * chunkSize, per * (chunkSize + kTagSize)};
}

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

// Opens each block's chunks, a chunk's plain text written only once its tag verified.
BlockWork openingWork(ChunkCipherPool& ciphers, std::size_t chunkSize, std::size_t per)
{
    const std::size_t unit = chunkSize + kTagSize;
    return [&ciphers, chunkSize, unit, per](std::uint64_t block, const std::uint8_t* sealed, std::size_t size,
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
    };
}

BlockShape openingShape(std::size_t chunkSize, std::size_t per)
{
    return {per * (chunkSize + kTagSize), per * chunkSize};
}

// A stream held whole in memory, worked on block by block on this thread. Each block's output
// goes through one block of scratch on secret pages (it may be plain text) and is then copied to
// its place in out, so out may lie over in, as long as no block's output reaches past the start
// of the next block's input. The same block work as the pipeline's, so both read and write
// exactly the same bytes.
std::size_t transformInMemory(const BlockShape& shape, const BlockWork& work, const std::uint8_t* in, std::size_t size,
                              std::uint8_t* out, std::size_t outputBound)
{
    const std::uint64_t blocks = size == 0 ? 1 : (size + shape.inSize - 1) / shape.inSize;
    SecretPages scratch(std::max<std::size_t>(1, std::min(shape.outSize, outputBound)));
    std::size_t produced = 0;
    for (std::uint64_t block = 0; block < blocks; ++block) {
        const std::size_t at = static_cast<std::size_t>(block) * shape.inSize;
        const bool last = block + 1 == blocks;
        const std::size_t n = work(block, in + at, std::min(shape.inSize, size - at), last, scratch.data());
        const auto reaches = reinterpret_cast<std::uintptr_t>(out + produced + n);
        const auto unread = reinterpret_cast<std::uintptr_t>(in + at + shape.inSize);
        if (!last && reaches > unread && reinterpret_cast<std::uintptr_t>(out) < unread)
            throw std::logic_error("a block's output would overwrite input not yet read");
        std::memmove(out + produced, scratch.data(), n);
        produced += n;
    }
    return produced;
}

}  // namespace

void sealChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    const std::size_t per = chunksPerBlock(chunkSize);
    ChunkCipherPool ciphers(key, true);
    runBlockPipeline(in, out, sealingShape(chunkSize, per), sealingWork(ciphers, chunkSize, per));
}

void openChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    const std::size_t per = chunksPerBlock(chunkSize);
    ChunkCipherPool ciphers(key, false);
    runBlockPipeline(in, out, openingShape(chunkSize, per), openingWork(ciphers, chunkSize, per));
}

std::size_t sealedSize(std::size_t plainSize, std::size_t chunkSize)
{
    const std::size_t chunks = plainSize == 0 ? 1 : (plainSize + chunkSize - 1) / chunkSize;
    return plainSize + chunks * kTagSize;
}

std::size_t sealChunksInMemory(const SecretBytes<16>& key, std::size_t chunkSize, const std::uint8_t* in,
                               std::size_t size, std::uint8_t* out)
{
    const std::size_t per = chunksPerBlock(chunkSize, kMemoryBlockSize);
    ChunkCipherPool ciphers(key, true);
    return transformInMemory(sealingShape(chunkSize, per), sealingWork(ciphers, chunkSize, per), in, size, out,
                             sealedSize(size, chunkSize));
}

std::size_t openChunksInMemory(const SecretBytes<16>& key, std::size_t chunkSize, const std::uint8_t* in,
                               std::size_t size, std::uint8_t* out)
{
    const std::size_t per = chunksPerBlock(chunkSize, kMemoryBlockSize);
    ChunkCipherPool ciphers(key, false);
    return transformInMemory(openingShape(chunkSize, per), openingWork(ciphers, chunkSize, per), in, size, out, size);
}

}  // namespace quarda::cipher
