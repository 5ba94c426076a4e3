// Where the tool takes its password and its text from, how much of the text it reads, the
// questions it asks, and what a late Ctrl+C answers.
#include <filesystem>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "core/Messages.h"
#include "support/CaseName.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::runQuardaOnTerminal;
using quarda::test::writeFile;
namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class InputTest : public quarda::test::CliFolderTest {
protected:
    quarda::test::CliResult run(const Strings& args, const std::string& input = {},
                                const std::optional<std::string>& descriptor3 = std::nullopt)
    {
        return runQuarda(args, input, folder(), descriptor3);
    }
    void passwordFile(const std::string& name, const std::string& contents, fs::perms mode)
    {
        writeFile(path(name), contents);
        fs::permissions(path(name), mode);
    }
};

TEST_F(InputTest, ThePasswordComesFromADescriptorOrAFileOnlyItsOwnerReads)
{
    writeFile(path("a.txt"), "contents");
    auto r = run({"encrypt", "--password-fd", "3", "a.txt"}, {}, "pw\nnot part of it\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    passwordFile("pw", "pw\r\nsecond line\n", fs::perms::owner_read | fs::perms::owner_write);
    r = run({"decrypt", "--password-file", "pw", "a.txt.Quarda128"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(path("a.txt")), "contents");
    fs::remove(path("a.txt"));

    // With the password from elsewhere, all of standard input is the text.
    r = run({"encrypt-text", "--password-fd=3"}, "first\nsecond\n", "pw\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = run({"decrypt-text", "--password-file=pw"}, r.out);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "first\nsecond\n");
}

TEST_F(InputTest, APasswordThatCannotBeHadIsRefusedWithTheReasonBeforeAnythingIsTouched)
{
    writeFile(path("a.txt"), "contents");
    passwordFile("shared", "pw\n", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    passwordFile("group", "pw\n", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(path("folder"));
    const struct {
        Strings args;
        const char* says;
    } cases[] = {
        {{"--password-file", "shared"}, "shared: others may read this file (mode 0604); make it readable by you alone"},
        {{"--password-file", "group"}, "group: others may read this file (mode 0440)"},
        {{"--password-file", "missing"}, "missing: No such file or directory"},
        {{"--password-file", "folder"}, "folder: is a folder"},
        {{"--password-fd", "7"}, "the password could not be read from descriptor 7: Bad file descriptor"},
    };
    for (const auto& c : cases) {
        Strings args{"encrypt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("a.txt");
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_NE(r.err.find(std::string("quarda: ") + c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("pw"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(path("a.txt")), "contents");
        EXPECT_FALSE(fs::exists(path("a.txt.Quarda128")));
    }
    for (const Strings& args : std::vector<Strings>{{"encrypt", "--password-stdin", "--password-fd", "3", "a.txt"},
                                                    {"encrypt", "--password-fd", "three", "a.txt"},
                                                    {"encrypt", "--password-file", "a.txt"},
                                                    {"check", "--password-fd", "3", "a.txt"}}) {
        const auto r = run(args, "pw\n", "pw\n");
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_FALSE(fs::exists(path("a.txt.Quarda128")));
    }
}

// 300 MiB once reached more than a gigabyte before the refusal; now reading stops one byte past
// the largest text the engine takes, and the engine refuses with its own words.
TEST_F(InputTest, TextIsReadNoFurtherThanTheLargestTheEngineTakes)
{
    const std::string large(std::size_t{300} << 20, 'x');
    const struct {
        const char* command;
        const char* says;
    } cases[] = {
        {"encrypt-text", "The text is too long to encrypt as text (at most 32 MiB)"},
        {"decrypt-text", "The text is longer than any encrypted text (at most 64 MiB)"},
    };
    for (const auto& c : cases) {
        const auto r = run({c.command, "--password-fd", "3", "--mode", "128"}, large, "pw\n");
        EXPECT_EQ(r.exitCode, 3) << c.command;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
#if !defined(__SANITIZE_ADDRESS__)  // whose quarantine holds freed blocks back
        EXPECT_LT(r.peakMemoryKiB, 450 * 1024) << c.command;
#endif
    }
    // The largest text itself goes through.
    const auto r = run({"encrypt-text", "--password-fd", "3", "--mode", "128"}, large.substr(0, 32 << 20), "pw\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(InputTest, EncryptTextAsksTwiceOnATerminal)
{
    auto r = runQuardaOnTerminal({"encrypt-text"}, {{"Password: ", "Zq7Kx-one"}, {"Verify: ", "Zq7Kx-two"}}, folder());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("The passwords you have entered do not match."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Zq7Kx"), std::string::npos) << r.out;

    r = runQuardaOnTerminal({"encrypt-text"},
                            {{"Password: ", "Zq7Kx-same"}, {"Verify: ", "Zq7Kx-same"}, {"\n", "a line\n\x04"}},
                            folder());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("-----BEGIN PELORA.QUARDA 128-BIT MESSAGE-----"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Zq7Kx"), std::string::npos) << r.out;
}

TEST_F(InputTest, CheckAsksEveryInstalledEngineAndNamesTheOneThatKnewTheFile)
{
    writeFile(path("notes"), "a");
    writeFile(path("weak"), "b");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "--mode", "128", "notes"}, "pw\n").exitCode, 0);
    ASSERT_EQ(run({"encrypt", "--password-stdin", "--mode", "25", "weak"}, "pw\n").exitCode, 0);
    writeFile(path("plain.txt"), "never encrypted");
    auto r = run({"check", "notes.Quarda128", "weak.Quarda25"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "notes.Quarda128: encrypted (128-bit engine)\nweak.Quarda25: encrypted (25-bit engine)\n");
    r = run({"check", "weak.Quarda25", "plain.txt"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, "weak.Quarda25: encrypted (25-bit engine)\nplain.txt: not encrypted by Quarda\n");
    // --mode asks that engine alone.
    r = run({"check", "--mode", "128", "weak.Quarda25"});
    EXPECT_EQ(r.exitCode, 4);
}

TEST_F(InputTest, NoKeepsAnEarlierPlainFileInTheWayOfDecryptionAndSkipsThatFile)
{
    for (const char* name : {"a.txt", "b.txt"}) writeFile(path(name), std::string("secret ") + name);
    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt", "b.txt"}, "pw\n").exitCode, 0);
    writeFile(path("a.txt"), "an earlier a");
    auto r = run({"decrypt", "--password-stdin", "--no", "a.txt.Quarda128", "b.txt.Quarda128"}, "pw\n");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "b.txt\n");
    EXPECT_NE(r.err.find("quarda: a.txt.Quarda128: a.txt is there already and is kept (--no)"), std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(path("a.txt")), "an earlier a");
    EXPECT_EQ(readFile(path("b.txt")), "secret b.txt");
    EXPECT_TRUE(fs::exists(path("a.txt.Quarda128")));

    r = run({"decrypt", "--password-stdin", "--yes", "a.txt.Quarda128"}, "pw\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(path("a.txt")), "secret a.txt");
    EXPECT_EQ(readFile((home() / ".local/share/Trash/files/a.txt").string()), "an earlier a");
}

// On a terminal the question is asked; an answer that is not one of the choices asks again.
TEST_F(InputTest, OnATerminalDecryptionAsksBeforeTakingTheNameOfAnEarlierFile)
{
    writeFile(path("a.txt"), "secret");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt"}, "pw\n").exitCode, 0);
    writeFile(path("a.txt"), "an earlier one");
    auto r = runQuardaOnTerminal({"decrypt", "a.txt.Quarda128"},
                                 {{"Password: ", "pw"}, {"[n]o: ", "maybe"}, {"[n]o: ", "nope"}, {"[n]o: ", "no"}},
                                 folder());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(readFile(path("a.txt")), "an earlier one");
    r = runQuardaOnTerminal({"decrypt", "a.txt.Quarda128"}, {{"Password: ", "pw"}, {"[n]o: ", " Y "}}, folder());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(readFile(path("a.txt")), "secret");
}

// Ctrl+C arriving at each step of the work: before the engine has written the new version the
// file is left as it was (130, said so); once the work is done, however late the Ctrl+C, the
// file counts as done.
struct LateCtrlC {
    const char* name;
    bool decrypt;
    const char* point;
    int exitCode;
};

class LateCtrlCTest : public InputTest, public testing::WithParamInterface<LateCtrlC> {};

TEST_P(LateCtrlCTest, TheExitCodeSaysWhetherTheFileWasDone)
{
    const LateCtrlC& c = GetParam();
    writeFile(path("a.txt"), "contents");
    if (c.decrypt) {
        ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt"}, "pw\n").exitCode, 0);
    }
    const std::string file = c.decrypt ? "a.txt.Quarda128" : "a.txt";
    const std::string result = c.decrypt ? "a.txt" : "a.txt.Quarda128";
    const quarda::test::ScopedEnvironment interrupt("QUARDA_TEST_INTERRUPT_AT", c.point);
    const auto r = run({c.decrypt ? "decrypt" : "encrypt", "--password-stdin", file}, "pw\n");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.exitCode == 130) {
        EXPECT_EQ(r.err, "quarda: interrupted; " + file + " is as it was\n");
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(fs::exists(path(result)));
        EXPECT_TRUE(fs::exists(path(file)));
    } else {
        EXPECT_EQ(r.out, result + "\n");
        EXPECT_TRUE(fs::exists(path(result)));
        EXPECT_EQ(fs::exists(path(file)), c.decrypt);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, LateCtrlCTest,
                         testing::Values(LateCtrlC{"EncryptBeforeTheEngine", false, "linked", 130},
                                         LateCtrlC{"EncryptEngineDone", false, "engine-done", 0},
                                         LateCtrlC{"EncryptPlaced", false, "placed", 0},
                                         LateCtrlC{"DecryptBeforeTheEngine", true, "linked", 130},
                                         LateCtrlC{"DecryptEngineDone", true, "engine-done", 0},
                                         LateCtrlC{"DecryptPlaced", true, "placed", 0}),
                         quarda::test::DescribedBy<&LateCtrlC::name>());

}  // namespace
