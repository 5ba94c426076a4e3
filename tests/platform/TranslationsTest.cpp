// The languages the program speaks, from the variables that name them, as gettext programs read
// them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Translations.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

using platform::LocaleVariables;

struct LanguagesCase {
    const char* what;
    LocaleVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::vector<std::string> languages;
};

class MessageLanguagesTest : public ::testing::TestWithParam<LanguagesCase> {};

TEST_P(MessageLanguagesTest, AreTheOnesTheVariablesName)
{
    EXPECT_EQ(platform::messageLanguages(GetParam().variables), GetParam().languages);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, MessageLanguagesTest,
    ::testing::Values(
        LanguagesCase{"nothing set", {}, {}},
        LanguagesCase{"the locale of LANG", {"", "", "", "de_DE.UTF-8"}, {"de_DE"}},
        LanguagesCase{"a modifier goes", {"", "", "", "de_DE@euro"}, {"de_DE"}},
        LanguagesCase{"LC_MESSAGES over LANG", {"", "", "de_AT.UTF-8", "fr_FR.UTF-8"}, {"de_AT"}},
        LanguagesCase{"LC_ALL over LC_MESSAGES", {"", "fr_FR", "de_DE", "de_DE"}, {"fr_FR"}},
        LanguagesCase{"LANGUAGE's list in its order", {"fr:de_CH:de", "", "", "en_US.UTF-8"}, {"fr", "de_CH", "de"}},
        LanguagesCase{"empty entries of LANGUAGE", {":de:", "", "", "en_US"}, {"de"}},
        LanguagesCase{"C in LANG", {"", "", "", "C"}, {}},
        LanguagesCase{"LC_ALL=C over LANGUAGE", {"de", "C", "", "de_DE.UTF-8"}, {}},
        LanguagesCase{"C.UTF-8 alone", {"", "C.UTF-8", "", ""}, {}},
        LanguagesCase{"LANGUAGE over C.UTF-8, as the C library has it", {"de", "C.UTF-8", "", ""}, {"de"}},
        LanguagesCase{"POSIX in LC_MESSAGES", {"de", "", "POSIX", "de_DE.UTF-8"}, {}},
        LanguagesCase{"LANGUAGE without a locale", {"de", "", "", ""}, {}}),
    DescribedBy<&LanguagesCase::what>());

}  // namespace
}  // namespace quarda::test
