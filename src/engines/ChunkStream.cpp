#include "engines/ChunkStream.h"

#include <algorithm>

#include "engines/CipherError.h"
#include <cstring>

#include "engines/ChunkCipher.h"
#include "engines/FileFormat.h"

namespace quarda::cipher {

namespace {

// At least two chunks per block, so that the chunk held back for the end test always leaves
// room to read more.
std::size_t chunksPerBlock(std::size_t chunkSize) { return std::max<std::size_t>(2, kBlockSize / chunkSize); }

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
    case ChunkProblem::Appended:
        return opening(subject) + " is damaged: bytes were added after its end";
    }
    return opening(subject) + " is damaged";
}

void sealChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    ChunkCipher cipher(key, true);
    const std::size_t per = chunksPerBlock(chunkSize);
    WipedBuffer plain(per * chunkSize);
    std::vector<std::uint8_t> sealed(per * (chunkSize + kTagSize));
    std::size_t have = 0;
    std::uint64_t index = 0;
    for (;;) {
        const std::size_t want = plain.size() - have;
        const std::size_t got = readFully(in, plain.data() + have, want);
        have += got;
        const bool end = got < want;
        std::size_t pos = 0;
        std::size_t produced = 0;
        // A chunk is known not to be the last only when bytes follow it.
        while (have - pos > chunkSize) {
            cipher.seal(index++, false, plain.data() + pos, chunkSize, sealed.data() + produced);
            pos += chunkSize;
            produced += chunkSize + kTagSize;
        }
        if (end) {
            const std::size_t last = have - pos;
            cipher.seal(index++, true, plain.data() + pos, last, sealed.data() + produced);
            out.write(sealed.data(), produced + last + kTagSize);
            return;
        }
        out.write(sealed.data(), produced);
        std::memmove(plain.data(), plain.data() + pos, have - pos);
        have -= pos;
    }
}

void openChunks(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in, ByteSink& out)
{
    ChunkCipher cipher(key, false);
    const std::size_t unit = chunkSize + kTagSize;
    const std::size_t per = chunksPerBlock(chunkSize);
    std::vector<std::uint8_t> sealed(per * unit);
    WipedBuffer plain(per * chunkSize);
    std::size_t have = 0;
    std::uint64_t index = 0;
    for (;;) {
        const std::size_t want = sealed.size() - have;
        const std::size_t got = readFully(in, sealed.data() + have, want);
        have += got;
        const bool end = got < want;
        std::size_t pos = 0;
        std::size_t produced = 0;
        while (have - pos > unit) {
            if (!cipher.open(index, false, sealed.data() + pos, chunkSize, plain.data() + produced)) {
                // A final chunk with more bytes after it: the file was extended.
                const bool final = cipher.open(index, true, sealed.data() + pos, chunkSize, plain.data() + produced);
                throw ChunkStreamError(final ? ChunkProblem::Appended : ChunkProblem::BadTag, index);
            }
            ++index;
            pos += unit;
            produced += chunkSize;
        }
        if (end) {
            const std::size_t left = have - pos;
            // Only an empty payload ends in an empty chunk.
            if (left < kTagSize || (left == kTagSize && index > 0))
                throw ChunkStreamError(left == 0 && index == 0 ? ChunkProblem::Truncated
                                                              : ChunkProblem::TrailingBytes,
                                       index);
            const std::size_t size = left - kTagSize;
            if (!cipher.open(index, true, sealed.data() + pos, size, plain.data() + produced)) {
                // A chunk that verifies as not final: the rest of the file is missing.
                const bool cut = cipher.open(index, false, sealed.data() + pos, size, plain.data() + produced);
                if (cut) std::memset(plain.data() + produced, 0, size);
                throw ChunkStreamError(cut ? ChunkProblem::Truncated : ChunkProblem::BadTag,
                                       cut ? index + 1 : index);
            }
            out.write(plain.data(), produced + size);
            return;
        }
        out.write(plain.data(), produced);
        std::memmove(sealed.data(), sealed.data() + pos, have - pos);
        have -= pos;
    }
}

bool firstChunkVerifies(const SecretBytes<16>& key, std::size_t chunkSize, ByteSource& in)
{
    ChunkCipher cipher(key, false);
    const std::size_t unit = chunkSize + kTagSize;
    std::vector<std::uint8_t> sealed(unit + 1);
    WipedBuffer plain(chunkSize);
    const std::size_t got = readFully(in, sealed.data(), sealed.size());
    if (got > unit) return cipher.open(0, false, sealed.data(), chunkSize, plain.data());
    if (got < kTagSize) return false;
    return cipher.open(0, true, sealed.data(), got - kTagSize, plain.data());
}

}  // namespace quarda::cipher
