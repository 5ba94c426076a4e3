// One password derivation for a batch of files. Through the real components: the files of a
// batch share their derivation salt and cost and nothing else (each has its own file salt, so
// its own keys), each opens on its own without the batch, and a call under another password is
// no part of it. In the cipher library: a batch derives once for writing and once per
// derivation salt for reading, and keeps nothing once it ends.
#include <algorithm>
#include <set>

#include <argon2.h>
#include <sodium.h>

#include "EngineTest.h"
#include "engines/EngineResults.h"
#include "engines/KeyBatch.h"
#include "engines/KeySchedule.h"
#include "engines/PasswordHash.h"
#include "interfaces/QuardaBatch.h"
#include "platform/WideText.h"

using namespace quarda;
using namespace quarda::test;

namespace {

cipher::Header headerOf(const std::string& path, cipher::EngineKind kind)
{
    const std::string bytes = readFile(path);
    const auto parsed =
        cipher::parseHeader(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), kind);
    EXPECT_EQ(parsed.verdict, cipher::HeaderVerdict::Ours);
    return parsed.header;
}

class BatchTest : public EachEngine {
protected:
    com::ComPtr<batch::IQuardaBatch> batchOf(LoadedEngine& engine)
    {
        com::ComPtr<batch::IQuardaBatch> batch;
        EXPECT_TRUE(com::succeeded(engine.object()->QueryInterface(batch::IID_IQuardaBatch, batch.put())));
        return batch;
    }
    std::string plainFile(const std::string& name, const std::string& contents)
    {
        writeFile(file(name), contents);
        return file(name);
    }
};

TEST_P(BatchTest, FilesOfABatchShareTheirDerivationAndNothingElse)
{
    const std::string contents = patternBytes(70000);  // the same plain text in every file
    const auto batch = batchOf(engine());
    ASSERT_TRUE(batch);
    ASSERT_TRUE(com::succeeded(batch->BeginBatch(u"batch password")));
    std::vector<std::string> inBatch;
    for (int i = 0; i < 3; ++i) {
        inBatch.push_back(plainFile("batch" + std::to_string(i), contents));
        ASSERT_TRUE(engine().encryptFile(inBatch.back(), "batch password").ok());
    }
    const std::string otherPassword = plainFile("other", contents);
    ASSERT_TRUE(engine().encryptFile(otherPassword, "another password").ok());
    ASSERT_TRUE(com::succeeded(batch->EndBatch()));
    const std::string after = plainFile("after", contents);
    ASSERT_TRUE(engine().encryptFile(after, "batch password").ok());

    const cipher::Header first = headerOf(inBatch[0], kind());
    std::set<std::array<std::uint8_t, cipher::kSaltSize>> fileSalts;
    std::set<std::string> payloads;
    for (const std::string& path : inBatch) {
        const cipher::Header h = headerOf(path, kind());
        EXPECT_EQ(h.salt, first.salt) << "one derivation for the batch";
        EXPECT_EQ(h.kdf, first.kdf);
        fileSalts.insert(h.fileSalt);
        payloads.insert(readFile(path).substr(cipher::kHeaderSize));
    }
    EXPECT_EQ(fileSalts.size(), inBatch.size()) << "every file has a file salt of its own";
    EXPECT_EQ(payloads.size(), inBatch.size()) << "so keys of its own: the same text encrypts differently";
    EXPECT_NE(headerOf(otherPassword, kind()).salt, first.salt) << "another password is no part of the batch";
    EXPECT_NE(headerOf(after, kind()).salt, first.salt) << "the batch has ended";

    // Each opens on its own, with a fresh object and no batch.
    LoadedEngine fresh(kind());
    for (const std::string& path : inBatch) {
        EXPECT_EQ(fresh.decryptFile(path, "another password").result, cipher::kWrongPasswordOrDamaged);
        ASSERT_TRUE(fresh.decryptFile(path, "batch password").ok());
        EXPECT_TRUE(readFile(path) == contents);
    }
    EXPECT_EQ(fresh.decryptFile(otherPassword, "batch password").result, cipher::kWrongPasswordOrDamaged);
    EXPECT_TRUE(fresh.decryptFile(otherPassword, "another password").ok());
}

