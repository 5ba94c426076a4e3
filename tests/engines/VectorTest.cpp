// The committed vectors, at full cost: each gives its recorded outcome through the real
// engines, and the writer still produces them byte for byte from their salt and cost.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LoadedEngine.h"
#include "engines/Armor.h"
#include "engines/EngineResults.h"
#include "engines/Operations.h"
#include "support/TestEnvironment.h"

using namespace quarda;
using namespace quarda::test;
using cipher::EngineKind;

namespace {

struct Row {
    std::string file;
    EngineKind kind;
    std::string form;
    std::string password;
    std::string plain;
    std::string outcome;
};

std::vector<Row> manifest()
{
    std::ifstream in(std::string(QUARDA_ENGINE_VECTORS) + "/vectors.txt");
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Row r;
        int bits = 0;
        fields >> r.file >> bits >> r.form >> r.password >> r.plain >> r.outcome;
        r.kind = bits == 25 ? EngineKind::Bits25 : EngineKind::Bits128;
        rows.push_back(r);
    }
    return rows;
}

std::string vector(const std::string& name) { return readFile(std::string(QUARDA_ENGINE_VECTORS) + "/" + name); }

com::HResult expectedResult(const std::string& outcome)
{
    if (outcome == "ok") return com::S_OK;
    if (outcome == "header-failure") return cipher::kWrongPasswordOrDamaged;
    if (outcome == "payload-failure") return cipher::kDamaged;
    if (outcome == "other-engine") return cipher::kOtherEngine;
    ADD_FAILURE() << "unknown outcome " << outcome;
    return com::E_FAIL;
}

// What the writer makes today from the vector's salt and cost.
std::string rewritten(const Row& row, const std::string& stored)
{
    const std::string plain = vector(row.plain);
    std::string binary = stored;
    if (row.form == "text") {
        const auto bytes = cipher::dearmor(row.kind, stored);
        binary.assign(bytes.begin(), bytes.end());
    }
    std::array<std::uint8_t, cipher::kSaltSize> salt{};
    cipher::MemorySource in(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    std::string out;
    cipher::StringSink sink(out);
    if (row.form == "headerless") {
        std::copy_n(binary.begin(), salt.size(), salt.begin());
        cipher::writeHeaderlessMessage(row.kind, row.password, salt, in, sink);
        return out;
    }
    const auto parsed = cipher::parseHeader(
        std::span(reinterpret_cast<const std::uint8_t*>(binary.data()), binary.size()), row.kind);
    cipher::writeMessage(row.kind, row.password, parsed.header.kdf, parsed.header.salt, in, sink);
    if (row.form == "text") return cipher::armor(row.kind, std::vector<std::uint8_t>(out.begin(), out.end()));
    return out;
}

TEST(VectorTest, EveryVectorGivesItsRecordedOutcomeAtFullCost)
{
    ScopedEnvironment fullCost("QUARDA_TEST_FAST_KDF", "0");
    cipher::initialiseCrypto();
    TemporaryFolder folder;
    const auto rows = manifest();
    ASSERT_GE(rows.size(), 10u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + " with the " + (row.kind == EngineKind::Bits25 ? "25" : "128") + "-bit engine");
        LoadedEngine engine(row.kind);
        const std::string stored = vector(row.file);
        Outcome o;
        std::string result;
        if (row.form == "text") {
            o = engine.decryptText(stored, row.password, result);
        } else {
            const std::string path = folder.file(row.file);
            writeFile(path, stored);
            o = engine.decryptFile(path, row.password);
            result = readFile(path);
            if (!o.ok()) {
                EXPECT_TRUE(result == stored);
            }
            std::filesystem::remove(path);
        }
        EXPECT_EQ(o.result, expectedResult(row.outcome)) << o.description;
        if (row.outcome != "ok") continue;
        EXPECT_TRUE(result == vector(row.plain));
        EXPECT_TRUE(rewritten(row, stored) == stored) << "the writer no longer makes this vector";
    }
}

}  // namespace
