#include "engines/FileFormat.h"

#include <algorithm>

#include "engines/CipherError.h"

namespace quarda::cipher {

namespace {

std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void writeLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::string opening(const std::string& subject) { return sentence(subject); }

}  // namespace

std::string engineLabel(EngineKind kind) { return kind == EngineKind::Bits25 ? "25-bit engine" : "128-bit engine"; }

EngineKind otherEngine(EngineKind kind)
{
    return kind == EngineKind::Bits25 ? EngineKind::Bits128 : EngineKind::Bits25;
}

ParsedHeader parseHeader(std::span<const std::uint8_t> bytes, EngineKind asked)
{
    ParsedHeader out;
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return out;  // NotOurs
    if (bytes.size() < kVersion1HeaderSize) {
        out.verdict = HeaderVerdict::Truncated;
        return out;
    }
    const std::uint8_t* p = bytes.data();
    const std::uint8_t engine = p[7];
    if (engine != static_cast<std::uint8_t>(EngineKind::Bits128) &&
        engine != static_cast<std::uint8_t>(EngineKind::Bits25))
        return out;  // our magic, but no engine of ours: not ours to claim
    Header& h = out.header;
    h.engine = static_cast<EngineKind>(engine);
    h.version = p[8];
    const bool salted = h.version != kFirstFormatVersion;  // the layout with lanes and a file salt
    if (!isReadableVersion(h.version)) {
        // A version we do not know: its layout is unknown, so nothing past the version is read.
        out.verdict = h.engine != asked ? HeaderVerdict::OtherEngine : HeaderVerdict::UnknownVersion;
        return out;
    }
    if (salted && bytes.size() < kHeaderSize) {
        out.verdict = HeaderVerdict::Truncated;
        return out;
    }
    h.chunkSizeLog2 = p[10];
    // Version 1 keeps byte 11 reserved; its derivation has one lane.
    h.kdf.lanes = salted ? p[11] : 1;
    h.kdf.passes = readLe32(p + 12);
    h.kdf.memoryKiB = readLe32(p + 16);
    std::copy_n(p + 20, kSaltSize, h.salt.begin());
    if (salted) std::copy_n(p + 36, kSaltSize, h.fileSalt.begin());
    std::copy_n(p + h.bodySize(), kHeaderMacSize, h.mac.begin());

    if (h.engine != asked) out.verdict = HeaderVerdict::OtherEngine;
    else if (p[9] != kKdfArgon2id13 || (!salted && p[11] != 0) || h.chunkSizeLog2 < kMinChunkSizeLog2 ||
             h.chunkSizeLog2 > kMaxChunkSizeLog2)
        out.verdict = HeaderVerdict::BadField;
    else if (h.kdf.passes < kMinPasses || h.kdf.passes > kMaxPasses || h.kdf.lanes < kMinLanes ||
             h.kdf.lanes > kMaxLanes || h.kdf.memoryKiB < kMinMemoryKiB * h.kdf.lanes ||
             h.kdf.memoryKiB > kMaxMemoryKiB)
        out.verdict = HeaderVerdict::AbsurdKdf;
    else out.verdict = HeaderVerdict::Ours;
    return out;
}

HeaderBytes serializeHeader(const Header& h)
{
    HeaderBytes out;
    auto& b = out.bytes;
    std::copy(kMagic.begin(), kMagic.end(), b.begin());
    b[7] = static_cast<std::uint8_t>(h.engine);
    b[8] = h.version;
    b[9] = kKdfArgon2id13;
    b[10] = h.chunkSizeLog2;
    b[11] = h.version == kFirstFormatVersion ? 0 : static_cast<std::uint8_t>(h.kdf.lanes);
    writeLe32(b.data() + 12, h.kdf.passes);
    writeLe32(b.data() + 16, h.kdf.memoryKiB);
    std::copy(h.salt.begin(), h.salt.end(), b.begin() + 20);
    if (h.version != kFirstFormatVersion) std::copy(h.fileSalt.begin(), h.fileSalt.end(), b.begin() + 36);
    std::copy(h.mac.begin(), h.mac.end(), b.begin() + static_cast<std::ptrdiff_t>(h.bodySize()));
    out.size = h.size();
    return out;
}

std::string describeVerdict(HeaderVerdict verdict, const Header& header, EngineKind asked, const std::string& subject)
{
    switch (verdict) {
    case HeaderVerdict::Ours: return {};
    case HeaderVerdict::OtherEngine:
        return opening(subject) + " was encrypted by the " + engineLabel(otherEngine(asked)) + ", not by the " +
               engineLabel(asked);
    case HeaderVerdict::NotOurs: return opening(subject) + " is not encrypted by the " + engineLabel(asked);
    case HeaderVerdict::Truncated: return opening(subject) + " is damaged: it ends inside its header";
    case HeaderVerdict::UnknownVersion:
        return opening(subject) + " was written by a newer version of the " + engineLabel(asked) +
               " and cannot be read by this one";
    case HeaderVerdict::BadField:
        return opening(subject) + " is damaged: its header holds values this engine never writes";
    case HeaderVerdict::AbsurdKdf:
        return opening(subject) + " is damaged or crafted: its header asks for a password derivation of " +
               std::to_string(header.kdf.passes) + " passes over " + std::to_string(header.kdf.memoryKiB) + " KiB in " +
               std::to_string(header.kdf.lanes) + " lanes, beyond what this engine accepts (" +
               std::to_string(kMinPasses) + " to " + std::to_string(kMaxPasses) + " passes over " +
               std::to_string(kMinMemoryKiB) + " KiB a lane to " + std::to_string(kMaxMemoryKiB / 1024) + " MiB, in " +
               std::to_string(kMinLanes) + " to " + std::to_string(kMaxLanes) + " lanes)";
    }
    return opening(subject) + " cannot be read";
}

std::array<std::uint8_t, 12> chunkNonce(std::uint64_t index, bool final)
{
    std::array<std::uint8_t, 12> nonce{};
    for (std::size_t i = 0; i < 8; ++i) nonce[10 - i] = static_cast<std::uint8_t>(index >> (8 * i));
    nonce[11] = final ? 1 : 0;
    return nonce;
}

}  // namespace quarda::cipher
