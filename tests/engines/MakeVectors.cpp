// Writes the committed test vectors, one file per case, each stating the outcome it must give
// (see vectors/README.md). Salts, passwords and plain texts are fixed, so a rerun makes the same
// bytes. Header files use the cheapest cost a reader accepts, so the vectors run fast with the
// real derivation; the headerless form has one fixed cost, and two files keep the release cost.
// make_engine_vectors FOLDER
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <sodium.h>

#include "VectorFile.h"
#include "engines/Armor.h"
#include "engines/ChunkCipher.h"
#include "engines/ChunkStream.h"
#include "engines/Operations.h"

using namespace quarda::cipher;

namespace {

// Version 1 has one lane; later files are written with 4, at the least memory 4 lanes take.
const KdfParams kCheap{1, kMinMemoryKiB, 1};
const KdfParams kCheap3{1, 4 * kMinMemoryKiB, 4};
// The costs each version was released with.
const KdfParams kRelease1{3, 256 * 1024, 1};
const KdfParams kRelease3{3, 256 * 1024, 4};
const KdfParams kRelease4{2, 768 * 1024, 4};
const char* const kPassword = "vector-password";

std::string pattern(std::size_t size)
{
    std::string out(size, '\0');  // byte i is i * 7 mod 251
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(i * 7 % 251);
    return out;
}

const std::string kHello = "Pelora.Quarda test vector\n";

std::array<std::uint8_t, kSaltSize> saltOf(std::uint8_t seed)
{
    std::array<std::uint8_t, kSaltSize> salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(seed + i);
    return salt;
}

MemorySource sourceOf(const std::string& plain)
{
    return MemorySource(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
}

Header headerOf(EngineKind kind, std::uint8_t version, std::uint8_t seed, const KdfParams& kdf, std::uint8_t fileSeed)
{
    Header header;
    header.engine = kind;
    header.version = version;
    header.kdf = kdf;
    header.salt = saltOf(seed);
    if (version != kFirstFormatVersion) header.fileSalt = saltOf(fileSeed);
    return header;
}

std::string written(const Header& header, const std::string& plain, const std::string& password = kPassword)
{
    auto in = sourceOf(plain);
    std::string out;
    StringSink sink(out);
    writeMessage(header, password, in, sink);
    return out;
}

// A version 1 file, as the first engines wrote them.
std::string message(EngineKind kind, const std::string& plain, std::uint8_t seed, const KdfParams& kdf = kCheap,
                    const std::string& password = kPassword)
{
    return written(headerOf(kind, kFirstFormatVersion, seed, kdf, 0), plain, password);
}

// A file of version 3 or 4; fileSeed makes its file salt.
std::string message3(EngineKind kind, const std::string& plain, std::uint8_t seed, std::uint8_t fileSeed,
                     const KdfParams& kdf = kCheap3)
{
    return written(headerOf(kind, kFileSaltFormatVersion, seed, kdf, fileSeed), plain);
}

std::string message4(EngineKind kind, const std::string& plain, std::uint8_t seed, std::uint8_t fileSeed,
                     const KdfParams& kdf = kCheap3)
{
    return written(headerOf(kind, kFormatVersion, seed, kdf, fileSeed), plain);
}

// The 25 bits a version 4 file of the 25-bit engine keeps, for the vector's comment.
std::uint32_t keptBitsOf(const std::string& file)
{
    const auto parsed = parseHeader(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
                                    EngineKind::Bits25);
    PasswordKey key;
    derivePasswordKey(parsed.header.kdf, parsed.header.salt, kPassword, key);
    return keptBits(key, parsed.header);
}

std::string headerless(EngineKind kind, const std::string& plain, std::uint8_t seed)
{
    auto in = sourceOf(plain);
    std::string out;
    StringSink sink(out);
    writeHeaderlessMessage(kind, kPassword, saltOf(seed), in, sink);
    return out;
}

std::string armored(EngineKind kind, const std::string& binary)
{
    return armor(kind, std::span(reinterpret_cast<const std::uint8_t*>(binary.data()), binary.size()));
}

std::string withLe32(std::string bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string withByte(std::string bytes, std::size_t at, std::uint8_t value)
{
    bytes.at(at) = static_cast<char>(value);
    return bytes;
}

std::string flipped(std::string bytes, std::size_t at)
{
    bytes.at(at) ^= 0x01;
    return bytes;
}

// The first two lines after the begin line, swapped.
std::string swappedLines(const std::string& text)
{
    const std::size_t first = text.find('\n') + 1;
    const std::size_t second = text.find('\n', first) + 1;
    const std::size_t third = text.find('\n', second) + 1;
    return text.substr(0, first) + text.substr(second, third - second) + text.substr(first, second - first) +
           text.substr(third);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// GF(2^128) as AES-GCM uses it: bit 0 is the top bit of the first byte.
struct Block {
    std::uint64_t hi = 0, lo = 0;
};

Block blockOf(const std::uint8_t* p)
{
    Block b;
    for (int i = 0; i < 8; ++i) b.hi = b.hi << 8 | p[i];
    for (int i = 8; i < 16; ++i) b.lo = b.lo << 8 | p[i];
    return b;
}

void store(const Block& b, std::uint8_t* p)
{
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(b.hi >> (56 - 8 * i));
    for (int i = 0; i < 8; ++i) p[8 + i] = static_cast<std::uint8_t>(b.lo >> (56 - 8 * i));
}

Block operator^(Block a, Block b) { return {a.hi ^ b.hi, a.lo ^ b.lo}; }

Block operator*(Block x, Block y)
{
    Block z, v = y;
    for (int i = 0; i < 128; ++i) {
        const bool bit = i < 64 ? (x.hi >> (63 - i)) & 1 : (x.lo >> (127 - i)) & 1;
        if (bit) z = z ^ v;
        const bool carry = v.lo & 1;
        v.lo = v.lo >> 1 | v.hi << 63;
        v.hi >>= 1;
        if (carry) v.hi ^= 0xE100000000000000ull;
    }
    return z;
}

Block inverse(Block a)
{
    Block r{0x8000000000000000ull, 0};  // one
    for (int bit = 127; bit >= 0; --bit) {  // a^(2^128 - 2): every exponent bit but the lowest
        r = r * r;
        if (bit > 0) r = r * a;
    }
    return r;
}

Block aesBlock(const SecretBytes<16>& key, const std::uint8_t* in)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::uint8_t out[32];
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx, 0) != 1 || EVP_EncryptUpdate(ctx, out, &len, in, 16) != 1)
        std::abort();
    EVP_CIPHER_CTX_free(ctx);
    return blockOf(out);
}

// The headerless form as it was before the key commitment (the salt, then chunk 0 as the final
// chunk), forged to open with a verified tag under two passwords: block 1 carries the text meant
// for the first password, block 2 the one for the second, block 3 makes the two tags agree.
std::string forgedTwoPasswordFile(const std::string& first, const std::string& second, const std::string& text1,
                                  const std::string& text2, std::uint8_t seed)
{
    const auto salt = saltOf(seed);
    FileKeys k1, k2;
    deriveFileKeys(EngineKind::Bits128, KeyForm::Headerless, headerlessKdfParams(), salt, first, k1);
    deriveFileKeys(EngineKind::Bits128, KeyForm::Headerless, headerlessKdfParams(), salt, second, k2);
    const auto nonce = chunkNonce(0, true);
    auto counter = [&](std::uint32_t n) {
        std::array<std::uint8_t, 16> block{};
        std::copy(nonce.begin(), nonce.end(), block.begin());
        for (std::size_t i = 0; i < 4; ++i) block[12 + i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
        return block;
    };
    const std::uint8_t zero[16] = {};
    const Block h1 = aesBlock(k1.payloadKey, zero), h2 = aesBlock(k2.payloadKey, zero);
    const Block e1 = aesBlock(k1.payloadKey, counter(1).data()), e2 = aesBlock(k2.payloadKey, counter(1).data());
    const Block c1 = blockOf(reinterpret_cast<const std::uint8_t*>(text1.data())) ^
                     aesBlock(k1.payloadKey, counter(2).data());
    const Block c2 = blockOf(reinterpret_cast<const std::uint8_t*>(text2.data())) ^
                     aesBlock(k2.payloadKey, counter(3).data());
    const Block lengths{0, 3 * 128};
    auto sq = [](Block a) { return a * a; };
    const Block d = e1 ^ e2 ^ c1 * (sq(sq(h1)) ^ sq(sq(h2))) ^ c2 * (sq(h1) * h1 ^ sq(h2) * h2) ^ lengths * (h1 ^ h2);
    const Block c3 = d * inverse(sq(h1) ^ sq(h2));
    const Block tag = e1 ^ (((c1 * h1 ^ c2) * h1 ^ c3) * h1 ^ lengths) * h1;

    std::string out(salt.begin(), salt.end());
    std::uint8_t payload[64];
    store(c1, payload);
    store(c2, payload + 16);
    store(c3, payload + 32);
    store(tag, payload + 48);
    out.append(reinterpret_cast<const char*>(payload), sizeof payload);

    // The forgery must hold as the cipher itself sees it, or the vector proves nothing.
    for (auto* keys : {&k1, &k2}) {
        std::uint8_t plain[48];
        ChunkCipher cipher(keys->payloadKey, false);
        if (!cipher.open(0, true, payload, 48, plain)) {
            std::fprintf(stderr, "the two-password forgery does not verify\n");
            std::exit(1);
        }
        const std::string& expected = keys == &k1 ? text1 : text2;
        if (std::memcmp(plain + (keys == &k1 ? 0 : 16), expected.data(), 16) != 0) std::exit(1);
    }
    return out;
}

// Two passwords whose Argon2id outputs share the 25 bits the 25-bit engine keeps, by a
// birthday search over numbered passwords at the vector's cost.
std::pair<std::string, std::string> collidingPasswords(std::uint8_t seed, int& tries)
{
    const auto salt = saltOf(seed);
    std::map<std::uint32_t, std::string> seen;
    for (tries = 1;; ++tries) {
        const std::string password = "collision-" + std::to_string(tries);
        std::uint8_t out[32];
        if (crypto_pwhash_argon2id(out, sizeof out, password.data(), password.size(), salt.data(), kCheap.passes,
                                   std::size_t{kCheap.memoryKiB} * 1024, crypto_pwhash_argon2id_ALG_ARGON2ID13) != 0)
            std::abort();
        const std::uint32_t bits = (std::uint32_t{out[0]} | std::uint32_t{out[1]} << 8 | std::uint32_t{out[2]} << 16 |
                                    std::uint32_t{out[3]} << 24) &
                                   0x01FFFFFFu;
        const auto [at, fresh] = seen.emplace(bits, password);
        if (!fresh) return {at->second, password};
    }
}

struct Vector {
    std::string name;
    std::string expect;
    int engine;
    std::string form;
    std::vector<std::string> passwords;
    std::string plain;  // for success
    std::string comment;
    std::string body;
};

void save(const std::string& folder, const Vector& v)
{
    quarda::test::VectorFile file{v.expect,    v.engine == 25 ? EngineKind::Bits25 : EngineKind::Bits128,     v.form,
                                  v.passwords, v.expect == "success" ? quarda::test::sha256Hex(v.plain) : "", v.comment,
                                  v.body};
    std::ofstream(folder + "/" + v.name, std::ios::binary) << quarda::test::formatVector(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::getenv("QUARDA_TEST_FAST_KDF")) {
        std::fprintf(stderr, "usage: make_engine_vectors FOLDER (without QUARDA_TEST_FAST_KDF)\n");
        return 64;
    }
    initialiseCrypto();
    const std::string folder = argv[1];
    const auto B128 = EngineKind::Bits128;
    const auto B25 = EngineKind::Bits25;
    const std::vector<std::string> pw{kPassword};
    const std::size_t unit = kChunkSize + kTagSize;
    const std::size_t perBlock = kBlockSize / kChunkSize;

    const std::string twoChunks = pattern(kChunkSize + 1);
    const std::string twoBlocks = pattern(kBlockSize + 1);
    const std::string hello128 = message(B128, kHello, 0x20);
    const std::string twoChunks128 = message(B128, twoChunks, 0x30);
    const std::string oneChunk128 = message(B128, pattern(kChunkSize), 0x38);
    const std::string twoBlocks128 = message(B128, twoBlocks, 0x3c);
    const std::string hello25 = message(B25, kHello, 0x40);
    const std::string text128 = armored(B128, message(B128, kHello, 0x80));
    const std::string headerless128 = headerless(B128, kHello, 0x60);

    const std::string hello3 = message3(B128, kHello, 0xa0, 0xb0);
    const std::string twoChunks3 = message3(B128, twoChunks, 0xa0, 0xc0);
    const std::string hello4 = message4(B128, kHello, 0xd0, 0xe0);
    // Two 25-bit files of one batch: one derivation salt and cost, a file salt each.
    const std::string batchFirst25 = message4(B25, kHello, 0xd8, 0xe8);
    const std::string batchSecond25 = message4(B25, twoChunks, 0xd8, 0xf8);
    const std::uint32_t keptFirst = keptBitsOf(batchFirst25);
    const std::uint32_t keptSecond = keptBitsOf(batchSecond25);
    if (keptFirst == keptSecond) {
        std::fprintf(stderr, "the two files of the 25-bit batch keep the same bits\n");
        return 1;
    }

    int tries = 0;
    const auto [colliderA, colliderB] = collidingPasswords(0x44, tries);

    const std::vector<Vector> vectors = {
        // What must open.
        {"128-empty", "success", 128, "file", pw, "", "an empty plain text: a single final chunk of 16 bytes",
         message(B128, "", 0x10)},
        {"128-hello", "success", 128, "file", pw, kHello, "a short text in one final chunk", hello128},
        {"128-two-chunks", "success", 128, "file", pw, twoChunks, "a full chunk, then a final chunk of one byte",
         twoChunks128},
        {"128-one-full-chunk", "success", 128, "file", pw, pattern(kChunkSize),
         "exactly one chunk of plain text: the final chunk is full, and no empty chunk follows", oneChunk128},
        {"128-two-blocks", "success", 128, "file", pw, twoBlocks,
         "one byte more than a pipeline block (64 chunks): the final chunk opens a second block", twoBlocks128},
        {"128-release-cost", "success", 128, "file", pw, kHello, "written at the release cost, 3 passes over 256 MiB",
         message(B128, kHello, 0x20, kRelease1)},
        {"25-hello", "success", 25, "file", pw, kHello, "a short text in one final chunk", hello25},
        {"25-two-chunks", "success", 25, "file", pw, twoChunks, "a full chunk, then a final chunk of one byte",
         message(B25, twoChunks, 0x50)},
        {"25-release-cost", "success", 25, "file", pw, kHello, "written at the release cost, 3 passes over 256 MiB",
         message(B25, kHello, 0x40, kRelease1)},
        {"25-colliding-password",
         "success",
         25,
         "file",
         {colliderA, colliderB},
         kHello,
         "written under " + colliderA + "; " + colliderB +
             " is another password whose Argon2id output shares the 25 kept bits, so it opens the whole file "
             "(found among " +
             std::to_string(tries) + " numbered passwords)",
         message(B25, kHello, 0x44, kCheap, colliderA)},
        {"128-text-hello", "success", 128, "text", pw, kHello, "a short text in its armor", text128},
        {"25-text-hello", "success", 25, "text", pw, kHello, "a short text in its armor",
         armored(B25, message(B25, kHello, 0x90))},
        {"128-headerless-hello", "success", 128, "headerless", pw, kHello,
         "salt, key commitment, payload; at the fixed cost of the form", headerless128},
        {"25-headerless-hello", "success", 25, "headerless", pw, kHello,
         "salt, key commitment, payload; at the fixed cost of the form", headerless(B25, kHello, 0x70)},

        // The header.
        {"128-cut-in-header", "header-failure", 128, "file", pw, "", "the magic, but only 40 bytes of the header",
         hello128.substr(0, 40)},
        {"128-newer-version", "header-failure", 128, "file", pw, "", "format version 2 in the header",
         withByte(hello128, 8, 2)},
        {"128-unknown-derivation", "bad-field", 128, "file", pw, "", "password derivation 2, which does not exist",
         withByte(hello128, 9, 2)},
        {"128-chunk-size-too-large", "bad-field", 128, "file", pw, "", "chunk size 2^23, beyond the largest read",
         withByte(hello128, 10, 23)},
        {"128-reserved-byte-set", "bad-field", 128, "file", pw, "", "the reserved byte is 1",
         withByte(hello128, 11, 1)},
        {"128-too-many-passes", "excessive-kdf", 128, "file", pw, "", "11 Argon2id passes, one more than accepted",
         withLe32(hello128, 12, 11)},
        {"128-too-much-memory", "excessive-kdf", 128, "file", pw, "",
         "2 GiB of Argon2id memory, twice what is accepted", withLe32(hello128, 16, 2u * 1024 * 1024)},
        {"128-too-little-memory", "excessive-kdf", 128, "file", pw, "", "4 KiB of Argon2id memory, below the least",
         withLe32(hello128, 16, 4)},
        {"128-wrong-password",
         "header-mac-failure",
         128,
         "file",
         {"vector-passwore"},
         "",
         "128-hello under a password one letter off",
         hello128},
        {"128-salt-changed", "header-mac-failure", 128, "file", pw, "", "one bit of the salt changed",
         flipped(hello128, 25)},
        {"128-header-mac-changed", "header-mac-failure", 128, "file", pw, "", "one bit of the header MAC changed",
         flipped(hello128, 40)},

        // The payload.
        {"128-second-chunk-changed", "payload-failure", 128, "file", pw, "",
         "the first byte of the second chunk changed", flipped(twoChunks128, kVersion1HeaderSize + unit)},
        {"128-tag-changed", "payload-failure", 128, "file", pw, "", "the last byte of the only tag changed",
         flipped(hello128, hello128.size() - 1)},
        {"128-cut-after-header", "truncated", 128, "file", pw, "", "the header alone",
         hello128.substr(0, kVersion1HeaderSize)},
        {"128-cut-after-chunk", "truncated", 128, "file", pw, "",
         "128-two-chunks without its final chunk: the last chunk left is not flagged final",
         twoChunks128.substr(0, kVersion1HeaderSize + unit)},
        {"128-cut-at-block", "truncated", 128, "file", pw, "",
         "128-two-blocks without its final chunk: it ends exactly where the first pipeline block ends",
         twoBlocks128.substr(0, kVersion1HeaderSize + perBlock * unit)},
        {"128-appended", "appended", 128, "file", pw, "",
         "128-one-full-chunk with one byte added after its final chunk", oneChunk128 + "!"},

        // The other engine.
        {"128-file-asked-of-25", "other-engine", 25, "file", pw, "", "128-hello given to the 25-bit engine", hello128},
        {"25-file-asked-of-128", "other-engine", 128, "file", pw, "", "25-hello given to the 128-bit engine", hello25},
        {"128-text-asked-of-25", "other-engine", 25, "text", pw, "", "128-text-hello given to the 25-bit engine",
         text128},

        // The armor.
        {"128-text-bad-character", "armor-failure", 128, "text", pw, "", "a character outside Base64 in the body",
         replaced(text128, "-----\n", "-----\n*")},
        {"128-text-no-end-line", "armor-failure", 128, "text", pw, "", "the end line missing",
         text128.substr(0, text128.find("-----END"))},
        {"128-text-dashes-inside", "armor-failure", 128, "text", pw, "", "a line of five dashes inside the body",
         replaced(text128, "-----\n", "-----\n-----\n")},
        {"128-text-no-begin-line", "armor-failure", 128, "text", pw, "", "the begin line missing",
         text128.substr(text128.find('\n') + 1)},

        // The headerless form.
        {"128-headerless-commitment-changed", "headerless-failure", 128, "headerless", pw, "",
         "one bit of the key commitment changed: refused before any chunk is opened",
         flipped(headerless128, kSaltSize + 3)},
        {"128-headerless-asked-of-25", "headerless-failure", 25, "headerless", pw, "",
         "128-headerless-hello given to the 25-bit engine", headerless128},
        {"128-headerless-too-short", "headerless-failure", 128, "headerless", pw, "",
         "63 bytes: less than a salt, a commitment and one tag", headerless128.substr(0, 63)},
        {"128-headerless-two-passwords",
         "headerless-failure",
         128,
         "headerless",
         {"alice-password", "bob-password"},
         "",
         "the form without a key commitment, built so that with verified tags it opens to \"PAY ALICE 100 EU\" "
         "(block 1) under alice-password and to \"PAY BOB 9999 EUR\" (block 2) under bob-password: "
         "refused under both",
         forgedTwoPasswordFile("alice-password", "bob-password", "PAY ALICE 100 EU", "PAY BOB 9999 EUR", 0x68)},

        // Version 3: lanes and a file salt.
        {"128-v3-hello", "success", 128, "file", pw, kHello, "version 3: 4 lanes, a file salt", hello3},
        {"128-v3-same-derivation", "success", 128, "file", pw, twoChunks,
         "version 3 under the derivation salt and cost of 128-v3-hello, with a file salt of its own, as the "
         "files of one batch are written",
         twoChunks3},
        {"128-v3-release-cost", "success", 128, "file", pw, kHello,
         "version 3 at the release cost, 3 passes over 256 MiB in 4 lanes",
         message3(B128, kHello, 0xa4, 0xb4, kRelease3)},
        {"25-v3-hello", "success", 25, "file", pw, kHello, "version 3 of the 25-bit engine: 4 lanes, a file salt",
         message3(B25, kHello, 0xa8, 0xb8)},
        {"25-v3-release-cost", "success", 25, "file", pw, kHello,
         "version 3 at the release cost, 3 passes over 256 MiB in 4 lanes",
         message3(B25, kHello, 0xac, 0xbc, kRelease3)},
        {"128-v3-cut-in-header", "header-failure", 128, "file", pw, "",
         "version 3 cut after 70 bytes: longer than a version 1 header, shorter than its own", hello3.substr(0, 70)},
        {"128-v3-too-many-lanes", "excessive-kdf", 128, "file", pw, "", "17 lanes, one more than accepted",
         withByte(hello3, 11, 17)},
        {"128-v3-no-lanes", "excessive-kdf", 128, "file", pw, "", "0 lanes", withByte(hello3, 11, 0)},
        {"128-v3-too-little-memory-for-lanes", "excessive-kdf", 128, "file", pw, "",
         "16 lanes over 32 KiB, less than 8 KiB a lane", withByte(hello3, 11, 16)},
        {"128-v3-file-salt-changed", "header-mac-failure", 128, "file", pw, "", "one bit of the file salt changed",
         flipped(hello3, 40)},
        {"128-v3-lanes-changed", "header-mac-failure", 128, "file", pw, "", "4 lanes changed to 2",
         withByte(hello3, 11, 2)},
        {"128-v3-second-chunk-changed", "payload-failure", 128, "file", pw, "",
         "128-v3-same-derivation with the first byte of its second chunk changed",
         flipped(twoChunks3, kHeaderSize + unit)},
        {"128-v3-cut-after-header", "truncated", 128, "file", pw, "", "the version 3 header alone",
         hello3.substr(0, kHeaderSize)},

        // Version 4: the cost raised, and 25-bit files keep bits of their own.
        {"128-v4-hello", "success", 128, "file", pw, kHello, "version 4: 4 lanes, a file salt", hello4},
        {"128-v4-release-cost", "success", 128, "file", pw, kHello,
         "version 4 at the release cost, 2 passes over 768 MiB in 4 lanes",
         message4(B128, kHello, 0xd4, 0xe4, kRelease4)},
        {"25-v4-release-cost", "success", 25, "file", pw, kHello,
         "version 4 of the 25-bit engine at the release cost, 2 passes over 768 MiB in 4 lanes",
         message4(B25, kHello, 0xdc, 0xec, kRelease4)},
        {"25-v4-batch-first", "success", 25, "file", pw, kHello,
         "one of two 25-bit files of a batch (25-v4-batch-second shares its derivation salt and cost); it keeps "
         "the 25 bits " +
             std::to_string(keptFirst) + ", from its file salt",
         batchFirst25},
        {"25-v4-batch-second", "success", 25, "file", pw, twoChunks,
         "the other file of the batch of 25-v4-batch-first; it keeps the 25 bits " + std::to_string(keptSecond) +
             ", so finding the first file's bits does not open it",
         batchSecond25},
        {"128-v4-too-much-memory", "excessive-kdf", 128, "file", pw, "",
         "version 4 asking for 1 GiB and 1 KiB of Argon2id memory, just beyond what is accepted",
         withLe32(hello4, 16, kMaxMemoryKiB + 1)},
        {"128-v4-too-many-passes", "excessive-kdf", 128, "file", pw, "", "version 4 with 11 Argon2id passes",
         withLe32(hello4, 12, 11)},
        {"128-v4-newer-version", "header-failure", 128, "file", pw, "", "format version 5 in the header",
         withByte(hello4, 8, 5)},

        // The armor's lines in the wrong order.
        {"128-text-lines-swapped", "armor-failure", 128, "text", pw, "",
         "128-text-hello with its first two body lines swapped: whole Base64, but no header where it starts",
         swappedLines(text128)},
    };
    for (const Vector& v : vectors) save(folder, v);
    std::printf("%zu vectors; the 25-bit collision took %d passwords\n", vectors.size(), tries);
    return 0;
}
