#pragma once
// In a build with the test hooks, the process can be killed at a named point of its work
// (QUARDA_TEST_STOP_AT=<point>), so that tests prove a kill there loses nothing and leaves
// nothing. Other builds compile it away. Header only: the engines use it too.
#ifdef QUARDA_TEST_HOOKS
#include <signal.h>

#include <cstdlib>
#include <cstring>
#endif

namespace quarda::platform {

inline void testStopPoint([[maybe_unused]] const char* point)
{
#ifdef QUARDA_TEST_HOOKS
    const char* wanted = std::getenv("QUARDA_TEST_STOP_AT");
    if (wanted && std::strcmp(wanted, point) == 0) ::raise(SIGKILL);
#endif
}

}  // namespace quarda::platform
