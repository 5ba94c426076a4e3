// quarda in the user's language: what it says on standard error and --help follow the locale as
// gettext programs read it; what scripts read on standard output stays as it is.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "cli/CommandReference.h"
#include "support/CaseName.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

// The variables of one run; an empty one is unset.
struct Locale {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
};

class InLocale {
public:
    explicit InLocale(const Locale& locale)
            : language_("LANGUAGE", locale.language), all_("LC_ALL", locale.all),
              messages_("LC_MESSAGES", locale.messages), lang_("LANG", locale.lang)
    {}

private:
    ScopedEnvironment language_, all_, messages_, lang_;
};

constexpr char kGermanRefusal[] = "quarda: decrypt braucht mindestens eine Datei\nMehr mit „quarda --help“.\n";
constexpr char kEnglishRefusal[] = "quarda: decrypt needs at least one file\nTry 'quarda --help'.\n";

struct RefusalCase {
    const char* what;
    Locale locale;
    const char* refusal;
};

class RefusalLanguageTest : public TemporaryHomeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalLanguageTest, TheRefusalIsInTheUsersLanguage)
{
    const InLocale locale(GetParam().locale);
    const CliResult r = runQuarda({"decrypt"}, "", home().string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, RefusalLanguageTest,
    ::testing::Values(
        RefusalCase{"German in LANG", {"", "", "", "de_DE.UTF-8"}, kGermanRefusal},
        RefusalCase{"C in LANG", {"", "", "", "C"}, kEnglishRefusal},
        RefusalCase{"nothing set", {"", "", "", ""}, kEnglishRefusal},
        RefusalCase{"German in LC_MESSAGES over C in LANG", {"", "", "de_DE.UTF-8", "C"}, kGermanRefusal},
        RefusalCase{"a script's LC_ALL=C over the user's German", {"de", "C", "", "de_DE.UTF-8"}, kEnglishRefusal},
        RefusalCase{"English before German in LANGUAGE", {"en:de", "", "", "de_DE.UTF-8"}, kEnglishRefusal},
        RefusalCase{"German after a language without a translation", {"fr:de", "", "", "fr_FR.UTF-8"}, kGermanRefusal}),
    DescribedBy<&RefusalCase::what>());

class LanguageTest : public CliFolderTest {
protected:
    LanguageTest() : german_({"", "", "", "de_DE.UTF-8"}) {}

private:
    InLocale german_;
};

// An operation's message reaches the terminal dialogs in German, after the file it is about; the
// names printed for scripts and check's answers stay as they are.
TEST_F(LanguageTest, MessagesAreGermanAndWhatScriptsReadIsNot)
{
    writeFile(path("a.txt"), "secret");
    CliResult r = runQuarda({"encrypt", "--password-stdin", "a.txt"}, "pw\n", folder());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "a.txt.Quarda128\n");

    r = runQuarda({"decrypt", "--password-stdin", "a.txt.Quarda128", "gone.Quarda128"}, "pw\n", folder());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "a.txt\n");
    EXPECT_EQ(r.err, "quarda: a.txt.Quarda128: mit der 128-Bit-Engine entschlüsselt\n"
                     "quarda: gone.Quarda128: Die gewählte Datei kann leider zurzeit nicht entschlüsselt werden.\n\n"
                     "Bitte wählen Sie eine andere Datei und versuchen Sie es erneut.\n");

    r = runQuarda({"check", "a.txt", "gone"}, "", folder());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "a.txt: not encrypted by Quarda\n");
    EXPECT_EQ(r.err, "quarda: gone: diese Datei gibt es nicht\n");
}

// A name goes into the German text byte for byte, whatever it holds.
TEST_F(LanguageTest, ANameIsPutInAsItIs)
{
    const std::string name = "%1 und \xff.txt";
    const CliResult r = runQuarda({"check", name}, "", folder());
    EXPECT_EQ(r.err, "quarda: " + name + ": diese Datei gibt es nicht\n");
}

// The question on the terminal offers its choices in German and takes a German or an English
// answer.
TEST_F(LanguageTest, TheTerminalAsksAndUnderstandsGerman)
{
    writeFile(path("a.txt"), "secret");
    ASSERT_EQ(runQuarda({"encrypt", "--password-stdin", "a.txt"}, "pw\n", folder()).exitCode, 0);
    for (const char* yes : {"j", "Ja", "y"}) {
        writeFile(path("a.txt"), "an earlier one");
        const CliResult r =
            runQuardaOnTerminal({"decrypt", "a.txt.Quarda128"},
                                {{"Passwort: ", "pw"}, {" [j]a/[n]ein: ", "vielleicht"}, {"[n]ein: ", yes}}, folder());
        EXPECT_EQ(r.exitCode, 0) << yes << ": " << r.out;
        EXPECT_NE(r.out.find("„a.txt“ ist schon vorhanden. Darüber entschlüsseln? Die frühere Datei wird aufbewahrt."),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(readFile(path("a.txt")), "secret") << yes;
    }
}

// The columns a UTF-8 line takes.
std::size_t columns(const std::string& line)
{
    std::size_t n = 0;
    for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST_F(LanguageTest, TheHelpIsGermanAndFitsTheTerminal)
{
    const CliResult r = runQuarda({"--help"}, "", folder());
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Aufruf: quarda BEFEHL [OPTIONEN] DATEI...\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nExit-Codes:\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Die 25-Bit-Engine ist schwach."), std::string::npos) << r.out;
    // Every option by its own name, which no language changes.
    for (const cli::ReferenceOption& option : cli::commandReference().options)
        for (const std::string_view name : cli::optionNames(option))
            EXPECT_NE(r.out.find(" " + std::string(name)), std::string::npos) << name;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(columns(line), 79u) << line;
}

}  // namespace
}  // namespace quarda::test
