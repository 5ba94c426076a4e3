// The running tool holds the password in its memory: it must not be dumpable, nor leave a core.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The soft and hard core size limits of a process, as /proc shows them.
std::string coreLimits(pid_t pid)
{
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);)
        if (line.rfind("Max core file size", 0) == 0) {
            std::string rest = line.substr(18);
            std::string soft, hard;
            std::istringstream(rest) >> soft >> hard;
            return soft + " " + hard;
        }
    return {};
}

TEST(DumpProtectionTest, TheRunningToolIsNotDumpableAndLeavesNoCore)
{
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(input[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // A core limit the program must lower itself, and a user other than root, since the files
        // in /proc of a process that is not dumpable are root's.
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        core.rlim_cur = core.rlim_max;
        ::setrlimit(RLIMIT_CORE, &core);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        ::execl(QUARDA_CLI_PROGRAM, "quarda", "decrypt", "--password-stdin", "nothing.Quarda128", nullptr);
        ::_exit(127);
    }
    ::close(input[0]);
    // It waits for the password on its input; by then its start-up is done.
    const std::string proc = "/proc/" + std::to_string(child);
    struct stat st {};
    bool protectedNow = false;
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 500 && !protectedNow && ended == 0; ++i) {
        std::ifstream exe(proc + "/cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(exe)), std::istreambuf_iterator<char>());
        protectedNow = cmdline.rfind(std::string("quarda") + '\0' + "decrypt", 0) == 0 &&
                       ::stat((proc + "/status").c_str(), &st) == 0 && st.st_uid == 0;
        if (!protectedNow) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ended = ::waitpid(child, &status, WNOHANG);
    }
    if (ended == child && WIFEXITED(status) && WEXITSTATUS(status) >= 126) {
        ::close(input[1]);
        GTEST_SKIP() << "the tool cannot be started as a user other than root here (exit " << WEXITSTATUS(status)
                     << ")";
    }
    EXPECT_TRUE(protectedNow) << "the tool's /proc files stayed its user's: it is dumpable";
    EXPECT_EQ(coreLimits(child), "0 0");
    ::close(input[1]);  // no password: the tool refuses and ends
    for (int i = 0; i < 500 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(WIFEXITED(status)) << "the tool did not end";
}

}  // namespace
