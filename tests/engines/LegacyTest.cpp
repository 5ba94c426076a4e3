// The headerless legacy form: no engine claims it, but the engine told decrypts it.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engines/EngineResults.h"
#include "engines/FileIO.h"
#include "engines/Operations.h"

using namespace quarda;
using namespace quarda::test;

namespace {

std::string legacyBytes(cipher::EngineKind kind, const std::string& plain, const std::string& password)
{
    cipher::initialiseCrypto();
    cipher::MemorySource in(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    std::string out;
    cipher::StringSink sink(out);
    cipher::writeLegacyMessage(kind, password, cipher::randomSalt(), in, sink);
    return out;
}

using LegacyTest = EachEngine;

TEST_P(LegacyTest, IsNotClaimedButIsDecryptedByTheEngineTold)
{
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, cipher::kChunkSize, 3 * cipher::kChunkSize + 7}) {
        SCOPED_TRACE(length);
        const std::string plain = patternBytes(length);
        const std::string path = file("old.doc");
        writeFile(path, legacyBytes(kind(), plain, "pw"));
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

TEST_P(LegacyTest, DamageAfterTheFirstBlockIsToldAsDamage)
{
    std::string bytes = legacyBytes(kind(), patternBytes(2 * cipher::kChunkSize + 3), "pw");
    bytes[cipher::kSaltSize + cipher::kChunkSize + cipher::kTagSize + 9] ^= 4;
    writeFile(file("old"), bytes);
    const Outcome o = engine().decryptFile(file("old"), "pw");
    EXPECT_EQ(o.result, cipher::kDamaged);
    EXPECT_NE(o.description.find("block 2 of"), std::string::npos) << o.description;
    EXPECT_TRUE(readFile(file("old")) == bytes);
}

QUARDA_FOR_EACH_ENGINE(LegacyTest);

}  // namespace
