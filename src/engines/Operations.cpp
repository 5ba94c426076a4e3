#include "engines/Operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engines/Armor.h"
#include "engines/ChunkStream.h"
#include "engines/CipherError.h"
#include "engines/DirectFileSink.h"
#include "engines/FileIO.h"
#include "engines/KeyBatch.h"
#include "interfaces/ReplaceOptions.h"
#include "platform/FileMetadata.h"
#include "platform/FileSnapshot.h"
#include "platform/NewFile.h"
#include "platform/Renaming.h"
#include "platform/ReplacedFileRelease.h"
#include "platform/TestHooks.h"

namespace quarda::cipher {

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// Bytes already read, then the rest of the source.
class ChainedSource final : public ByteSource {
public:
    ChainedSource(std::span<const std::uint8_t> first, ByteSource& rest) : first_(first), rest_(rest) {}
    std::size_t read(std::uint8_t* data, std::size_t size) override
    {
        const std::size_t n = first_.read(data, size);
        return n > 0 ? n : rest_.read(data, size);
    }

private:
    MemorySource first_;
    ByteSource& rest_;
};

void readPayload(const FileKeys& keys, std::size_t chunkSize, ByteSource& in, ByteSink& out, const std::string& subject)
{
    try {
        openChunks(keys.payloadKey, chunkSize, in, out);
    } catch (const ChunkStreamError& e) {
        throw CipherError(Failure::Damaged, describeChunkProblem(e, subject));
    }
}

// Derives the keys of a headerless file and tells whether its commitment says they are the
// right ones; nothing of the payload is touched before it does.
bool headerlessKeysFit(EngineKind kind, std::string_view password, std::span<const std::uint8_t> prefix, FileKeys& keys)
{
    if (prefix.size() < kHeaderlessPrefixSize + kTagSize) return false;
    const auto salt = prefix.first<kSaltSize>();
    std::array<std::uint8_t, kSaltSize> saltBytes{};
    std::copy(salt.begin(), salt.end(), saltBytes.begin());
    PasswordKey key;
    passwordKeyFor(kind, KeyForm::Headerless, headerlessKdfParams(), saltBytes, password, key);
    fileKeysFrom(kind, KeyForm::Headerless, key, salt, keys);
    return keyCommitmentMatches(keys, salt, prefix.subspan<kSaltSize, kCommitmentSize>());
}

void readHeaderless(EngineKind kind, std::string_view password, std::span<const std::uint8_t> prefix, ByteSource& rest,
                    ByteSink& out, const std::string& subject)
{
    const std::string notOurs = "The password is wrong, or " + subject + " is not encrypted by the " +
                                engineLabel(kind) + ", or it is damaged";
    if (prefix.size() < kHeaderlessPrefixSize + kTagSize) throw CipherError(Failure::NotThisEngine, notOurs);
    FileKeys keys;
    if (!headerlessKeysFit(kind, password, prefix, keys)) throw CipherError(Failure::WrongPasswordOrDamaged, notOurs);
    // The commitment matched, so the key is right and a failing chunk is damage.
    ChainedSource in(prefix.subspan(kHeaderlessPrefixSize), rest);
    readPayload(keys, kChunkSize, in, out, subject);
}

// The keys of a file with this header, through the open batch when the password is its.
void headerKeys(const Header& header, std::string_view password, FileKeys& keys)
{
    PasswordKey key;
    passwordKeyFor(header.engine, KeyForm::Current, header.kdf, header.salt, password, key);
    fileKeysFrom(key, header, keys);
}

Failure failureOf(HeaderVerdict verdict)
{
    switch (verdict) {
    case HeaderVerdict::OtherEngine: return Failure::OtherEngine;
    case HeaderVerdict::NotOurs: return Failure::NotThisEngine;
    default: return Failure::Damaged;
    }
}

// The path with symbolic links resolved, so the file itself is replaced and not a link to it.
std::string resolveTarget(const std::string& path)
{
    std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), std::free);
    if (!real) throwSystemError(errno, "Cannot open", path);
    return real.get();
}

// The status of a file about to be replaced; refuses what we must not or cannot replace.
platform::FileDescriptor openForReplacement(const std::string& path, std::string& target, struct stat& st)
{
    target = resolveTarget(path);
    platform::FileDescriptor fd = openInputFile(target, st);
    if ((st.st_mode & 0222) == 0)
        throw CipherError(Failure::Unwritable, quoted(path) + " is read-only, so it was left as it was");
    return fd;
}

