#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include <gtest/gtest.h>

#include "CliFolderTest.h"
#include "CliRunner.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"

using quarda::test::readFile;
using quarda::test::runQuarda;
using quarda::test::writeFile;
namespace messages = quarda::messages;

namespace {

std::string lines(std::string text)
{
    // The terminal form shows "\r\n" as a line break.
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

// A message about one file, as the tool prints it.
std::string about(const std::string& file, const std::string& text) { return "quarda: " + file + ": " + lines(text); }

class CliTest : public quarda::test::CliFolderTest {
protected:
    quarda::test::CliResult run(const std::vector<std::string>& args, const std::string& input = {})
    {
        return runQuarda(args, input, folder());
    }
};

using Strings = std::vector<std::string>;

TEST_F(CliTest, RefusesUnusableCommandLinesBeforeTouchingAnything)
{
    writeFile(path("a.txt"), "plain");
    const std::vector<Strings> cases = {
        {},
        {"scramble", "a.txt"},
        {"encrypt"},
        {"encrypt", "--frobnicate", "a.txt"},
        {"encrypt", "--password=secret", "a.txt"},
        {"encrypt", "--password", "secret", "a.txt"},
        {"encrypt", "--mode", "64", "a.txt"},
        {"encrypt", "--mode"},
        {"encrypt", "--yes", "--no", "a.txt"},
        {"encrypt", "--delete-encrypted", "a.txt"},
        {"convert", "--mode", "25", "a.txt"},
        {"encrypt-text", "a.txt"},
    };
    for (const auto& args : cases) {
        const auto r = run(args, "pw\n");
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("quarda: "), std::string::npos);
        EXPECT_EQ(r.err.find("secret"), std::string::npos);
        EXPECT_EQ(entries(), Strings{"a.txt"});
    }
    EXPECT_EQ(run({"--help"}).exitCode, 0);
    EXPECT_NE(run({"--help"}).out.find("Exit codes"), std::string::npos);
    EXPECT_NE(run({"--version"}).out.find("Pelora.Quarda"), std::string::npos);
}

TEST_F(CliTest, EncryptsAndDecryptsSeveralFilesEachWithItsOwnOutcome)
{
    writeFile(path("one.txt"), "first");
    writeFile(path("two words.txt"), "second");
    std::filesystem::create_directory(path("folder"));
    auto r = run({"encrypt", "--password-stdin", "one.txt", "missing.txt", "folder", "two words.txt"}, "pw\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "one.txt.Quarda128\ntwo words.txt.Quarda128\n");
    EXPECT_EQ(r.err,
              about("missing.txt", messages::kCannotEncrypt) + "\n" + about("folder", messages::kCannotEncrypt) + "\n");
    EXPECT_EQ(entries(), (Strings{"folder", "one.txt.Quarda128", "two words.txt.Quarda128"}));

    r = run({"check", "one.txt.Quarda128", "two words.txt.Quarda128"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "one.txt.Quarda128: encrypted (128-bit engine)\n"
                     "two words.txt.Quarda128: encrypted (128-bit engine)\n");

    r = run({"decrypt", "--password-stdin", "one.txt.Quarda128"}, "pw\r\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "one.txt\n");
    r = run({"decrypt", "--password-stdin", "--delete-encrypted", "two words.txt.Quarda128"}, "pw\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(entries(), (Strings{"folder", "one.txt", "one.txt.Quarda128", "two words.txt"}));
    EXPECT_EQ(readFile(path("one.txt")), "first");
    EXPECT_EQ(readFile(path("two words.txt")), "second");

    r = run({"check", "one.txt", "one.txt.Quarda128", "missing"});
    EXPECT_EQ(r.exitCode, 1);
    r = run({"check", "one.txt", "one.txt.Quarda128"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, "one.txt: not encrypted by Quarda\n"
                     "one.txt.Quarda128: encrypted (128-bit engine)\n");
}

TEST_F(CliTest, SeveralFilesOfOneCallShareOneDerivationButNoKeys)
{
    for (const char* name : {"a", "b", "c", "d"}) writeFile(path(name), "the same words");
    auto r = run({"encrypt", "--password-stdin", "--mode", "128", "a", "b", "c"}, "pw\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = run({"encrypt", "--password-stdin", "--mode", "128", "d"}, "pw\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Header bytes 20..35 hold the derivation salt, 36..51 the file salt.
    const auto derivationSalt = [&](const char* name) {
        return readFile(path(name + std::string(".Quarda128"))).substr(20, 16);
    };
    const auto fileSalt = [&](const char* name) {
        return readFile(path(name + std::string(".Quarda128"))).substr(36, 16);
    };
    EXPECT_EQ(derivationSalt("a"), derivationSalt("b"));
    EXPECT_EQ(derivationSalt("a"), derivationSalt("c"));
    EXPECT_NE(derivationSalt("a"), derivationSalt("d")) << "a call of its own derives on its own";
    EXPECT_NE(fileSalt("a"), fileSalt("b"));
    EXPECT_NE(fileSalt("b"), fileSalt("c"));
    EXPECT_NE(readFile(path("a.Quarda128")).substr(84), readFile(path("b.Quarda128")).substr(84));

    // One call reads files of both derivations, and a wrong password among them is told.
    r = run({"decrypt", "--password-stdin", "--delete-encrypted", "a.Quarda128", "b.Quarda128", "c.Quarda128",
             "d.Quarda128"},
            "pw\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(entries(), (Strings{"a", "b", "c", "d"}));
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(readFile(path(name)), "the same words");
}

TEST_F(CliTest, QuestionsAreAnsweredByYesOrNoAndCancelledWithoutATerminal)
{
    const struct {
        const char* option;
        int exitCode;
        bool replaced;
    } cases[] = {{"--yes", 0, true}, {"--no", 1, false}, {nullptr, 1, false}};
    for (const auto& c : cases) {
        writeFile(path("a.txt"), "older");
        ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt"}, "pw\n").exitCode, 0);
        const std::string olderBytes = readFile(path("a.txt.Quarda128"));
        writeFile(path("a.txt"), "newer");
        Strings args{"encrypt", "--password-stdin", "a.txt"};
        if (c.option) args.push_back(c.option);
        const auto r = run(args, "pw\n");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(lines(messages::kEncryptedVersionExists)), std::string::npos);
        if (c.replaced) {
            EXPECT_EQ(entries(), Strings{"a.txt.Quarda128"});
        } else {
            EXPECT_EQ(entries(), (Strings{"a.txt", "a.txt.Quarda128"}));
            EXPECT_EQ(readFile(path("a.txt.Quarda128")), olderBytes);
        }
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
}

TEST_F(CliTest, WithoutModeTheSettingsChooseAsTheEncryptingWindowsDo)
{
    const struct {
        int encrypt25, encrypt128;  // -1: not set
        Strings extra;
        const char* extension;
        int exitCode;
    } cases[] = {
        {-1, -1, {}, ".Quarda128", 0},
        {1, 0, {}, ".Quarda25", 0},
        {0, 0, {}, ".Quarda128", 0},
        {1, 1, {}, ".Quarda128", 0},
        {1, 0, {"--mode", "128"}, ".Quarda128", 0},
        {-1, -1, {"--mode=25"}, ".Quarda25", 0},
    };
    for (const auto& c : cases) {
        if (c.encrypt25 >= 0) quarda::WriteSetting(quarda::settings::kEncrypt25Bit, c.encrypt25 == 1);
        if (c.encrypt128 >= 0) quarda::WriteSetting(quarda::settings::kEncrypt128Bit, c.encrypt128 == 1);
        writeFile(path("a.txt"), "x");
        Strings args{"encrypt", "--password-stdin", "a.txt"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = run(args, "pw\n");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(entries(), Strings{std::string("a.txt") + c.extension});
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
    }
    // A choice the options turned off is not on offer.
    quarda::WriteSetting(quarda::settings::kEnable25Bit, false);
    writeFile(path("a.txt"), "x");
    EXPECT_EQ(run({"encrypt", "--password-stdin", "--mode", "25", "a.txt"}, "pw\n").exitCode, 2);
    EXPECT_EQ(entries(), Strings{"a.txt"});
}

TEST_F(CliTest, WithOneEngineInstalledThatOneIsOffered)
{
    // "25 bit" chosen in the settings, as the windows may have left it.
    quarda::WriteSetting(quarda::settings::kEncrypt25Bit, true);
    quarda::WriteSetting(quarda::settings::kEncrypt128Bit, false);
    for (const auto& [component, extension, missing] :
         {std::tuple{"QuardaActiveDll", ".Quarda128", "25"}, std::tuple{"Quarda25ActiveDll", ".Quarda25", "128"}}) {
        quarda::test::TemporaryFolder engines;
        for (const char* suffix : {".dll", ".classes"})
            std::filesystem::copy_file(quarda::test::engineDirectory() + "/" + component + suffix,
                                       engines.file(std::string(component) + suffix));
        const quarda::test::ScopedEnvironment system("QUARDA_SYSTEM_DIR", engines.path().string());
        writeFile(path("a.txt"), "x");
        auto r = run({"encrypt", "--password-stdin", "a.txt"}, "pw\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(entries(), Strings{std::string("a.txt") + extension});
        // Decryption finds the engine that is there.
        r = run({"decrypt", "--password-stdin", "--delete-encrypted", std::string("a.txt") + extension}, "pw\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The missing one is refused before anything is touched.
        r = run({"encrypt", "--password-stdin", "--mode", missing, "a.txt"}, "pw\n");
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("engine is not installed"), std::string::npos) << r.err;
        EXPECT_EQ(entries(), Strings{"a.txt"});
        std::filesystem::remove(path("a.txt"));
    }
}

TEST_F(CliTest, DecryptionFailuresLoseNothing)
{
    writeFile(path("a.txt"), "secret");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt"}, "right\n").exitCode, 0);
    writeFile(path("a.txt"), "an earlier plain file");
    const std::string encryptedBytes = readFile(path("a.txt.Quarda128"));
    writeFile(path("plain.Quarda128"), "never encrypted");

    auto r = run({"decrypt", "--password-stdin", "--delete-encrypted", "a.txt.Quarda128"}, "wrong\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("a.txt.Quarda128"), std::string::npos) << r.err;
    r = run({"decrypt", "--password-stdin", "a.txt.Quarda128"}, "\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, about("a.txt.Quarda128", messages::kNoDecryptPassword) + "\n");
    // Not recognised: without --mode it is refused; named as 128-bit it reaches the engine.
    r = run({"decrypt", "--password-stdin", "plain.Quarda128"}, "right\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("not recognised"), std::string::npos);
    r = run({"decrypt", "--password-stdin", "--mode", "128", "plain.Quarda128"}, "right\n");
    EXPECT_EQ(r.exitCode, 3);

    EXPECT_EQ(entries(), (Strings{"a.txt", "a.txt.Quarda128", "plain.Quarda128"}));
    EXPECT_EQ(readFile(path("a.txt")), "an earlier plain file");
    EXPECT_EQ(readFile(path("a.txt.Quarda128")), encryptedBytes);
    EXPECT_EQ(readFile(path("plain.Quarda128")), "never encrypted");
}

TEST_F(CliTest, DecryptionSaysWhichEngineOpenedTheFile)
{
    writeFile(path("strong.txt"), "a");
    writeFile(path("weak.txt"), "b");
    writeFile(path("renamed.txt"), "c");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "strong.txt"}, "pw\n").exitCode, 0);
    ASSERT_EQ(run({"encrypt", "--password-stdin", "--mode", "25", "weak.txt", "renamed.txt"}, "pw\n").exitCode, 0);
    std::filesystem::rename(path("renamed.txt.Quarda25"), path("renamed.txt.Quarda128"));
    const struct {
        const char* file;
        const char* says;
        bool warns;
    } cases[] = {
        {"strong.txt.Quarda128", "strong.txt.Quarda128: decrypted with the 128-bit engine\n", false},
        {"weak.txt.Quarda25", "weak.txt.Quarda25: decrypted with the 25-bit engine (weak", false},
        {"renamed.txt.Quarda128", "renamed.txt.Quarda128: decrypted with the 25-bit engine (weak", true},
    };
    for (const auto& c : cases) {
        const auto r = run({"decrypt", "--password-stdin", c.file}, "pw\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("quarda: ") + c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("never had 128-bit protection") != std::string::npos, c.warns) << r.err;
    }
    EXPECT_EQ(readFile(path("renamed.txt")), "c");
}

TEST_F(CliTest, AFatalMessageEndsWithItsOwnCode)
{
    writeFile(path("a.txt"), "secret");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt"}, "pw\n").exitCode, 0);
    std::filesystem::create_directory(path("a.txt"));
    const auto r = run({"decrypt", "--password-stdin", "a.txt.Quarda128", "never-reached"}, "pw\n");
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(r.err, about("a.txt.Quarda128", messages::kFatalDecryptCopy) + "\n");
    EXPECT_EQ(entries(), (Strings{"a.txt", "a.txt.Quarda128"}));
}

TEST_F(CliTest, ConvertsAfterTheExportChecks)
{
    writeFile(path("a.txt"), "secret");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "--mode", "25", "a.txt"}, "pw\n").exitCode, 0);
    auto r = run({"convert", "--password-stdin", "a.txt.Quarda25"}, "pw\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, about("a.txt.Quarda25", messages::kNotVersion2File) + "\n");

    writeFile(path("b.txt"), "secret");
    ASSERT_EQ(run({"encrypt", "--password-stdin", "b.txt"}, "pw\n").exitCode, 0);
    r = run({"convert", "--password-stdin", "b.txt.Quarda128"}, "wrong\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, about("b.txt.Quarda128", messages::kWrongPassword) + "\n" +
                         about("b.txt.Quarda128", std::string(messages::kExportFailedStart) + "b.txt.Quarda128" +
                                                      messages::kExportFailedEnd) +
                         "\n");
    std::filesystem::remove(path("b.txt"));  // the working copy a wrong password leaves
    r = run({"convert", "--password-stdin", "b.txt.Quarda128"}, "pw\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "b.txt.Quarda25\n");
    EXPECT_EQ(run({"check", "--mode", "25", "b.txt.Quarda25"}).exitCode, 0);
}

TEST_F(CliTest, TextGoesThroughStandardInputAndOutput)
{
    for (const char* mode : {"128", "25"}) {
        const std::string text = "line one\nline two: ünïcödé\n";
        auto r = run({"encrypt-text", "--password-stdin", "--mode", mode}, "pw\n" + text);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.find("line one"), std::string::npos);
        const std::string cipher = r.out;
        r = run({"decrypt-text", "--password-stdin", "--mode", mode}, "pw\n" + cipher);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, text);
        r = run({"decrypt-text", "--password-stdin", "--mode", mode}, "wrong\n" + cipher);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.out.empty());
    }
    // Empty input and an empty password get the tool's own words, not the windows' (which speak
    // of the clipboard).
    const struct {
        const char* command;
        const char* input;
        const char* says;
    } refusals[] = {
        {"encrypt-text", "pw\n", "quarda: there is no text on standard input to encrypt\n"},
        {"decrypt-text", "pw\n", "quarda: there is no text on standard input to decrypt\n"},
        {"encrypt-text", "\nsome text", "quarda: the password is empty; give a password to encrypt the text with\n"},
        {"decrypt-text", "\nsome text",
         "quarda: the password is empty; give the password the text was encrypted with\n"},
    };
    for (const auto& c : refusals) {
        const auto r = run({c.command, "--password-stdin"}, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.command;
        EXPECT_EQ(r.err, c.says);
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(CliTest, WithoutATerminalThePasswordMustComeOnStandardInput)
{
    writeFile(path("a.txt"), "x");
    const auto r = run({"encrypt", "a.txt"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--password-stdin"), std::string::npos);
    EXPECT_EQ(entries(), Strings{"a.txt"});
}

}  // namespace

namespace {

// Runs quarda with the given standard output (a descriptor, or none at all) and the input on a
// pipe; answers the exit code and what it said on standard error.
std::pair<int, std::string> runWithOutput(const std::vector<std::string>& args, const std::string& input, int outFd)
{
    std::vector<std::string> all{QUARDA_CLI_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    int in[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {-1, {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(err[1], 2);
        if (outFd >= 0) ::dup2(outFd, 1);
        else ::close(1);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(err[1]);
    if (::write(in[1], input.data(), input.size()) < 0) {}
    ::close(in[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), said};
}

}  // namespace

TEST_F(CliTest, TextThatCannotBeWrittenOutIsAnError)
{
    const auto encrypted = run({"encrypt-text", "--password-stdin", "--mode", "128"}, "pw\nthe text\n");
    ASSERT_EQ(encrypted.exitCode, 0);
    int gone[2];
    ASSERT_EQ(::pipe(gone), 0);
    ::close(gone[0]);  // a reader that went away
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const struct {
        const char* what;
        int fd;
    } outputs[] = {{"a full disk", full}, {"a closed output", -1}, {"a reader gone", gone[1]}};
    for (const auto& o : outputs) {
        if (o.fd == full && full < 0) continue;
        for (const bool encrypt : {true, false}) {
            const auto [code, said] =
                runWithOutput({encrypt ? "encrypt-text" : "decrypt-text", "--password-stdin", "--mode", "128"},
                              "pw\n" + (encrypt ? std::string("the text\n") : encrypted.out), o.fd);
            EXPECT_EQ(code, 3) << o.what << encrypt;
            EXPECT_NE(said.find("could not be written to standard output"), std::string::npos) << o.what << said;
        }
    }
    ::close(gone[1]);
    if (full >= 0) ::close(full);
}

// Files whose other names or link target would keep the plain contents are refused, with the
// way to go on; an earlier plain file replaced by decryption goes to the Trash, and quarda says so.
TEST_F(CliTest, RefusesLinkedFilesAndTrashesAnEarlierPlainFile)
{
    writeFile(path("a.txt"), "secret");
    ASSERT_EQ(::link(path("a.txt").c_str(), path("other name").c_str()), 0);
    auto r = run({"encrypt", "--password-stdin", "a.txt"}, "pw\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, about("a.txt", messages::kHasOtherNames) + "\n");
    std::filesystem::remove(path("other name"));

    ASSERT_EQ(run({"encrypt", "--password-stdin", "a.txt"}, "pw\n").exitCode, 0);
    std::filesystem::create_symlink("a.txt.Quarda128", path("link.Quarda128"));
    r = run({"decrypt", "--password-stdin", "--delete-encrypted", "link.Quarda128"}, "pw\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, about("link.Quarda128", messages::kIsSymbolicLink) + "\n");
    std::filesystem::remove(path("link.Quarda128"));

    writeFile(path("a.txt"), "edited since");
    r = run({"decrypt", "--password-stdin", "--delete-encrypted", "a.txt.Quarda128"}, "pw\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "quarda: The earlier \"a.txt\" was moved to the Trash; the decrypted file took its place\n"
                     "quarda: a.txt.Quarda128: decrypted with the 128-bit engine\n");
    EXPECT_EQ(entries(), Strings{"a.txt"});
    EXPECT_EQ(readFile(path("a.txt")), "secret");
    EXPECT_EQ(readFile((home() / ".local/share/Trash/files/a.txt").string()), "edited since");
}
