// The committed vectors, one test each, with the real password derivation: every vector gives
// the outcome class it states through the real engines, a failure leaves the file as it was and
// releases no plain text, and the writer still makes every vector that opens, byte for byte,
// from its salt and cost.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "LoadedEngine.h"
#include "VectorFile.h"
#include "engines/Armor.h"
#include "engines/EngineResults.h"
#include "engines/Operations.h"
#include "support/TestEnvironment.h"

using namespace quarda;
using namespace quarda::test;
using cipher::EngineKind;

namespace {

using Vector = VectorFile;

std::string folder() { return QUARDA_ENGINE_VECTORS; }

std::vector<std::string> vectorNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.path().extension().empty()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Vector load(const std::string& name) { return parseVector(readFile(folder() + "/" + name)); }

// What each class of failure answers: the result codes and a phrase of the description.
struct Refusal {
    std::vector<com::HResult> results;
    std::vector<std::string> phrases;
    bool passwordChecks;  // CheckPassword still says yes: the header is whole and the password right
};

const std::map<std::string, Refusal>& refusals()
{
    static const std::map<std::string, Refusal> table = {
        {"header-failure", {{cipher::kDamaged}, {"inside its header", "newer version"}, false}},
        {"bad-field", {{cipher::kDamaged}, {"values this engine never writes"}, false}},
        {"excessive-kdf", {{cipher::kDamaged}, {"beyond what this engine accepts"}, false}},
        {"header-mac-failure", {{cipher::kWrongPasswordOrDamaged}, {"the header of"}, false}},
        {"payload-failure", {{cipher::kDamaged}, {"does not verify"}, true}},
        {"truncated", {{cipher::kDamaged}, {"is incomplete"}, true}},
        {"appended", {{cipher::kDamaged}, {"data was added after the end"}, true}},
        {"other-engine", {{cipher::kOtherEngine}, {"was encrypted by the"}, false}},
        {"armor-failure",
         {{cipher::kDamaged, cipher::kNotThisEngine},
          {"The encrypted text is damaged", "is not encrypted text"},
          false}},
        {"headerless-failure",
         {{cipher::kWrongPasswordOrDamaged, cipher::kNotThisEngine}, {"or it is damaged"}, false}},
    };
    return table;
}

// What the writer makes today from the vector's salt and cost.
std::string rewritten(const Vector& v, const std::string& plain)
{
    std::string binary = v.body;
    if (v.form == "text") {
        const auto bytes = cipher::dearmor(v.kind, v.body);
        binary.assign(bytes.begin(), bytes.end());
    }
    cipher::MemorySource in(bytesOf(plain));
    std::string out;
    cipher::StringSink sink(out);
    if (v.form == "headerless") {
        std::array<std::uint8_t, cipher::kSaltSize> salt{};
        std::copy_n(binary.begin(), salt.size(), salt.begin());
        cipher::writeHeaderlessMessage(v.kind, v.passwords.front(), salt, in, sink);
        return out;
    }
    const auto parsed = cipher::parseHeader(bytesOf(binary), v.kind);
    cipher::writeMessage(parsed.header, v.passwords.front(), in, sink);
    if (v.form == "text")
        return cipher::armor(v.kind, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
    return out;
}

class VectorTest : public ::testing::TestWithParam<std::string> {
protected:
    VectorTest() { cipher::initialiseCrypto(); }

    TemporaryFolder files_;
    ScopedEnvironment fullCost_{"QUARDA_TEST_FAST_KDF", "0"};
};

TEST_P(VectorTest, GivesTheOutcomeItStates)
{
    const Vector v = load(GetParam());
    ASSERT_FALSE(v.expect.empty()) << "no outcome stated";
    ASSERT_FALSE(v.passwords.empty());
    const bool success = v.expect == "success";
    const auto refusal = refusals().find(v.expect);
    ASSERT_TRUE(success || refusal != refusals().end()) << "unknown outcome class " << v.expect;
    LoadedEngine engine(v.kind);
    const std::string path = files_.file(GetParam());

    for (const std::string& password : v.passwords) {
        SCOPED_TRACE("password " + password);
        Outcome o;
        std::string result;
        if (v.form == "text") {
            o = engine.decryptText(v.body, password, result);
        } else {
            writeFile(path, v.body);
            bool opens = !success;
            ASSERT_TRUE(engine.checkPassword(path, password, opens).ok());
            EXPECT_EQ(opens, success || refusal->second.passwordChecks) << "what CheckPassword answers";
            bool claimed = false;
            ASSERT_TRUE(engine.isEncryptedFile(path, claimed).ok());
            if (success) {
                EXPECT_EQ(claimed, v.form == "file") << "only the header form is claimed";
            }
            o = engine.decryptFile(path, password);
            result = readFile(path);
        }
        if (success) {
            ASSERT_TRUE(o.ok()) << o.description;
            EXPECT_EQ(sha256Hex(result), v.plainSha256) << "not the plain text it was made from";
            EXPECT_TRUE(rewritten(v, result) == v.body) << "the writer no longer makes this vector";
            continue;
        }
        EXPECT_FALSE(o.ok()) << "opened, but it must be refused as " << v.expect;
        const auto& results = refusal->second.results;
        EXPECT_NE(std::find(results.begin(), results.end(), o.result), results.end())
            << "result " << std::hex << o.result << ": " << o.description;
        const auto& phrases = refusal->second.phrases;
        EXPECT_TRUE(std::any_of(phrases.begin(), phrases.end(), [&](const std::string& p) {
            return o.description.find(p) != std::string::npos;
        })) << o.description;
        if (v.form == "text") {
            EXPECT_TRUE(result.empty()) << "plain text released";
        } else {
            EXPECT_TRUE(result == v.body) << "the file changed";
        }
    }
}

std::string vectorTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Vectors, VectorTest, ::testing::ValuesIn(vectorNames()), vectorTestName);

}  // namespace
