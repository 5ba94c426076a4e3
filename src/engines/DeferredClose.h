#pragma once
// Closes the last descriptor of a replaced file on a thread of its own. Once the new version is
// renamed over it, the old file is gone from the folder, but closing its last descriptor frees
// all its blocks, which on a large file takes a while (discards included) and serves no one. The
// engine call need not wait for it. The owner joins the thread before it goes away, and the next
// hand-over first waits for the previous one, so at most one close is ever outstanding.
#include <mutex>
#include <thread>

#include "engines/FileIO.h"

namespace quarda::cipher {

class DeferredClose {
public:
    DeferredClose() = default;
    ~DeferredClose() { wait(); }
    DeferredClose(const DeferredClose&) = delete;
    DeferredClose& operator=(const DeferredClose&) = delete;

    // Closes fd on the thread; where no thread can be started, closes it here.
    void close(UniqueFd fd);
    // Returns once every close handed over has finished.
    void wait();

private:
    void join();

    std::mutex mutex_;  // one object may be called from more than one thread
    std::thread thread_;
};

}  // namespace quarda::cipher
