#pragma once
// Where the long calls into a cipher engine run. Without a runner they run on the calling
// thread; the program's progress window installs one that keeps its windows painted meanwhile.
#include <functional>

namespace quarda::platform {

class BlockingCallRunner {
public:
    virtual ~BlockingCallRunner() = default;
    // Runs call and returns when it has ended; an exception it raised is raised again here.
    virtual void run(const std::function<void()>& call) = 0;
};

// Runs call through the installed runner, or directly when none is installed.
void runBlocking(const std::function<void()>& call);

// The runner installed now (nullptr: none).
BlockingCallRunner* installedBlockingCallRunner();

// Installs a runner for the lifetime of this object, restoring the previous one after.
class ScopedBlockingCallRunner {
public:
    explicit ScopedBlockingCallRunner(BlockingCallRunner& runner);
    ~ScopedBlockingCallRunner();
    ScopedBlockingCallRunner(const ScopedBlockingCallRunner&) = delete;
    ScopedBlockingCallRunner& operator=(const ScopedBlockingCallRunner&) = delete;

private:
    BlockingCallRunner* previous_;
};

}  // namespace quarda::platform
