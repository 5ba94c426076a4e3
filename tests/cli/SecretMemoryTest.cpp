// The tool's memory as it ends: neither the password nor the text it read or wrote may be found
// in it, in any form (the bytes read, the UTF-16 form the engines take), on any page. A test
// build stops itself there (QUARDA_TEST_PAUSE_AT=exit) and the test reads every page it has.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "support/CaseName.h"
#include "support/TestEnvironment.h"

namespace {

constexpr char kPassword[] = "Zq7Kx-pass-word-4711";
constexpr char kText[] = "Jm3Wq the text that nobody may find afterwards, 0815";

std::string utf16(std::string_view ascii)
{
    std::string out;
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Whether any of the needles is in a readable page of a stopped process; the pages are read a
// piece at a time, each piece overlapping the one before by the longest needle, so nothing
// is missed at a boundary and no region is held whole. Answers which needle was found, or -1;
// readable tells whether any page could be read at all.
int foundIn(pid_t pid, const std::vector<std::string>& needles, bool& readable)
{
    readable = false;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const int mem = ::open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (mem < 0) return -1;
    std::size_t overlap = 0;
    for (const std::string& n : needles) overlap = std::max(overlap, n.size());
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string piece(kPiece + overlap, '\0');
    int found = -1;
    for (std::string line; found < 0 && std::getline(maps, line);) {
        unsigned long start = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, perms) != 3 || perms[0] != 'r') continue;
        std::size_t kept = 0;  // bytes of the piece before carried over
        for (unsigned long at = start; found < 0 && at < end;) {
            const std::size_t want = std::min<std::size_t>(kPiece, end - at);
            const ssize_t n = ::pread(mem, piece.data() + kept, want, static_cast<off_t>(at));
            if (n <= 0) break;
            readable = true;
            const std::string_view seen(piece.data(), kept + static_cast<std::size_t>(n));
            for (std::size_t i = 0; i < needles.size() && found < 0; ++i)
                if (seen.find(needles[i]) != std::string_view::npos) found = static_cast<int>(i);
            kept = std::min(overlap, seen.size());
            std::memmove(piece.data(), seen.data() + seen.size() - kept, kept);
            at += static_cast<unsigned long>(n);
        }
    }
    ::close(mem);
    return found;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // on standard input
    bool passwordInFile;
};

class SecretMemoryTest : public quarda::test::TemporaryHomeTest, public testing::WithParamInterface<Case> {
protected:
    SecretMemoryTest() : fastKdf_("QUARDA_TEST_FAST_KDF", "1") {}

private:
    quarda::test::ScopedEnvironment fastKdf_;
};

std::string encryptedText()
{
    quarda::test::TemporaryFolder folder;
    const auto r = quarda::test::runQuarda({"encrypt-text", "--password-stdin", "--mode", "128"},
                                           std::string(kPassword) + "\n" + kText, folder.path().string());
    return r.out;
}

TEST_P(SecretMemoryTest, NeitherThePasswordNorTheTextIsLeftInMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow maps terabytes, and its quarantine keeps freed blocks for a while";
#endif
    const Case& c = GetParam();
    const std::string folder = home().string();
    quarda::test::writeFile(folder + "/a.txt", "file contents");
    std::vector<std::string> args{QUARDA_CLI_PROGRAM};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.passwordInFile) {
        quarda::test::writeFile(folder + "/pw", std::string(kPassword) + "\n");
        std::filesystem::permissions(folder + "/pw", std::filesystem::perms::owner_read);
        args.push_back("--password-file");
        args.push_back(folder + "/pw");
    }
    const std::string input = c.input == "cipher" ? std::string(kPassword) + "\n" + encryptedText() : c.input;

    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setsid();
        ::setenv("QUARDA_TEST_PAUSE_AT", "exit", 1);
        ::dup2(in[0], 0);
        const int out = ::open((folder + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ASSERT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the tool ended before its last moment: "
                                    << quarda::test::readFile(folder + "/out");
    std::vector<std::string> needles, names;
    for (const std::string& secret : {std::string(kPassword), std::string(kText)}) {
        needles.push_back(secret.substr(0, 16));
        names.push_back("\"" + secret + "\" as read");
        needles.push_back(utf16(secret).substr(0, 16));
        names.push_back("\"" + secret + "\" as UTF-16");
    }
    bool readable = false;
    const int found = foundIn(pid, needles, readable);
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << quarda::test::readFile(folder + "/out");
    ASSERT_TRUE(readable) << "the tool's memory could not be read";
    EXPECT_EQ(found, -1) << "found " << names[static_cast<std::size_t>(found < 0 ? 0 : found)];
}

const std::string kPasswordLine = std::string(kPassword) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Commands, SecretMemoryTest,
    testing::Values(
        Case{"EncryptText", {"encrypt-text", "--password-stdin", "--mode", "128"}, kPasswordLine + kText, false},
        Case{"DecryptText", {"decrypt-text", "--password-stdin", "--mode", "128"}, "cipher", false},
        Case{"EncryptTextPasswordFile", {"encrypt-text", "--mode", "25"}, kText, true},
        Case{"EncryptFile", {"encrypt", "--password-stdin", "--mode", "128", "a.txt"}, kPasswordLine, false},
        Case{"EncryptFilePasswordFile", {"encrypt", "--mode", "128", "a.txt"}, "", true}),
    quarda::test::DescribedBy<&Case::name>());

}  // namespace
