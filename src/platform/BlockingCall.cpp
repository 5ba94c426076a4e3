#include "platform/BlockingCall.h"

namespace quarda::platform {

namespace {
// Process-wide like the message box service: one operation runs at a time, on one thread.
BlockingCallRunner* installed = nullptr;
}  // namespace

void runBlocking(const std::function<void()>& call)
{
    if (installed != nullptr) installed->run(call);
    else call();
}

BlockingCallRunner* installedBlockingCallRunner() { return installed; }

ScopedBlockingCallRunner::ScopedBlockingCallRunner(BlockingCallRunner& runner) : previous_(installed)
{
    installed = &runner;
}

ScopedBlockingCallRunner::~ScopedBlockingCallRunner() { installed = previous_; }

}  // namespace quarda::platform
