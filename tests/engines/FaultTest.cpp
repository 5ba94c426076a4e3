// Faults from outside: a write that fails half-way, a folder the user may not write, a process
// killed while it encrypts. The original must stay exactly as it was, with nothing half-made
// under its name.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/WorkingJournal.h"
#include "support/OrdinaryUser.h"

using namespace quarda;
using namespace quarda::test;

namespace {

struct ChildResult {
    int exitCode = -1;
    std::string output;
};

pid_t startChild(const std::vector<std::string>& args, int* outFd)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    *outFd = fds[0];
    return pid;
}

ChildResult finishChild(pid_t pid, int outFd)
{
    ChildResult r;
    char buffer[4096];
    for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;) r.output.append(buffer, static_cast<std::size_t>(n));
    close(outFd);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

class FaultTest : public EachEngine {
protected:
    std::vector<std::string> childArgs(const std::string& op, const std::string& path, long long limit = 0)
    {
        return {QUARDA_ENGINE_CHILD,  LoadedEngine::componentPath(kind()), engine().label(), op, path, "pw",
                std::to_string(limit)};
    }
    ChildResult runChild(const std::vector<std::string>& args)
    {
        int fd = -1;
        const pid_t pid = startChild(args, &fd);
        return finishChild(pid, fd);
    }
};

TEST_P(FaultTest, AWriteFailingHalfWayLeavesTheOriginal)
{
    const std::string plain = patternBytes(12 * 1024 * 1024);
    const std::string path = file("big.bin");
    writeFile(path, plain);
    ChildResult r = runChild(childArgs("encrypt", path, 5 * 1024 * 1024));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Cannot write"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("big.bin"), std::string::npos) << r.output;
    EXPECT_TRUE(readFile(path) == plain);
    EXPECT_TRUE(temporariesIn(folder()).empty());

    ASSERT_TRUE(engine().encryptFile(path, "pw").ok());
    const std::string sealed = readFile(path);
    r = runChild(childArgs("decrypt", path, 5 * 1024 * 1024));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Cannot write"), std::string::npos) << r.output;
    EXPECT_TRUE(readFile(path) == sealed);
    EXPECT_TRUE(temporariesIn(folder()).empty());
}

TEST_P(FaultTest, AFolderTheUserMayNotWriteIsRefused)
{
    const std::string locked = file("locked");
    std::filesystem::create_directory(locked);
    const std::string path = locked + "/doc.txt";
    writeFile(path, "contents");
    chmod(path.c_str(), 0666);
    chmod(locked.c_str(), 0555);
    chmod(folder().c_str(), 0755);
    Outcome o;
    {
        ScopedOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        o = engine().encryptFile(path, "pw");
    }
    EXPECT_FALSE(o.ok());
    EXPECT_NE(o.description.find("Permission denied"), std::string::npos) << o.description;
    EXPECT_EQ(readFile(path), "contents");
    EXPECT_TRUE(temporariesIn(locked).empty());
}

// Whether the process holds a file without a name in folder open: the new version being written.
bool writesUnnamedFileIn(pid_t pid, const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.rfind(folder + "/#", 0) == 0 && target.ends_with(" (deleted)")) return true;
    }
    return false;
}

// Killed while it writes the new version: the file is as it was. An unnamed new version leaves
// nothing; where there are no unnamed files, one clearly named temporary is left, and the next
// run on the file clears it.
TEST_P(FaultTest, AProcessKilledWhileEncryptingLeavesTheFileAsItWas)
{
    const std::string plain = patternBytes(128 * 1024 * 1024);
    const std::string path = file("large.iso");
    for (const bool unnamed : {true, false}) {
        writeFile(path, plain);
        std::optional<ScopedEnvironment> named;
        if (!unnamed) named.emplace("QUARDA_TEST_NO_UNNAMED_FILES", "1");
        int fd = -1;
        const pid_t pid = startChild(childArgs("encrypt", path), &fd);
        bool seen = false;
        for (int status = 0; !seen && waitpid(pid, &status, WNOHANG) == 0;)
            seen = unnamed ? writesUnnamedFileIn(pid, folder()) : !temporariesIn(folder()).empty();
        if (seen) kill(pid, SIGKILL);
        const ChildResult r = finishChild(pid, fd);
        named.reset();
        if (!seen)
            GTEST_SKIP() << "the child finished before it could be killed, or this file system has no unnamed files";
        EXPECT_EQ(r.exitCode, 128 + SIGKILL);
        EXPECT_TRUE(readFile(path) == plain) << "never a half-written file under the real name";
        const auto left = temporariesIn(folder());
        if (unnamed) {
            EXPECT_TRUE(left.empty());
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].rfind(".large.iso.quarda-new-" + std::to_string(pid) + "-", 0), 0u) << left[0];
        }
        platform::sweepWorkingFiles();
        ASSERT_TRUE(engine().encryptFile(path, "pw").ok());
        EXPECT_TRUE(temporariesIn(folder()).empty());
        ASSERT_TRUE(engine().decryptFile(path, "pw").ok());
        EXPECT_TRUE(readFile(path) == plain);
    }
}

// What the sweep removes is what a killed run recorded: its temporary goes, while files that
// merely look like ours stay, whichever process their names name.
TEST_P(FaultTest, TheSweepRemovesWhatAKilledRunRecordedAndNothingElse)
{
    const std::string path = file("doc.txt");
    writeFile(path, "contents");
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::vector<std::string> lookAlikes = {
        file(".doc.txt.quarda-tmp-" + std::to_string(gone) + "-abcdef"),
        file(".doc.txt.quarda-new-" + std::to_string(gone) + "-abcdef"),
        file(".doc.txt.quarda-encrypt-" + std::to_string(getpid()) + "-abcdef"),
    };
    for (const auto& name : lookAlikes) writeFile(name, "the user's own");
    {
        const ScopedEnvironment named("QUARDA_TEST_NO_UNNAMED_FILES", "1");
        const ScopedEnvironment stop("QUARDA_TEST_STOP_AT", "engine-written");
        EXPECT_EQ(runChild(childArgs("encrypt", path)).exitCode, 128 + SIGKILL);
    }
    ASSERT_EQ(temporariesIn(folder()).size(), lookAlikes.size() + 1);
    platform::sweepWorkingFiles();
    EXPECT_EQ(temporariesIn(folder()).size(), lookAlikes.size());
    for (const auto& name : lookAlikes) EXPECT_EQ(readFile(name), "the user's own") << name;
    EXPECT_EQ(readFile(path), "contents");
}

QUARDA_FOR_EACH_ENGINE(FaultTest);

}  // namespace
