#pragma once
// In a build with the test hooks:
// - the process can be killed at a named point of its work (QUARDA_TEST_STOP_AT=<point>), so
//   that tests prove a kill there loses nothing and leaves nothing; or interrupted there as by
//   Ctrl+C (QUARDA_TEST_INTERRUPT_AT=<point>), so that tests see what a late Ctrl+C answers;
// - the process can stop itself at a named point (QUARDA_TEST_PAUSE_AT=<point>), so that a test
//   can look at its memory there and then let it go on;
// - the engines' writes and the shell's copies can be slowed to a disk of a given speed
//   (QUARDA_TEST_SLOW_DISK=<MiB/s>), so that what a person sees during long work can be watched
//   on a machine of any speed;
// - every flush of the program to disk can be made to take longer (QUARDA_TEST_SLOW_FLUSH=
//   <milliseconds>), as on a busy or slow disk, so that what flushes cost can be measured, and
//   noted in a file (QUARDA_TEST_FLUSH_LOG=<path>), so that tests can count them;
// - a change watch can be held back before it watches (QUARDA_TEST_SLOW_WATCH=<milliseconds>).
// The hooks that change one mechanism are read where it lives (the README lists them all).
// Other builds compile them away. Header only: the engines use it too.
#include <cstddef>
#ifdef QUARDA_TEST_HOOKS
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#endif

namespace quarda::platform {

inline void testPausePoint([[maybe_unused]] const char* point)
{
#ifdef QUARDA_TEST_HOOKS
    const char* wanted = std::getenv("QUARDA_TEST_PAUSE_AT");
    if (wanted && std::strcmp(wanted, point) == 0) ::raise(SIGSTOP);
#endif
}

inline void testStopPoint([[maybe_unused]] const char* point)
{
#ifdef QUARDA_TEST_HOOKS
    const char* wanted = std::getenv("QUARDA_TEST_STOP_AT");
    if (wanted && std::strcmp(wanted, point) == 0) ::raise(SIGKILL);
    const char* interrupt = std::getenv("QUARDA_TEST_INTERRUPT_AT");
    if (interrupt && std::strcmp(interrupt, point) == 0) ::raise(SIGINT);
#endif
    // Every point a kill can land on, a test can also stop at, change the files and let go on.
    testPausePoint(point);
}

inline void testSlowDisk([[maybe_unused]] std::size_t bytesWritten)
{
#ifdef QUARDA_TEST_HOOKS
    // Read at each write, so that a test can slow one operation of its own process.
    const char* speed = std::getenv("QUARDA_TEST_SLOW_DISK");
    const double mibPerSecond = speed ? std::atof(speed) : 0.0;
    if (mibPerSecond > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(double(bytesWritten) / (mibPerSecond * 1048576.0)));
#endif
}

// Called before every flush to disk; what is flushed: "file", "folder" or "file system".
inline void testSlowFlush([[maybe_unused]] const char* what)
{
#ifdef QUARDA_TEST_HOOKS
    if (const char* log = std::getenv("QUARDA_TEST_FLUSH_LOG")) {
        if (FILE* out = std::fopen(log, "a")) {
            std::fprintf(out, "%s\n", what);
            std::fclose(out);
        }
    }
    static const double milliseconds = [] {
        const char* delay = std::getenv("QUARDA_TEST_SLOW_FLUSH");
        return delay ? std::atof(delay) : 0.0;
    }();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds));
#endif
}

// Called by a change watch before it puts a new set of watches in place, which a test build can
// hold back (QUARDA_TEST_SLOW_WATCH=<milliseconds>), as a loaded machine may.
inline void testSlowWatch()
{
#ifdef QUARDA_TEST_HOOKS
    if (const char* delay = std::getenv("QUARDA_TEST_SLOW_WATCH"))
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::atof(delay)));
#endif
}

}  // namespace quarda::platform
