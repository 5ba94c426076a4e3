#include "CliFolderTest.h"

#include <algorithm>
#include <filesystem>

namespace quarda::test {

namespace {

std::vector<std::string> namesIn(const std::string& folder, bool all, bool hidden)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (all || (name[0] == '.') == hidden) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

CliFolderTest::CliFolderTest() : fastKdf_("QUARDA_TEST_FAST_KDF", "1") { std::filesystem::create_directory(folder()); }

std::vector<std::string> CliFolderTest::entries() const { return namesIn(folder(), true, false); }

std::vector<std::string> CliFolderTest::entries(bool hidden) const { return namesIn(folder(), false, hidden); }

}  // namespace quarda::test
