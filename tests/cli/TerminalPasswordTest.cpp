#include <filesystem>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "core/Messages.h"
#include "support/TestEnvironment.h"

namespace {

class TerminalPasswordTest : public quarda::test::TemporaryHomeTest {
protected:
    TerminalPasswordTest() : fastKdf_("QUARDA_TEST_FAST_KDF", "1") {}

private:
    quarda::test::ScopedEnvironment fastKdf_;
};

// On a terminal the password and its repetition are asked without echo: the terminal never shows
// what was typed.
TEST_F(TerminalPasswordTest, AsksTwiceWithoutEchoAndComparesTheEntries)
{
    const std::string folder = home().string();
    quarda::test::writeFile(folder + "/a.txt", "x");
    auto r = quarda::test::runQuardaOnTerminal({"encrypt", "a.txt"},
                                               {{"Password: ", "Zq7Kx-first"}, {"Verify: ", "Zq7Kx-other"}}, folder);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(r.out.find("Zq7Kx"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The passwords you have entered do not match."), std::string::npos) << r.out;

    r = quarda::test::runQuardaOnTerminal({"encrypt", "a.txt"},
                                          {{"Password: ", "Zq7Kx-same"}, {"Verify: ", "Zq7Kx-same"}}, folder);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("Zq7Kx"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(folder + "/a.txt.Quarda128"));

    r = quarda::test::runQuardaOnTerminal({"decrypt", "a.txt.Quarda128"}, {{"Password: ", "Zq7Kx-same"}}, folder);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("Zq7Kx"), std::string::npos) << r.out;
    EXPECT_EQ(quarda::test::readFile(folder + "/a.txt"), "x");
}

// A question asked on the terminal takes the typed answer.
TEST_F(TerminalPasswordTest, AsksTheQuestionsOnTheTerminal)
{
    const std::string folder = home().string();
    quarda::test::writeFile(folder + "/a.txt", "x");
    quarda::test::writeFile(folder + "/a.txt.Quarda128", "an older file");
    const auto r = quarda::test::runQuardaOnTerminal({"encrypt", "a.txt"},
                                                     {{"Password: ", "pw"}, {"Verify: ", "pw"}, {"[c]ancel: ", "n"}},
                                                     folder);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(quarda::test::readFile(folder + "/a.txt.Quarda128"), "an older file");
}

}  // namespace
