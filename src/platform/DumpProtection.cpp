#include "platform/DumpProtection.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace quarda::platform {

void protectFromDumps()
{
    // Both are best effort: a failure leaves the program as it was, and it goes on.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

}  // namespace quarda::platform
