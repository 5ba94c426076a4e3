#include "EngineTest.h"

#include <filesystem>

#include "platform/WorkingNames.h"

namespace quarda::test {

std::string patternBytes(std::size_t size, unsigned seed)
{
    std::string out(size, '\0');
    std::uint32_t x = 2463534242u ^ seed;
    for (auto& c : out) {  // xorshift: cheap and never repeats within a chunk
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

std::vector<std::string> temporariesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (platform::looksLikeWorkingName(name)) names.push_back(name);
    }
    return names;
}

EngineTest::EngineTest() = default;

LoadedEngine& EngineTest::engine(cipher::EngineKind kind)
{
    auto& slot = kind == cipher::EngineKind::Bits25 ? e25_ : e128_;
    if (!slot) slot = std::make_unique<LoadedEngine>(kind);
    return *slot;
}

std::string EngineTest::encrypted(cipher::EngineKind kind, const std::string& name, const std::string& contents,
                                  const std::string& password)
{
    const std::string path = file(name);
    writeFile(path, contents);
    const Outcome o = engine(kind).encryptFile(path, password);
    if (!o.ok()) {
        ADD_FAILURE() << "encrypting " << name << " failed: " << o.description;
    }
    return path;
}

std::string engineName(const ::testing::TestParamInfo<cipher::EngineKind>& info)
{
    return info.param == cipher::EngineKind::Bits25 ? "Engine25" : "Engine128";
}

}  // namespace quarda::test
