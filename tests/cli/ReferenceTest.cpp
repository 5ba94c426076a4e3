// The command reference as a person meets it: quarda --help, the manual page that man renders,
// and the completions bash, zsh and fish offer.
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

// Text with every run of blanks and line breaks made one blank, as a sentence reads.
std::string oneLine(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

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
    std::vector<std::string> terms;
    for (const auto* list : {&reference.commands, &reference.exitCodes})
        for (const cli::ReferenceItem& item : *list) terms.emplace_back(item.term);
    for (const cli::ReferenceOption& option : reference.options) terms.emplace_back(option.term);
    for (const std::string& term : terms) {
        EXPECT_NE(help.out.find("  " + term + " "), std::string::npos) << term << " in --help";
        EXPECT_NE(manual.out.find(term), std::string::npos) << term << " in the manual";
    }
    for (const char* section : {"SYNOPSIS", "EXIT STATUS", "THE 25-BIT ENGINE", "FILES", "EXAMPLES"})
        EXPECT_NE(manual.out.find(section), std::string::npos) << section;
    // Both say plainly what the weak engine and the conversion give away.
    for (const std::string& text : {oneLine(help.out), oneLine(manual.out)}) {
        EXPECT_NE(text.find("The 25-bit engine is weak."), std::string::npos) << text;
        EXPECT_NE(text.find("can read it without the password"), std::string::npos) << text;
    }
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
        // Each command is offered its own options only.
        {"quarda encrypt --d", "\n"},
        {"quarda decrypt --d", "--delete-encrypted\n"},
        {"quarda check --", "--mode\n"},
        {"quarda encrypt-text --password-", "--password-fd\n--password-file\n--password-stdin\n"},
        {"quarda decrypt --password-file ''", "old.QUARDA25\nplan.txt\nplan.txt.Quarda128\n"},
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

// zsh finds the completion where Debian's packages put theirs, and loads it as its own.
TEST_F(ReferenceTest, ZshLoadsItsCompletion)
{
    if (std::system("command -v zsh >/dev/null 2>&1") != 0) GTEST_SKIP() << "zsh is not installed";
    const std::string folder = fs::path(QUARDA_TEST_COMPLETION).parent_path().string();
    const Shell loaded = shell("zsh -f -c 'fpath=(" + folder +
                               " $fpath); autoload -U compinit; compinit -u -D; print -r -- $_comps[quarda]; "
                               "autoload +X _quarda && print loaded' 2>&1");
    EXPECT_EQ(loaded.out, "_quarda\nloaded\n") << loaded.err;
    const Shell parsed = shell("zsh -n '" + folder + "/_quarda' 2>&1");
    EXPECT_EQ(parsed.status, 0) << parsed.out;
}

// What fish offers for a command line, with the completion loaded as fish loads it.
Shell fishComplete(const std::string& folder, const std::string& line)
{
    const std::string completions = fs::path(QUARDA_TEST_COMPLETION).parent_path().string() + "/quarda.fish";
    return shell("cd '" + folder + "' && HOME='" + folder + "' fish --no-config -c 'source " + completions +
                 "; complete -C \"" + line + "\"' | cut -f1 | sort");
}

TEST_F(ReferenceTest, FishCompletesCommandsOptionsAndFiles)
{
    if (std::system("command -v fish >/dev/null 2>&1") != 0) GTEST_SKIP() << "fish is not installed";
    writeFile(file("plan.txt"), "x");
    const std::string folder = home().string();
    const struct {
        const char* line;
        const char* offered;
    } cases[] = {
        {"quarda de", "decrypt\ndecrypt-text\n"},
        {"quarda encrypt --mode ", "128\n25\n"},
        {"quarda decrypt --del", "--delete-encrypted\n"},
        {"quarda encrypt --del", ""},
        {"quarda encrypt pl", "plan.txt\n"},
    };
    for (const auto& c : cases) {
        const Shell offered = fishComplete(folder, c.line);
        EXPECT_EQ(offered.out, c.offered) << c.line << "\n" << offered.err;
    }
}

}  // namespace
}  // namespace quarda::test
