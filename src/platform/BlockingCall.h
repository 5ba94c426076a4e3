#pragma once
// Where the long calls into a cipher engine run. Without a runner they run on the calling
// thread; the program's progress window installs one that keeps its windows painted meanwhile.
#include <cstdint>
#include <functional>

namespace quarda::platform {

class BlockingCallRunner {
public:
    virtual ~BlockingCallRunner() = default;
    // Runs call and returns when it has ended; an exception it raised is raised again here.
    virtual void run(const std::function<void()>& call) = 0;
    // How far the running call has come; called on the thread the call runs on.
    virtual void progress(std::uint64_t done, std::uint64_t total) { (void)done, (void)total; }
};

// Runs call through the installed runner, or directly when none is installed.
void runBlocking(const std::function<void()>& call);
// Tells the installed runner how far the running call has come; nothing without one.
void reportBlockingProgress(std::uint64_t done, std::uint64_t total);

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
