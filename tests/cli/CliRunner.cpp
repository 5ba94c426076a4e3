#include "CliRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarda::test {

namespace {

std::vector<char*> argvOf(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

int exitCodeOf(pid_t pid, long* peakMemoryKiB = nullptr)
{
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    if (peakMemoryKiB) *peakMemoryKiB = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

CliResult runQuarda(const std::vector<std::string>& args, const std::string& input, const std::string& folder,
                    const std::optional<std::string>& descriptor3)
{
    std::vector<std::string> all{QUARDA_CLI_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    int in[2], out[2], err[2], extra[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC)) return {};
    // A short text fits the pipe whole: written before the start, it needs no loop of its own.
    if (descriptor3 && (::pipe2(extra, O_CLOEXEC) != 0 || ::write(extra[1], descriptor3->data(), descriptor3->size()) !=
                                                              static_cast<ssize_t>(descriptor3->size())))
        return {};
    if (extra[1] >= 0) ::close(extra[1]);
    // A program that refuses early closes its input while we still write it: that must come
    // back as EPIPE here, not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        ::setsid();  // no controlling terminal
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (extra[0] >= 0) ::dup2(extra[0], 3);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        auto argv = argvOf(all);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (extra[0] >= 0) ::close(extra[0]);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    CliResult result;
    std::size_t written = 0;
    if (input.empty()) ::close(in[1]);
    bool inOpen = !input.empty(), outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inOpen ? in[1] : -1, POLLOUT, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR) break;
        char buffer[65536];
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) (k == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            else (k == 0 ? outOpen : errOpen) = false;
        }
        if (inOpen && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) {
                ::close(in[1]);
                inOpen = false;
            }
        }
    }
    if (inOpen) ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    result.exitCode = exitCodeOf(pid, &result.peakMemoryKiB);
    return result;
}

CliResult runQuardaChangingAt(const std::vector<std::string>& args, const std::string& input, const std::string& folder,
                              const char* point, const std::function<void()>& change)
{
    std::vector<std::string> all{QUARDA_CLI_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // Output goes to files, read at the end: a stopped program must not wait on a full pipe.
    char outName[] = "/tmp/quarda-out.XXXXXX";
    char errName[] = "/tmp/quarda-err.XXXXXX";
    const int out = ::mkostemp(outName, O_CLOEXEC), err = ::mkostemp(errName, O_CLOEXEC);
    int in[2];
    if (out < 0 || err < 0 || ::pipe2(in, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::setenv("QUARDA_TEST_PAUSE_AT", point, 1);
        ::dup2(in[0], 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        auto argv = argvOf(all);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    [[maybe_unused]] const ssize_t n = ::write(in[1], input.data(), input.size());
    ::close(in[1]);
    CliResult result;
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        change();
        ::kill(pid, SIGCONT);
        ::waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    auto slurp = [](int fd) {
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
            if (got <= 0) return text;
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    };
    result.out = slurp(out);
    result.err = slurp(err);
    ::close(out);
    ::close(err);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}

CliResult runQuardaOnTerminal(const std::vector<std::string>& args,
                              const std::vector<std::pair<std::string, std::string>>& script, const std::string& folder,
                              const std::function<bool(const std::string& shown)>& pressCtrlC)
{
    std::vector<std::string> all{QUARDA_CLI_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        auto argv = argvOf(all);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    CliResult result;
    std::size_t next = 0;
    char buffer[4096];
    bool pressed = !pressCtrlC;
    for (;;) {
        if (!pressed) {
            if (pressCtrlC(result.out)) {
                pressed = true;
                if (::write(master, "\x03", 1) < 0) break;
            }
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 20) == 0) continue;
        }
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO once the program has closed the terminal
        result.out.append(buffer, static_cast<std::size_t>(n));
        if (next < script.size() && result.out.ends_with(script[next].first)) {
            const std::string typed = script[next].second + "\n";
            if (::write(master, typed.data(), typed.size()) < 0) break;
            ++next;
        }
    }
    ::close(master);
    result.exitCode = exitCodeOf(pid);
    return result;
}

}  // namespace quarda::test
