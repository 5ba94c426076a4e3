// The progress of a long file operation on a terminal, and Ctrl+C in the middle of one.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "cli/TerminalProgress.h"
#include "support/TestEnvironment.h"
#include "support/CaseName.h"

namespace quarda::test {
namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kLarge = 1024 * kMiB;

TEST(ProgressLineTest, ShowsFractionSpeedAndTimeLeftWithinTheWidth)
{
    EXPECT_EQ(cli::progressLine("report.doc", 512 * kMiB, 1024 * kMiB, 256.0 * kMiB, 80),
              "report.doc  [##########----------]  50%  256 MiB/s  0:02 left");
    EXPECT_EQ(cli::progressLine("slow.iso", 0, 4000 * kMiB, 0.5 * kMiB, 80),
              "slow.iso  [--------------------]   0%  0.5 MiB/s  2:13:20 left");
    // No speed yet: no guess at the time left.
    EXPECT_EQ(cli::progressLine("a", 1, 4, 0, 80), "a  [#####---------------]  25%");
    // A long name gives way from its start and the line fits; control characters are not sent.
    const std::string line = cli::progressLine(std::string(100, 'x') + "/the end\n.txt", 1, 2, kMiB, 80);
    EXPECT_LE(line.size(), 79u);
    EXPECT_EQ(line.rfind("...", 0), 0u) << line;
    EXPECT_NE(line.find("the end?.txt  ["), std::string::npos) << line;
}

// A large file that costs no disk: a hole between two marks.
void makeLargeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "BEGIN", 5, 0), 5);
    ASSERT_EQ(::pwrite(fd, "END", 3, static_cast<off_t>(kLarge - 3)), 3);
    ::close(fd);
}

bool isTheLargeFile(const std::string& path)
{
    if (!fs::exists(path) || fs::file_size(path) != kLarge) return false;
    char begin[5] = {}, end[3] = {};
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool read = ::pread(fd, begin, 5, 0) == 5 && ::pread(fd, end, 3, static_cast<off_t>(kLarge - 3)) == 3;
    ::close(fd);
    return read && std::string(begin, 5) == "BEGIN" && std::string(end, 3) == "END";
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class LargeFileTest : public TemporaryHomeTest {
protected:
    std::string folder() const { return (home() / "work").string(); }
    void SetUp() override { fs::create_directories(folder()); }
};

TEST_F(LargeFileTest, AProgressLineIsShownOnATerminalAndNothingWithoutOne)
{
    // On a disk this slow the file takes a second or more, long enough to be shown on any machine.
    const ScopedEnvironment slowDisk("QUARDA_TEST_SLOW_DISK", "1000");
    makeLargeFile(folder() + "/big.bin");
    const CliResult shown = runQuardaOnTerminal({"encrypt", "big.bin"}, {{"Password: ", "pw"}, {"Verify: ", "pw"}},
                                                folder());
    ASSERT_EQ(shown.exitCode, 0) << shown.out;
    EXPECT_NE(shown.out.find("big.bin  ["), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("MiB/s"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(" left"), std::string::npos) << shown.out;
    // The line is erased before the new name is printed.
    EXPECT_NE(shown.out.find("\r\033[Kbig.bin.Quarda128"), std::string::npos) << shown.out;

    const CliResult piped = runQuarda({"decrypt", "--password-stdin", "--delete-encrypted", "big.bin.Quarda128"},
                                      "pw\n", folder());
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    // Only the outcome line; no progress line on a pipe.
    EXPECT_EQ(piped.err, "quarda: big.bin.Quarda128: decrypted with the 128-bit engine\n");
    EXPECT_TRUE(isTheLargeFile(folder() + "/big.bin"));
}

struct Stopped {
    const char* name;
    bool decrypt;
};

class CtrlCTest : public LargeFileTest, public ::testing::WithParamInterface<Stopped> {};

void PrintTo(const Stopped& s, std::ostream* out) { *out << s.name; }

TEST_P(CtrlCTest, StopsCleanlyLeavingTheFileAsItWas)
{
    const ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    makeLargeFile(folder() + "/big.bin");
    std::string file = "big.bin";
    if (GetParam().decrypt) {
        ASSERT_EQ(runQuarda({"encrypt", "--password-stdin", "big.bin"}, "pw\n", folder()).exitCode, 0);
        file = "big.bin.Quarda128";
    }
    const std::set<std::string> before = namesIn(folder());
    const auto sizeBefore = fs::file_size(folder() + "/" + file);

    // Ctrl+C once the operation works on its hidden second name of the file (the engine's new
    // version has no name until it is complete); on this slow a disk it is still working then,
    // however fast the machine.
    const ScopedEnvironment slowDisk("QUARDA_TEST_SLOW_DISK", "1000");
    const CliResult r = runQuardaOnTerminal(
        {GetParam().decrypt ? "decrypt" : "encrypt", file},
        GetParam().decrypt ? std::vector<std::pair<std::string, std::string>>{{"Password: ", "pw"}}
                           : std::vector<std::pair<std::string, std::string>>{{"Password: ", "pw"}, {"Verify: ", "pw"}},
        folder(), [&](const std::string&) {
            for (const auto& entry : fs::directory_iterator(folder())) {
                if (entry.path().filename().string().find(".quarda-") != std::string::npos) return true;
            }
            return false;
        });
    EXPECT_EQ(r.exitCode, 130) << r.out;
    EXPECT_NE(r.out.find("quarda: interrupted; " + file + " is as it was"), std::string::npos) << r.out;
    EXPECT_EQ(namesIn(folder()), before) << r.out;
    EXPECT_EQ(fs::file_size(folder() + "/" + file), sizeBefore);
    if (!GetParam().decrypt) {
        EXPECT_TRUE(isTheLargeFile(folder() + "/big.bin"));
    } else {
        // Still the whole encrypted file: it decrypts.
        ASSERT_EQ(runQuarda({"decrypt", "--password-stdin", file}, "pw\n", folder()).exitCode, 0);
        EXPECT_TRUE(isTheLargeFile(folder() + "/big.bin"));
    }
}

TEST_F(LargeFileTest, CtrlCAtAQuestionEndsAtOnceAndChangesNothing)
{
    const ScopedEnvironment fastKdf("QUARDA_TEST_FAST_KDF", "1");
    writeFile(folder() + "/a.txt", "plain");
    writeFile(folder() + "/a.txt.Quarda128", "an earlier version");
    const std::set<std::string> before = namesIn(folder());
    // "An encrypted version of this file already exists": asked before anything is changed.
    const CliResult r = runQuardaOnTerminal({"encrypt", "a.txt"}, {{"Password: ", "pw"}, {"Verify: ", "pw"}}, folder(),
                                            [](const std::string& shown) { return shown.ends_with("[c]ancel: "); });
    EXPECT_EQ(r.exitCode, 130) << r.out;
    EXPECT_EQ(namesIn(folder()), before);
    EXPECT_EQ(readFile(folder() + "/a.txt"), "plain");
    EXPECT_EQ(readFile(folder() + "/a.txt.Quarda128"), "an earlier version");
}

INSTANTIATE_TEST_SUITE_P(Operations, CtrlCTest, ::testing::Values(Stopped{"Encrypt", false}, Stopped{"Decrypt", true}),
                         quarda::test::DescribedBy<&Stopped::name>());

}  // namespace
}  // namespace quarda::test
