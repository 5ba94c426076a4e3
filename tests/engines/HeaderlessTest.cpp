// The headerless form: no engine claims it, but the engine told decrypts it once its key
// commitment says the password is right.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/ChunkStream.h"
#include "engines/EngineResults.h"
#include "engines/FileIO.h"
#include "engines/Operations.h"

using namespace quarda;
using namespace quarda::test;
using cipher::kChunkSize;
using cipher::kHeaderlessPrefixSize;
using cipher::kTagSize;

namespace {

cipher::MemorySource sourceOf(const std::string& plain)
{
    return cipher::MemorySource(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
}

std::string headerlessBytes(cipher::EngineKind kind, const std::string& plain, const std::string& password)
{
    cipher::initialiseCrypto();
    auto in = sourceOf(plain);
    std::string out;
    cipher::StringSink sink(out);
    cipher::writeHeaderlessMessage(kind, password, cipher::randomSalt(), in, sink);
    return out;
}

// The form before the commitment: the salt straight before the payload.
std::string uncommittedBytes(cipher::EngineKind kind, const std::string& plain, const std::string& password)
{
    cipher::initialiseCrypto();
    const auto salt = cipher::randomSalt();
    cipher::FileKeys keys;
    cipher::deriveFileKeys(kind, cipher::KeyForm::Headerless, cipher::headerlessKdfParams(), salt, password, keys);
    auto in = sourceOf(plain);
    std::string out(salt.begin(), salt.end());
    cipher::StringSink sink(out);
    cipher::sealChunks(keys.payloadKey, kChunkSize, in, sink);
    return out;
}

using HeaderlessTest = EachEngine;

TEST_P(HeaderlessTest, IsNotClaimedButIsDecryptedByTheEngineTold)
{
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, kChunkSize, 3 * kChunkSize + 7}) {
        SCOPED_TRACE(length);
        const std::string plain = patternBytes(length);
        const std::string path = file("old.doc");
        writeFile(path, headerlessBytes(kind(), plain, "pw"));
        bool answer = true;
        ASSERT_TRUE(engine().isEncryptedFile(path, answer).ok());
        EXPECT_FALSE(answer);
        ASSERT_TRUE(engine().recognizesFile(path, answer).ok());
        EXPECT_FALSE(answer);
        ASSERT_TRUE(engine().checkPassword(path, "pw", answer).ok());
        EXPECT_TRUE(answer);
        ASSERT_TRUE(engine().checkPassword(path, "wrong", answer).ok());
        EXPECT_FALSE(answer);

        const std::string before = readFile(path);
        Outcome o = other(kind()).decryptFile(path, "pw");
        EXPECT_EQ(o.result, cipher::kWrongPasswordOrDamaged) << "the other engine must not read it";
        o = engine().decryptFile(path, "wrong");
        EXPECT_EQ(o.result, cipher::kWrongPasswordOrDamaged);
        EXPECT_TRUE(readFile(path) == before);
        o = engine().decryptFile(path, "pw");
        ASSERT_TRUE(o.ok()) << o.description;
        EXPECT_TRUE(readFile(path) == plain);
    }
}

TEST_P(HeaderlessTest, TheCommitmentDecidesThePasswordAndChunksAfterItAreDamage)
{
    const std::string good = headerlessBytes(kind(), patternBytes(2 * kChunkSize + 3), "pw");
    struct Case {
        const char* name;
        std::size_t offset;
        com::HResult result;
        const char* says;
        bool passwordChecks;
    } cases[] = {
        {"salt changed", 3, cipher::kWrongPasswordOrDamaged, "The password is wrong, or", false},
        {"commitment changed", cipher::kSaltSize + 7, cipher::kWrongPasswordOrDamaged, "The password is wrong, or",
         false},
        {"first chunk changed", kHeaderlessPrefixSize + 9, cipher::kDamaged, "chunk 1 of", true},
        {"second chunk changed", kHeaderlessPrefixSize + kChunkSize + kTagSize + 9, cipher::kDamaged, "chunk 2 of",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        bytes[c.offset] ^= 4;
        writeFile(file("old"), bytes);
        bool answer = !c.passwordChecks;
        ASSERT_TRUE(engine().checkPassword(file("old"), "pw", answer).ok());
        EXPECT_EQ(answer, c.passwordChecks);
        const Outcome o = engine().decryptFile(file("old"), "pw");
        EXPECT_EQ(o.result, c.result) << o.description;
        EXPECT_NE(o.description.find(c.says), std::string::npos) << o.description;
        EXPECT_TRUE(readFile(file("old")) == bytes);
    }
}

TEST_P(HeaderlessTest, TheFormWithoutACommitmentIsRefused)
{
    // Without a commitment, one file can be made to open under two passwords; such files are
    // refused under every password rather than opened under two.
    const std::string bytes = uncommittedBytes(kind(), patternBytes(100), "pw");
    writeFile(file("old"), bytes);
    bool answer = true;
    ASSERT_TRUE(engine().checkPassword(file("old"), "pw", answer).ok());
    EXPECT_FALSE(answer);
    const Outcome o = engine().decryptFile(file("old"), "pw");
    EXPECT_EQ(o.result, cipher::kWrongPasswordOrDamaged) << o.description;
    EXPECT_TRUE(readFile(file("old")) == bytes);
}

QUARDA_FOR_EACH_ENGINE(HeaderlessTest);

}  // namespace