// A file another program wrote to while it was read (an appending log, say) would lose those
// writes with the replacement, so it is left as it is. Asked of the open file after the new
// version is on disk, the moment before it takes the file's place.
void refuseIfChanged(int fd, const struct stat& before, const std::string& path)
{
    if (!platform::FileSnapshot(before).stillHeldBy(fd))
        throw CipherError(Failure::Unreadable, quoted(path) + " changed while it was read (another program is "
                                                              "writing to it), so it was left as it was");
}

// Claims the space up front, so a full disk is found before any work and is told clearly.
void reserveSpace(int fd, std::uint64_t size, const std::string& path)
{
    if (size == 0) return;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return;
    if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)
        throwSystemError(errno, "Cannot write the new version of", path);
}

std::uint64_t encryptedSize(std::uint64_t plain) { return kHeaderSize + sealedSize(plain, kChunkSize); }

std::uint64_t openedSizeEstimate(std::uint64_t sealed)
{
    if (sealed <= kHeaderSize) return 0;
    const std::uint64_t payload = sealed - kHeaderSize;
    const std::uint64_t chunks = (payload + kChunkSize + kTagSize - 1) / (kChunkSize + kTagSize);
    return payload > chunks * kTagSize ? payload - chunks * kTagSize : 0;
}

}  // namespace

namespace {

// The header's MAC and the message's keys, from the password's key.
void sealHeader(Header& header, const PasswordKey& key, FileKeys& keys)
{
    fileKeysFrom(key, header, keys);
    header.mac = headerMac(keys, serializeHeader(header).all().first(header.bodySize()));
}

void writeMessage(Header header, const PasswordKey& key, ByteSource& in, ByteSink& out)
{
    FileKeys keys;
    sealHeader(header, key, keys);
    const auto bytes = serializeHeader(header);
    out.write(bytes.bytes.data(), bytes.size);
    sealChunks(keys.payloadKey, header.chunkSize(), in, out);
}

// The header of a new message under the password: through the open batch's derivation when the
// password is its, with a file salt of its own.
Header newHeader(EngineKind kind, PasswordKey& key, std::string_view password)
{
    Header header;
    header.engine = kind;
    header.kdf = writingKdfParams();
    header.fileSalt = randomSalt();
    writingPasswordKey(kind, header.kdf, password, header.salt, key);
    return header;
}

void writeNewMessage(EngineKind kind, std::string_view password, ByteSource& in, ByteSink& out)
{
    PasswordKey key;
    const Header header = newHeader(kind, key, password);
    writeMessage(header, key, in, out);
}

// The header at the start of prefix, once the password opens it, and the message's keys. Text
// came in this engine's armor, so for a text (allowHeaderless false) bytes that do not start
// with a header are damage (its lines moved or changed), not a stranger's text.
Header openHeader(EngineKind kind, std::string_view password, std::span<const std::uint8_t> prefix,
                  const std::string& subject, FileKeys& keys)
{
    const auto parsed = parseHeader(prefix, kind);
    if (parsed.verdict == HeaderVerdict::NotOurs)
        throw CipherError(Failure::Damaged,
                          sentence(subject) +
                              " is damaged: it does not begin with its header (lines moved or changed)");
    if (parsed.verdict != HeaderVerdict::Ours)
        throw CipherError(failureOf(parsed.verdict), describeVerdict(parsed.verdict, parsed.header, kind, subject));
    headerKeys(parsed.header, password, keys);
    if (!headerMacMatches(keys, parsed.header))
        throw CipherError(Failure::WrongPasswordOrDamaged,
                          "The password is wrong, or the header of " + subject + " is damaged");
    return parsed.header;
}

}  // namespace

void writeMessage(const Header& header, std::string_view password, ByteSource& in, ByteSink& out)
{
    PasswordKey key;
    derivePasswordKey(header.kdf, header.salt, password, key);
    writeMessage(header, key, in, out);
}

void writeHeaderlessMessage(EngineKind kind, std::string_view password, const std::array<std::uint8_t, kSaltSize>& salt,
                            ByteSource& in, ByteSink& out)
{
    FileKeys keys;
    deriveFileKeys(kind, KeyForm::Headerless, headerlessKdfParams(), salt, password, keys);
    const auto commitment = keyCommitment(keys, salt);
    out.write(salt.data(), salt.size());
    out.write(commitment.data(), commitment.size());
    sealChunks(keys.payloadKey, kChunkSize, in, out);
}