// A 25-bit file's key is found by trying all 2^25 values of its kept bits against its header.
// The files of a batch share their derivation, but each keeps bits of its own: the value that
// opens one file opens none of the others.
TEST(WeakBatchTest, A25BitSearchOpensOneFileOfABatchNotTheOthers)
{
    cipher::initialiseCrypto();
    ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    TemporaryFolder folder;
    LoadedEngine engine(cipher::EngineKind::Bits25);
    com::ComPtr<batch::IQuardaBatch> batch;
    ASSERT_TRUE(com::succeeded(engine.object()->QueryInterface(batch::IID_IQuardaBatch, batch.put())));
    ASSERT_TRUE(com::succeeded(batch->BeginBatch(u"pw")));
    std::vector<cipher::Header> headers;
    for (int i = 0; i < 8; ++i) {
        const std::string path = folder.file("f" + std::to_string(i));
        writeFile(path, "plain");
        ASSERT_TRUE(engine.encryptFile(path, "pw").ok());
        headers.push_back(headerOf(path, cipher::EngineKind::Bits25));
    }
    ASSERT_TRUE(com::succeeded(batch->EndBatch()));

    cipher::PasswordKey key;
    cipher::derivePasswordKey(headers[0].kdf, headers[0].salt, "pw", key);
    std::set<std::uint32_t> kept;
    for (const cipher::Header& h : headers) {
        ASSERT_EQ(h.salt, headers[0].salt) << "one derivation for the batch";
        ASSERT_EQ(h.version, cipher::kFormatVersion);
        kept.insert(cipher::keptBits(key, h));
    }
    EXPECT_EQ(kept.size(), headers.size()) << "every file keeps bits of its own";
    const std::uint32_t found = cipher::keptBits(key, headers[0]);  // what a search of the first file finds
    for (std::size_t i = 0; i < headers.size(); ++i) {
        cipher::FileKeys keys;
        cipher::fileKeysFromKeptBits(found, headers[i], keys);
        EXPECT_EQ(cipher::headerMacMatches(keys, headers[i]), i == 0) << "file " << i;
    }
}

TEST_P(BatchTest, ABatchReadsFilesOfManyDerivationsAndTellsAWrongPassword)
{
    std::vector<std::string> paths;
    for (unsigned i = 0; i < 3; ++i)
        paths.push_back(encrypted(kind(), "f" + std::to_string(i), patternBytes(100, i), "pw"));
    const std::string stranger = encrypted(kind(), "stranger", "not ours", "someone else's");
    const auto batch = batchOf(engine());
    ASSERT_TRUE(com::succeeded(batch->BeginBatch(u"pw")));
    bool opens = false;
    ASSERT_TRUE(engine().checkPassword(stranger, "pw", opens).ok());
    EXPECT_FALSE(opens);
    EXPECT_EQ(engine().decryptFile(stranger, "pw").result, cipher::kWrongPasswordOrDamaged);
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_TRUE(engine().checkPassword(paths[i], "pw", opens).ok());
        EXPECT_TRUE(opens);
        ASSERT_TRUE(engine().decryptFile(paths[i], "pw").ok());
        EXPECT_TRUE(readFile(paths[i]) == patternBytes(100, i));
    }
    EXPECT_TRUE(com::succeeded(batch->EndBatch()));
}

QUARDA_FOR_EACH_ENGINE(BatchTest);

class KeyBatchTest : public ::testing::Test {
protected:
    KeyBatchTest() { cipher::initialiseCrypto(); }
    ~KeyBatchTest() override { cipher::endKeyBatch(); }

    ScopedEnvironment fastKdf_{"QUARDA_TEST_FAST_KDF", "1"};
    const cipher::KdfParams kdf_ = cipher::writingKdfParams();
};

