#pragma once
// Where the long calls into a cipher engine run. An operation's context may name a runner; the
// program's progress window has one that keeps its windows painted meanwhile. Without one they
// run on the calling thread.
#include <functional>

namespace quarda::platform {

class BlockingCallRunner {
public:
    virtual ~BlockingCallRunner() = default;
    // Runs call and returns when it has ended; an exception it raised is raised again here.
    virtual void run(const std::function<void()>& call) = 0;
};

}  // namespace quarda::platform
