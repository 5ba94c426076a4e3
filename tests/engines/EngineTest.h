#pragma once
// What the engine suites share: a temporary folder, the cheap password derivation of the test
// build (a few tests turn it off), both engines, and file helpers.
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoadedEngine.h"
#include "support/TestEnvironment.h"

namespace quarda::cipher {

// How test names show an engine parameter (by default gtest shows its byte).
inline void PrintTo(EngineKind kind, std::ostream* out) { *out << engineLabel(kind); }

}  // namespace quarda::cipher

namespace quarda::test {

// Bytes that differ from chunk to chunk, so a swapped or repeated chunk shows.
std::string patternBytes(std::size_t size, unsigned seed = 1);

// The bytes a string holds, as the cipher's calls take them.
inline std::span<const std::uint8_t> bytesOf(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Names in folder that look like our working files.
std::vector<std::string> temporariesIn(const std::string& folder);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    LoadedEngine& engine(cipher::EngineKind kind);
    LoadedEngine& other(cipher::EngineKind kind) { return engine(cipher::otherEngine(kind)); }
    std::string file(const std::string& name) const { return folder_.file(name); }
    std::string folder() const { return folder_.path().string(); }

    // Writes contents under name and encrypts it with the engine; returns the path.
    std::string encrypted(cipher::EngineKind kind, const std::string& name, const std::string& contents,
                          const std::string& password = "correct horse");

private:
    TemporaryFolder folder_;
    TemporaryFolder state_;  // the working-file journal's, apart from the files
    ScopedEnvironment stateVar_{"XDG_STATE_HOME", state_.path().string()};
    ScopedEnvironment fastKdf_{"QUARDA_TEST_FAST_KDF", "1"};
    std::unique_ptr<LoadedEngine> e128_;
    std::unique_ptr<LoadedEngine> e25_;
};

// The two engines, for suites parameterised over them.
class EachEngine : public EngineTest, public ::testing::WithParamInterface<cipher::EngineKind> {
protected:
    cipher::EngineKind kind() const { return GetParam(); }
    LoadedEngine& engine() { return EngineTest::engine(GetParam()); }
};

std::string engineName(const ::testing::TestParamInfo<cipher::EngineKind>& info);

#define QUARDA_FOR_EACH_ENGINE(suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                           \
                             ::testing::Values(quarda::cipher::EngineKind::Bits128,                                    \
                                               quarda::cipher::EngineKind::Bits25),                                    \
                             quarda::test::engineName)

}  // namespace quarda::test