void readMessage(EngineKind kind, std::string_view password, ByteSource& in, ByteSink& out, const std::string& subject,
                 bool allowHeaderless)
{
    std::array<std::uint8_t, kHeaderSize> prefix{};
    const std::size_t got = readFully(in, prefix.data(), prefix.size());
    const std::span<const std::uint8_t> read(prefix.data(), got);
    if (allowHeaderless && parseHeader(read, kind).verdict == HeaderVerdict::NotOurs)
        return readHeaderless(kind, password, read, in, out, subject);
    FileKeys keys;
    const Header header = openHeader(kind, password, read, subject, keys);
    // A version 1 header is shorter than what was read for it.
    ChainedSource payload(read.subspan(header.size()), in);
    readPayload(keys, header.chunkSize(), payload, out, subject);
}

bool claimsFile(EngineKind kind, std::span<const std::uint8_t> prefix)
{
    switch (parseHeader(prefix, kind).verdict) {
    case HeaderVerdict::NotOurs:
    case HeaderVerdict::OtherEngine:
    case HeaderVerdict::Truncated: return false;
    default: return true;  // ours, even if this version cannot read it: decryption will say why
    }
}

namespace {

// What both file operations share: the new version is written beside the file from its source,
// flushed and renamed over it, and the old version is released. While the key is derived, the
// source is read ahead, so its first blocks need not wait for the disk. Where the file goes
// away with the replacement, read pages are then dropped behind the reader: they go straight
// back to the writes of the new version. Otherwise the new version takes pages that have lain
// free a while, which on a virtual machine the host may have reclaimed, and every first touch
// of one costs a fault on the host. So does a caller's working file, a second name made for
// this call (the encrypted file a decryption keeps): it is read once, and the result is what
// comes next. Any other file that stays under another name keeps its cache.
bool dropsPagesBehind(const struct stat& st, std::uint32_t options)
{
    return st.st_nlink == 1 || (options & (replace::kOriginalGoes | replace::kCallersWorkingFile)) != 0;
}

void replaceInPlace(const std::string& path, std::uint64_t (*newSize)(std::uint64_t),
                    const std::function<void(ByteSource&, ByteSink&)>& write, const ProgressHook& progress,
                    std::uint32_t options, const std::string& resultName)
{
    std::string target = resultName;
    struct stat st {};
    // A file that stays as it is may be read-only; one whose place the new version takes may not.
    platform::FileDescriptor input = resultName.empty() ? openForReplacement(path, target, st)
                                                        : openInputFile(path, st);
    {  // the source's helper threads use the descriptor until the end of this block
        FdSource in(input.get(), path, dropsPagesBehind(st, options));
        in.readAheadWhileIdle(static_cast<std::uint64_t>(st.st_size));
        platform::NewFile replacement(target);
        if (replacement.error()) throwSystemError(replacement.error(), "Cannot write the new version of", target);
        const platform::FileMetadata original(input.get());
        const std::uint64_t size = newSize(static_cast<std::uint64_t>(st.st_size));
        reserveSpace(replacement.fd(), size, path);
        DirectFileSink out(replacement.fd(), path, size);
        if (progress) {
            ReportingSink reporting(out, size, progress);
            write(in, reporting);
            out.finish();
            reporting.finish();
        } else {
            write(in, out);
            out.finish();
        }
        platform::testStopPoint("engine-written");
        // After the last write, which would clear set-id bits and move the time.
        original.applyTo(replacement.fd());
        const bool callerFlushes = (options & replace::kCallerFlushesFile) &&
                                   (options & replace::kCallersWorkingFile) && resultName.empty();
        if (!callerFlushes)
            if (const int error = replacement.flush()) throwSystemError(error, "Cannot write", target);
        refuseIfChanged(input.get(), st, path);
        const auto record = (options & replace::kCallersWorkingFile) != 0 && resultName.empty()
                                ? platform::NewFile::Record::HandOver
                                : platform::NewFile::Record::Drop;
        const auto naming = resultName.empty() || (options & replace::kResultReplaces) != 0
                                ? platform::NewFile::Naming::Replacing
                                : platform::NewFile::Naming::NotReplacing;
        if (const int error = replacement.name(naming, record, "engine-named"))
            throwSystemError(error, resultName.empty() ? "Cannot replace" : "Cannot write", target);
        // After the rename the new contents are in place; a failure to flush the folder cannot
        // undo that, so it is not reported as a failure of the operation.
        if ((options & replace::kCallerFlushesFolder) == 0) platform::flushFolderOf(target);
    }
    platform::releaseReplacedFile(input.release());
}

}  // namespace

