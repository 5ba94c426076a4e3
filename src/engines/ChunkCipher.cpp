#include "engines/ChunkCipher.h"

#include <atomic>
#include <climits>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <sodium.h>

#include "engines/FileFormat.h"

namespace quarda::cipher {

namespace {
std::atomic<std::uint64_t> contextsMade{0};

[[noreturn]] void cipherFailure() { throw std::runtime_error("The AES-GCM cipher of the crypto library failed"); }
}  // namespace

ChunkCipher::ChunkCipher(const SecretBytes<16>& key, bool encrypting) : ctx_(EVP_CIPHER_CTX_new())
{
    if (!ctx_) throw std::bad_alloc();
    ++contextsMade;
    const int ok = encrypting ? EVP_EncryptInit_ex(ctx_, EVP_aes_128_gcm(), nullptr, key.data(), nullptr)
                              : EVP_DecryptInit_ex(ctx_, EVP_aes_128_gcm(), nullptr, key.data(), nullptr);
    if (ok != 1) {
        EVP_CIPHER_CTX_free(ctx_);
        cipherFailure();
    }
}

ChunkCipher::~ChunkCipher() { EVP_CIPHER_CTX_free(ctx_); }  // also wipes the key schedule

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

std::size_t ChunkCipher::findFinalChunk(std::uint64_t index, const std::uint8_t* in, std::size_t size,
                                        std::size_t least)
{
    // The context takes the cipher text one byte at a time; at each end, a copy of it is asked
    // whether the 16 bytes there are the tag of what came before. One pass, not one per end.
    const auto nonce = chunkNonce(index, true);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> probe(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!probe || EVP_DecryptInit_ex(ctx_, nullptr, nullptr, nullptr, nonce.data()) != 1) cipherFailure();
    std::uint8_t plain[1] = {};
    std::size_t found = 0;
    for (std::size_t text = 0; text + kTagSize < size && found == 0; ++text) {
        int len = 0;
        if (text + kTagSize >= least) {
            if (EVP_CIPHER_CTX_copy(probe.get(), ctx_) != 1 ||
                EVP_CIPHER_CTX_ctrl(probe.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                                    const_cast<std::uint8_t*>(in + text)) != 1)
                cipherFailure();
            if (EVP_DecryptFinal_ex(probe.get(), plain, &len) == 1) found = text + kTagSize;
        }
        if (EVP_DecryptUpdate(ctx_, plain, &len, in + text, 1) != 1) cipherFailure();
    }
    sodium_memzero(plain, sizeof plain);
    return found;
}

ChunkCipherPool::Lease ChunkCipherPool::take()
{
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto cipher = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(cipher));
        }
    }
    return Lease(*this, std::make_unique<ChunkCipher>(key_, encrypting_));
}

std::uint64_t cipherContextsMade() { return contextsMade; }

void ChunkCipherPool::giveBack(std::unique_ptr<ChunkCipher> cipher) noexcept
{
    if (!cipher) return;
    const std::lock_guard lock(mutex_);
    try {
        idle_.push_back(std::move(cipher));
    } catch (...) {  // no room to keep it: it is freed, and the next block makes another
    }
}

}  // namespace quarda::cipher
