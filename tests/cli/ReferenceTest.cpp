// The command reference as a person meets it: quarda --help, the manual page that man renders,
// and the completion bash offers.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "cli/CommandReference.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
using cli::commandReference;

struct Shell {
    int status = -1;
    std::string out, err;
};

Shell shell(const std::string& script)
{
    TemporaryFolder scratch;
    const std::string out = scratch.file("out"), err = scratch.file("err"), file = scratch.file("script");
    writeFile(file, script);
    Shell result;
    result.status = std::system(("bash " + file + " >" + out + " 2>" + err).c_str());
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

class ReferenceTest : public TemporaryHomeTest {};

TEST_F(ReferenceTest, HelpAndManualPageNameEveryCommandOptionAndExitCode)
{
    if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
    const CliResult help = runQuarda({"--help"}, "", home().string());
    ASSERT_EQ(help.exitCode, 0);
    // Rendered as man shows it, with every warning of the formatter on.
    const Shell manual = shell("LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l '" QUARDA_TEST_MANUAL "'");
    ASSERT_EQ(manual.status, 0) << manual.err;
    EXPECT_EQ(manual.err, "");

    const auto& reference = commandReference();
    for (const auto* list : {&reference.commands, &reference.options, &reference.exitCodes}) {
        for (const cli::ReferenceItem& item : *list) {
            const std::string term(item.term);
            EXPECT_NE(help.out.find("  " + term + " "), std::string::npos) << term << " in --help";
            EXPECT_NE(manual.out.find(term), std::string::npos) << term << " in the manual";
        }
    }
    for (const char* section : {"SYNOPSIS", "EXIT STATUS", "FILES", "EXAMPLES"})
        EXPECT_NE(manual.out.find(section), std::string::npos) << section;
}

// What bash offers for the words typed so far (the last one is the word being completed).
Shell complete(const std::string& folder, const std::string& words)
{
    return shell("source /usr/share/bash-completion/bash_completion\n"
                 "source '" QUARDA_TEST_COMPLETION "'\n"
                 "cd '" +
                 folder +
                 "'\n"
                 "COMP_WORDS=(" +
                 words +
                 ")\n"
                 "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                 "COMP_LINE=\"${COMP_WORDS[*]}\"\n"
                 "COMP_POINT=${#COMP_LINE}\n"
                 "_quarda quarda \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                 "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n");
}

TEST_F(ReferenceTest, BashCompletesCommandsOptionsModesAndFiles)
{
    if (!fs::exists("/usr/share/bash-completion/bash_completion")) GTEST_SKIP() << "bash-completion is not installed";
    writeFile(file("plan.txt"), "x");
    writeFile(file("plan.txt.Quarda128"), "x");
    writeFile(file("old.QUARDA25"), "x");
    const std::string folder = home().string();
    const struct {
        const char* words;
        const char* offered;
    } cases[] = {
        {"quarda ''", "check\nconvert\ndecrypt\ndecrypt-text\nencrypt\nencrypt-text\n"},
        {"quarda enc", "encrypt\nencrypt-text\n"},
        {"quarda encrypt --m", "--mode\n"},
        {"quarda --d", "--delete-encrypted\n"},
        {"quarda encrypt --mode ''", "128\n25\n"},
        {"quarda --mode 25 encrypt pl", "plan.txt\nplan.txt.Quarda128\n"},
        {"quarda decrypt ''", "old.QUARDA25\nplan.txt.Quarda128\n"},
        {"quarda convert ''", "plan.txt.Quarda128\n"},
        {"quarda encrypt-text ''", "\n"},
    };
    for (const auto& c : cases) {
        const Shell offered = complete(folder, c.words);
        EXPECT_EQ(offered.out, c.offered) << c.words << "\n" << offered.err;
    }
}

}  // namespace
}  // namespace quarda::test
