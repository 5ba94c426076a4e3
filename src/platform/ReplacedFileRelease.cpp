#include "platform/ReplacedFileRelease.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace quarda::platform {

namespace {

// A bare fork. In the child of a process with threads only system calls are safe, and the fork
// handlers that libraries register (which take their locks) must not run; so the children
// below make nothing but raw system calls.
long forkBare() { return ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, 0); }

void closeAllBut(int low, int high)
{
    if (low > 0) ::syscall(SYS_close_range, 0u, static_cast<unsigned>(low - 1), 0u);
    if (high > low + 1) ::syscall(SYS_close_range, static_cast<unsigned>(low + 1), static_cast<unsigned>(high - 1), 0u);
    ::syscall(SYS_close_range, static_cast<unsigned>(high) + 1u, ~0u, 0u);
}

// Whoever closes last frees the blocks, so the grandchild first waits for the program to have
// closed its copy (the gate's end of file: every writing end closed).
[[noreturn]] void closeLastAndExit(int fd, int gate)
{
    // Everything else first: a pipe that our caller reads to its end must not wait for us.
    closeAllBut(std::min(fd, gate), std::max(fd, gate));
    char byte = 0;
    while (::syscall(SYS_read, gate, &byte, 1) < 0 && errno == EINTR) {}
    ::syscall(SYS_close, fd);
    ::syscall(SYS_exit_group, 0);
    __builtin_unreachable();
}

// The descriptor goes to a grandchild, which init adopts and reaps once it is done; the child
// in between ends at once and is reaped here. Returns the writing end of the gate the
// grandchild waits at, or -1 where none could be started.
int handToGrandchild(int fd)
{
    int gate[2];
    if (::pipe2(gate, O_CLOEXEC) != 0) return -1;
    const long child = forkBare();
    if (child == 0) {
        if (forkBare() == 0) closeLastAndExit(fd, gate[0]);
        ::syscall(SYS_exit_group, 0);
    }
    ::close(gate[0]);
    if (child < 0) {
        ::close(gate[1]);
        return -1;
    }
    // ECHILD: the program has its children reaped for it; the child is gone either way.
    while (::waitpid(static_cast<pid_t>(child), nullptr, 0) < 0 && errno == EINTR) {}
    return gate[1];
}

}  // namespace

void releaseReplacedFile(int fd, std::uint64_t backgroundFrom)
{
    if (fd < 0) return;
    struct stat st {};
    const bool large = ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_blocks) * 512 >= backgroundFrom;
    const int gate = large ? handToGrandchild(fd) : -1;
    // The last close only where no grandchild holds a copy; a close of a descriptor only read
    // from has nothing to report.
    ::close(fd);
    if (gate >= 0) ::close(gate);
}

}  // namespace quarda::platform
