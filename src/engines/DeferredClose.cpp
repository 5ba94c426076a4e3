#include "engines/DeferredClose.h"

#include <system_error>
#include <utility>

namespace quarda::cipher {

void DeferredClose::close(UniqueFd fd)
{
    std::lock_guard lock(mutex_);
    join();
    if (fd.get() < 0) return;
    try {
        // The close of a descriptor only read from has nothing to report.
        thread_ = std::thread([owned = std::move(fd)]() mutable { owned.reset(); });
    } catch (const std::system_error&) {
        // The thread's copy of the descriptor was closed as the failed start unwound.
    }
}

void DeferredClose::wait()
{
    std::lock_guard lock(mutex_);
    join();
}

void DeferredClose::join()
{
    if (thread_.joinable()) thread_.join();
}

}  // namespace quarda::cipher
