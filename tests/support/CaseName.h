#pragma once
// Names of parameterised cases made from their description, so ctest lists "Modes/DecryptTest.
// .../128_keep" and not the bytes of the parameter, and the name stays the same between builds.
//   INSTANTIATE_TEST_SUITE_P(Modes, DecryptTest, ::testing::Values(...),
//                            quarda::test::DescribedBy<&DecryptCase::what>());
#include <string>

#include <gtest/gtest.h>

namespace quarda::test {

// Letters and digits kept, every other run of characters one '_' ("128, keep" -> "128_keep").
inline std::string caseName(const std::string& description)
{
    std::string name;
    bool gap = false;
    for (const char c : description) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!word) {
            gap = !name.empty();
            continue;
        }
        if (gap) name += '_';
        gap = false;
        name += c;
    }
    return name.empty() ? "unnamed" : name;
}

template <auto Description>
struct DescribedBy {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return caseName(info.param.*Description);
    }
};

}  // namespace quarda::test
