#include "engines/ChunkCipher.h"

#include <climits>
#include <stdexcept>

#include <openssl/evp.h>
#include <sodium.h>

#include "engines/FileFormat.h"

namespace quarda::cipher {

namespace {
[[noreturn]] void cipherFailure() { throw std::runtime_error("The AES-GCM cipher of the crypto library failed"); }
}  // namespace

ChunkCipher::ChunkCipher(const SecretBytes<16>& key, bool encrypting) : ctx_(EVP_CIPHER_CTX_new())
{
    if (!ctx_) throw std::bad_alloc();
    const int ok = encrypting ? EVP_EncryptInit_ex(ctx_, EVP_aes_128_gcm(), nullptr, key.data(), nullptr)
                              : EVP_DecryptInit_ex(ctx_, EVP_aes_128_gcm(), nullptr, key.data(), nullptr);
    if (ok != 1) {
        EVP_CIPHER_CTX_free(ctx_);
        cipherFailure();
    }
}

ChunkCipher::~ChunkCipher() { EVP_CIPHER_CTX_free(ctx_); }  // also clears the key schedule

void ChunkCipher::seal(std::uint64_t index, bool final, const std::uint8_t* in, std::size_t size, std::uint8_t* out)
{
    const auto nonce = chunkNonce(index, final);
    int len = 0;
    int tail = 0;
    if (size > INT_MAX || EVP_EncryptInit_ex(ctx_, nullptr, nullptr, nullptr, nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx_, out, &len, in, static_cast<int>(size)) != 1 ||
        EVP_EncryptFinal_ex(ctx_, out + len, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_GET_TAG, kTagSize, out + size) != 1)
        cipherFailure();
}

bool ChunkCipher::open(std::uint64_t index, bool final, const std::uint8_t* in, std::size_t size, std::uint8_t* out)
{
    const auto nonce = chunkNonce(index, final);
    int len = 0;
    int tail = 0;
    if (size > INT_MAX || EVP_DecryptInit_ex(ctx_, nullptr, nullptr, nullptr, nonce.data()) != 1 ||
        EVP_DecryptUpdate(ctx_, out, &len, in, static_cast<int>(size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<std::uint8_t*>(in + size)) != 1)
        cipherFailure();
    // The update call has already produced plain text; it counts only if the tag verifies.
    if (EVP_DecryptFinal_ex(ctx_, out + len, &tail) == 1) return true;
    sodium_memzero(out, size);
    return false;
}

}  // namespace quarda::cipher
