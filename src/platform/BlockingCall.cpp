#include "platform/BlockingCall.h"

namespace quarda::platform {

namespace {
// Process-wide like the message box service: one operation runs at a time, on one thread.
BlockingCallRunner* installed = nullptr;
}  // namespace

void runBlocking(const std::function<void()>& call)
{
    if (installed != nullptr)
        installed->run(call);
    else
        call();
}

void reportBlockingProgress(std::uint64_t done, std::uint64_t total)
{
    if (installed != nullptr)
        installed->progress(done, total);
}

ScopedBlockingCallRunner::ScopedBlockingCallRunner(BlockingCallRunner& runner)
    : previous_(installed)
{
    installed = &runner;
}

ScopedBlockingCallRunner::~ScopedBlockingCallRunner() { installed = previous_; }

}  // namespace quarda::platform
