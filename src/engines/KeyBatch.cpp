#include "engines/KeyBatch.h"

#include <sodium.h>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace quarda::cipher {

namespace {

// A batch of many files read from many derivations keeps the latest few.
constexpr std::size_t kMaxKeys = 32;

struct BatchKey {
    BatchKey(EngineKind e, KeyForm f, const KdfParams& k, const std::array<std::uint8_t, kSaltSize>& s)
            : engine(e), form(f), kdf(k), salt(s)
    {}
    EngineKind engine;
    KeyForm form;
    KdfParams kdf;
    std::array<std::uint8_t, kSaltSize> salt;
    PasswordKey key;
};

class KeyBatch {
public:
    explicit KeyBatch(std::string_view password)
    {
        randombytes_buf(hashKey_.data(), hashKey_.size());
        hashOf(password, passwordHash_);
    }

    // Told by a keyed hash, so that the batch holds no copy of the password itself.
    bool isFor(std::string_view password) const
    {
        SecretBytes<32> hash;
        hashOf(password, hash);
        return sodium_memcmp(hash.data(), passwordHash_.data(), hash.size()) == 0;
    }

    const BatchKey* find(EngineKind engine, KeyForm form, const KdfParams& kdf,
                         const std::array<std::uint8_t, kSaltSize>& salt) const
    {
        for (const auto& k : keys_)
            if (k->engine == engine && k->form == form && k->kdf == kdf && k->salt == salt) return k.get();
        return nullptr;
    }

    const BatchKey& derive(EngineKind engine, KeyForm form, const KdfParams& kdf,
                           const std::array<std::uint8_t, kSaltSize>& salt, std::string_view password)
    {
        auto entry = std::make_unique<BatchKey>(engine, form, kdf, salt);
        derivePasswordKey(kdf, salt, password, entry->key);
        if (keys_.size() == kMaxKeys) keys_.pop_front();
        keys_.push_back(std::move(entry));
        return *keys_.back();
    }

    std::optional<std::array<std::uint8_t, kSaltSize>>& writingSalt(EngineKind engine)
    {
        return engine == EngineKind::Bits25 ? writing25_ : writing128_;
    }

private:
    void hashOf(std::string_view password, SecretBytes<32>& hash) const
    {
        crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(password.data()),
                           password.size(), hashKey_.data(), hashKey_.size());
    }

    SecretBytes<32> hashKey_;
    SecretBytes<32> passwordHash_;
    std::deque<std::unique_ptr<BatchKey>> keys_;
    std::optional<std::array<std::uint8_t, kSaltSize>> writing128_, writing25_;
};

std::mutex batchLock;
std::unique_ptr<KeyBatch> openBatch;  // under batchLock

void copyKey(const PasswordKey& from, PasswordKey& to) { std::memcpy(to.data(), from.data(), to.size()); }

}  // namespace

void beginKeyBatch(std::string_view password)
{
    auto batch = std::make_unique<KeyBatch>(password);
    const std::lock_guard lock(batchLock);
    openBatch = std::move(batch);
}

void endKeyBatch()
{
    std::unique_ptr<KeyBatch> ended;
    const std::lock_guard lock(batchLock);
    ended = std::move(openBatch);
}

void passwordKeyFor(EngineKind engine, KeyForm form, const KdfParams& kdf,
                    const std::array<std::uint8_t, kSaltSize>& salt, std::string_view password, PasswordKey& key)
{
    {
        // Derivations of a batch run one at a time: they share one memory area anyway.
        const std::lock_guard lock(batchLock);
        if (openBatch && openBatch->isFor(password)) {
            const BatchKey* known = openBatch->find(engine, form, kdf, salt);
            copyKey(known ? known->key : openBatch->derive(engine, form, kdf, salt, password).key, key);
            return;
        }
    }
    derivePasswordKey(kdf, salt, password, key);
}

void writingPasswordKey(EngineKind engine, const KdfParams& kdf, std::string_view password,
                        std::array<std::uint8_t, kSaltSize>& salt, PasswordKey& key)
{
    {
        const std::lock_guard lock(batchLock);
        if (openBatch && openBatch->isFor(password)) {
            auto& writing = openBatch->writingSalt(engine);
            const BatchKey* known = writing ? openBatch->find(engine, KeyForm::Current, kdf, *writing) : nullptr;
            if (!known) {
                writing = randomSalt();
                known = &openBatch->derive(engine, KeyForm::Current, kdf, *writing, password);
            }
            salt = *writing;
            copyKey(known->key, key);
            return;
        }
    }
    salt = randomSalt();
    derivePasswordKey(kdf, salt, password, key);
}

}  // namespace quarda::cipher
