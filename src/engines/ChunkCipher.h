#pragma once
// AES-128-GCM over one chunk at a time, with the nonce of its position. One cipher context is
// set up per file and reused: only the nonce changes between chunks.
#include <cstddef>
#include <cstdint>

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

private:
    EVP_CIPHER_CTX* ctx_;
};

}  // namespace quarda::cipher