TEST_F(KeyBatchTest, DerivesOnceForWritingAndOncePerSaltForReading)
{
    using cipher::EngineKind;
    using cipher::KeyForm;
    const auto derivations = [base = cipher::argon2Derivations()] { return cipher::argon2Derivations() - base; };
    cipher::beginKeyBatch("pw");
    std::array<std::uint8_t, cipher::kSaltSize> salt{}, again{};
    cipher::PasswordKey key, same;
    cipher::writingPasswordKey(EngineKind::Bits128, kdf_, "pw", salt, key);
    cipher::writingPasswordKey(EngineKind::Bits128, kdf_, "pw", again, same);
    EXPECT_EQ(salt, again);
    EXPECT_EQ(sodium_memcmp(key.data(), same.data(), key.size()), 0);
    EXPECT_EQ(derivations(), 1u);

    cipher::passwordKeyFor(EngineKind::Bits128, KeyForm::Current, kdf_, salt, "pw", same);
    EXPECT_EQ(derivations(), 1u) << "the writing derivation serves reading too";
    const auto other = cipher::randomSalt();
    for (int i = 0; i < 3; ++i) cipher::passwordKeyFor(EngineKind::Bits128, KeyForm::Current, kdf_, other, "pw", same);
    EXPECT_EQ(derivations(), 2u) << "once per derivation salt";
    cipher::passwordKeyFor(EngineKind::Bits128, KeyForm::Headerless, kdf_, other, "pw", same);
    EXPECT_EQ(derivations(), 3u) << "the form is part of what was derived";

    cipher::passwordKeyFor(EngineKind::Bits128, KeyForm::Current, kdf_, salt, "not pw", same);
    EXPECT_EQ(derivations(), 4u) << "another password derives on its own";
    EXPECT_NE(sodium_memcmp(key.data(), same.data(), key.size()), 0);

    cipher::endKeyBatch();
    cipher::passwordKeyFor(EngineKind::Bits128, KeyForm::Current, kdf_, salt, "pw", same);
    EXPECT_EQ(derivations(), 5u) << "an ended batch keeps nothing";
    EXPECT_EQ(sodium_memcmp(key.data(), same.data(), key.size()), 0) << "and the key is the same one";
}

// Our memory and threads change nothing of the function: the reference implementation with its
// own memory gives the same bytes, for one lane and for several, and libsodium (which derived
// the keys of one lane before) the same for one lane.
TEST(PasswordHashTest, GivesWhatTheReferenceGives)
{
    cipher::initialiseCrypto();
    const std::string password = "correct horse";
    const std::array<std::uint8_t, 16> salt{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (const cipher::Argon2Cost cost :
         {cipher::Argon2Cost{1, 64, 1}, cipher::Argon2Cost{2, 256, 4}, cipher::Argon2Cost{1, 1024, 16}}) {
        SCOPED_TRACE(std::to_string(cost.lanes) + " lanes over " + std::to_string(cost.memoryKiB) + " KiB");
        std::array<std::uint8_t, 32> ours{}, reference{};
        cipher::argon2id(ours, password, salt, cost);
        ASSERT_EQ(argon2id_hash_raw(cost.passes, cost.memoryKiB, cost.lanes, password.data(), password.size(),
                                    salt.data(), salt.size(), reference.data(), reference.size()),
                  ARGON2_OK);
        EXPECT_EQ(ours, reference);
        if (cost.lanes != 1) continue;
        std::array<std::uint8_t, 32> sodium{};
        ASSERT_EQ(crypto_pwhash_argon2id(sodium.data(), sodium.size(), password.data(), password.size(), salt.data(),
                                         cost.passes, std::size_t{cost.memoryKiB} * 1024,
                                         crypto_pwhash_argon2id_ALG_ARGON2ID13),
                  0);
        EXPECT_EQ(ours, sodium);
    }
}

}  // namespace