void encryptFileInPlace(EngineKind kind, const std::string& path, std::string_view password,
                        const ProgressHook& progress, std::uint32_t replaceOptions, const std::string& resultName)
{
    replaceInPlace(
        path, encryptedSize, [&](ByteSource& in, ByteSink& out) { writeNewMessage(kind, password, in, out); }, progress,
        replaceOptions, resultName);
}

void decryptFileInPlace(EngineKind kind, const std::string& path, std::string_view password,
                        const ProgressHook& progress, std::uint32_t replaceOptions, const std::string& resultName)
{
    replaceInPlace(
        path, openedSizeEstimate,
        [&](ByteSource& in, ByteSink& out) { readMessage(kind, password, in, out, quoted(path), true); }, progress,
        replaceOptions, resultName);
}

bool fileIsOurs(EngineKind kind, const std::string& path)
{
    struct stat st {};
    platform::FileDescriptor fd = openInputFile(path, st);
    FdSource in(fd.get(), path);
    std::array<std::uint8_t, kHeaderSize> prefix{};
    const std::size_t got = readFully(in, prefix.data(), prefix.size());
    return claimsFile(kind, std::span(prefix.data(), got));
}

bool passwordOpensFile(EngineKind kind, const std::string& path, std::string_view password)
{
    struct stat st {};
    platform::FileDescriptor fd = openInputFile(path, st);
    FdSource in(fd.get(), path);
    std::array<std::uint8_t, kHeaderSize> prefix{};
    const std::size_t got = readFully(in, prefix.data(), prefix.size());
    const auto parsed = parseHeader(std::span(prefix.data(), got), kind);
    if (parsed.verdict == HeaderVerdict::NotOurs) {
        FileKeys keys;
        return headerlessKeysFit(kind, password, std::span(prefix.data(), got), keys);
    }
    if (parsed.verdict != HeaderVerdict::Ours) return false;
    FileKeys keys;
    headerKeys(parsed.header, password, keys);
    return headerMacMatches(keys, parsed.header);
}

void encryptTextInPlace(EngineKind kind, SecretString& text, std::string_view password)
{
    const std::size_t plain = text.size();
    if (plain > kMaxTextSize)
        throw CipherError(Failure::TooLarge, "The text is too long to encrypt as text (at most " +
                                                 std::to_string(kMaxTextSize >> 20) +
                                                 " MiB); save it in a file and encrypt the file");
    PasswordKey key;
    Header header = newHeader(kind, key, password);
    FileKeys keys;
    sealHeader(header, key, keys);
    const HeaderBytes head = serializeHeader(header);
    const std::size_t message = head.size + sealedSize(plain, header.chunkSize());
    const std::size_t total = armoredSize(kind, message);
    // The pages grow where they are or move whole: the plain text is never copied elsewhere.
    text.reserve(total);
    auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
    // The message is made at the end of the text, its chunks sealed over the plain text moved
    // there (each block's cipher text ends before the plain text still to be read), then armored
    // over the whole text from its start, which leaves nothing of the plain text.
    std::uint8_t* const messageAt = bytes + total - message;
    std::memmove(bytes + total - plain, bytes, plain);
    try {
        std::memcpy(messageAt, head.bytes.data(), head.size);
        sealChunksInMemory(keys.payloadKey, header.chunkSize(), bytes + total - plain, plain, messageAt + head.size);
    } catch (...) {
        text.resize(total);
        text.clear();
        throw;
    }
    text.resize(total);
    armorInPlace(kind, text.data(), message);
}

void decryptTextInPlace(EngineKind kind, SecretString& text, std::string_view password)
{
    const std::string subject = "the encrypted text";
    const ArmorBody body = findArmorBody(kind, text.view());
    std::array<std::uint8_t, kHeaderSize> prefix{};
    const std::size_t got = decodeArmorPrefix(text.view(), body, prefix.data(), prefix.size());
    FileKeys keys;
    const Header header = openHeader(kind, password, std::span(prefix.data(), got), subject, keys);
    // The password is right: from here on the text is worked on where it stands, so a failure
    // leaves it empty.
    try {
        decodeArmorInPlace(text.data(), body);
        auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
        std::size_t plain = 0;
        try {
            plain = openChunksInMemory(keys.payloadKey, header.chunkSize(), bytes + header.size(),
                                       body.messageSize - header.size(), bytes);
        } catch (const ChunkStreamError& e) {
            throw CipherError(Failure::Damaged, describeChunkProblem(e, subject));
        }
        text.resize(plain);
        text.shrinkToFit();
    } catch (...) {
        text.clear();
        throw;
    }
}

}  // namespace quarda::cipher
