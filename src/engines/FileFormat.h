#pragma once
// The byte layout of an encrypted file (docs/file-format.md is the reference): a fixed header
// whose last field is a MAC over the rest, then the payload in authenticated chunks. Pure
// functions only, so the readers can be exercised without files or keys.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quarda::cipher {

enum class EngineKind : std::uint8_t { Bits128 = 128, Bits25 = 25 };

std::string engineLabel(EngineKind kind);  // "128-bit engine"
EngineKind otherEngine(EngineKind kind);

inline constexpr std::array<std::uint8_t, 7> kMagic{'P', 'Q', 'U', 'A', 'R', 'D', 'A'};
// The version we write, and the earlier ones, still read. Version 2 changed only the
// headerless form; no header carries it. Version 3 brought the file salt; version 4 raised the
// cost and gives each 25-bit file kept bits of its own.
inline constexpr std::uint8_t kFormatVersion = 4;
inline constexpr std::uint8_t kFileSaltFormatVersion = 3;
inline constexpr std::uint8_t kFirstFormatVersion = 1;
inline constexpr bool isReadableVersion(std::uint8_t version)
{
    return version == kFirstFormatVersion || version == kFileSaltFormatVersion || version == kFormatVersion;
}
inline constexpr std::uint8_t kKdfArgon2id13 = 1;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kHeaderMacSize = 32;
// Version 3 adds the file salt (and gives the reserved byte to the lanes): 52 bytes under the
// MAC where version 1 has 36.
inline constexpr std::size_t kHeaderBodySize = 52;
inline constexpr std::size_t kHeaderSize = kHeaderBodySize + kHeaderMacSize;
inline constexpr std::size_t kVersion1HeaderBodySize = 36;
inline constexpr std::size_t kVersion1HeaderSize = kVersion1HeaderBodySize + kHeaderMacSize;
inline constexpr std::size_t kTagSize = 16;
// The headerless form: the salt, a commitment to the key, then the payload.
inline constexpr std::size_t kCommitmentSize = 32;
inline constexpr std::size_t kHeaderlessPrefixSize = kSaltSize + kCommitmentSize;
inline constexpr unsigned kChunkSizeLog2 = 16;  // 64 KiB, what we write
inline constexpr std::size_t kChunkSize = std::size_t{1} << kChunkSizeLog2;

// What a reader accepts: enough for any file we wrote, too little for a crafted header to
// make us allocate or spend without limit.
inline constexpr unsigned kMinChunkSizeLog2 = 10;
inline constexpr unsigned kMaxChunkSizeLog2 = 22;
inline constexpr std::uint32_t kMinPasses = 1;
inline constexpr std::uint32_t kMaxPasses = 10;
inline constexpr std::uint32_t kMinMemoryKiB = 8;  // and 8 KiB for every lane
// 1 GiB: with what the program itself needs, the most a file can make it hold stays within
// 1.1 GiB.
inline constexpr std::uint32_t kMaxMemoryKiB = 1024 * 1024;
inline constexpr std::uint32_t kMinLanes = 1;
inline constexpr std::uint32_t kMaxLanes = 16;

// The cost of the password derivation; by default the one new files are written with.
struct KdfParams {
    std::uint32_t passes = 2;
    std::uint32_t memoryKiB = 768 * 1024;
    std::uint32_t lanes = 4;  // version 1 and the headerless form: always 1

    bool operator==(const KdfParams&) const = default;
};

// A file's header. The derivation salt goes into Argon2id; the file salt, from version 3 on,
// turns the password's key into this file's own keys, so that files written under one
// derivation (one salt, one cost) still have keys of their own.
struct Header {
    EngineKind engine = EngineKind::Bits128;
    std::uint8_t version = kFormatVersion;
    std::uint8_t chunkSizeLog2 = kChunkSizeLog2;
    KdfParams kdf;
    std::array<std::uint8_t, kSaltSize> salt{};
    std::array<std::uint8_t, kSaltSize> fileSalt{};
    std::array<std::uint8_t, kHeaderMacSize> mac{};

    std::size_t chunkSize() const { return std::size_t{1} << chunkSizeLog2; }
    std::size_t bodySize() const { return version == 1 ? kVersion1HeaderBodySize : kHeaderBodySize; }
    std::size_t size() const { return bodySize() + kHeaderMacSize; }
};

enum class HeaderVerdict {
    Ours,  // well formed, of the engine asked
    OtherEngine,  // well formed, of the other engine
    NotOurs,  // no magic: a plain file, or the headerless form
    Truncated,  // the magic, but shorter than a header
    UnknownVersion,
    BadField,  // reserved bits set, unknown KDF, a chunk size out of range
    AbsurdKdf,  // the KDF asks for more (or less) than a reader grants
};

struct ParsedHeader {
    HeaderVerdict verdict = HeaderVerdict::NotOurs;
    Header header;
};

// Reads a header from the first bytes of a file; never allocates on the file's behalf.
ParsedHeader parseHeader(std::span<const std::uint8_t> bytes, EngineKind asked);

// The header bytes with the MAC field as given in header.mac: header.size() of them.
struct HeaderBytes {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    std::size_t size = 0;
    std::span<const std::uint8_t> all() const { return {bytes.data(), size}; }
};
HeaderBytes serializeHeader(const Header& header);

// What a verdict means to a person, for the file (or text) called subject.
std::string describeVerdict(HeaderVerdict verdict, const Header& header, EngineKind asked, const std::string& subject);

// The 12-byte chunk nonce: an 11-byte big-endian chunk counter and a final-chunk flag.
std::array<std::uint8_t, 12> chunkNonce(std::uint64_t index, bool final);

}  // namespace quarda::cipher
