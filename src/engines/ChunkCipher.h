#pragma once
// AES-128-GCM over one chunk at a time, with the nonce of its position. A cipher context holds
// the key schedule and is reused for every chunk it seals or opens: only the nonce changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engines/Secret.h"

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace quarda::cipher {

class ChunkCipher {
public:
    ChunkCipher(const SecretBytes<16>& key, bool encrypting);
    ~ChunkCipher();
    ChunkCipher(const ChunkCipher&) = delete;
    ChunkCipher& operator=(const ChunkCipher&) = delete;

    // out receives size bytes of cipher text and the 16-byte tag.
    void seal(std::uint64_t index, bool final, const std::uint8_t* in, std::size_t size, std::uint8_t* out);

    // in holds size bytes of cipher text followed by the tag. False when the tag does not match;
    // then out has been wiped, so nothing unauthenticated survives the call.
    bool open(std::uint64_t index, bool final, const std::uint8_t* in, std::size_t size, std::uint8_t* out);

    // The length, tag included, of a final chunk that verifies and ends before size, at least
    // least bytes long; 0 when there is none. It tells data added after a short final chunk
    // from damage, trying every end in one pass, and releases no plain text.
    std::size_t findFinalChunk(std::uint64_t index, const std::uint8_t* in, std::size_t size, std::size_t least);

private:
    EVP_CIPHER_CTX* ctx_;
};

// The cipher contexts of one stream: each thread that works on its blocks takes one for a block
// and gives it back, so a context (and its copy of the key schedule) is made once per worker,
// not once per block. All go when the pool goes.
class ChunkCipherPool {
public:
    ChunkCipherPool(const SecretBytes<16>& key, bool encrypting) : key_(key), encrypting_(encrypting) {}

    class Lease {
    public:
        Lease(ChunkCipherPool& pool, std::unique_ptr<ChunkCipher> cipher) : pool_(pool), cipher_(std::move(cipher)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.giveBack(std::move(cipher_)); }
        ChunkCipher& operator*() { return *cipher_; }
        ChunkCipher* operator->() { return cipher_.get(); }

    private:
        ChunkCipherPool& pool_;
        std::unique_ptr<ChunkCipher> cipher_;
    };

    Lease take();

private:
    void giveBack(std::unique_ptr<ChunkCipher> cipher) noexcept;

    const SecretBytes<16>& key_;
    const bool encrypting_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<ChunkCipher>> idle_;
};

// How many cipher contexts (each a copy of a key schedule) this process has made.
std::uint64_t cipherContextsMade();

}  // namespace quarda::cipher
