#pragma once
// The progress line of a file operation on standard error, when that is a terminal:
//   report.doc  [########------------]  42%  310 MiB/s  0:03 left
// drawn once the operation has run a moment (a small file shows nothing), redrawn at most five
// times a second, and erased when the file is done. It also passes on a Ctrl+C as a request to
// stop.
#include <chrono>
#include <string>

#include "core/ProgressObserver.h"

namespace quarda::cli {

class TerminalProgress final : public ProgressObserver {
public:
    TerminalProgress();
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The file the next reports are about; erases the line of the one before.
    void begin(const std::string& name);
    void end();

    bool advance(std::uint64_t done, std::uint64_t total) override;

private:
    using Clock = std::chrono::steady_clock;
    void draw(std::uint64_t done, std::uint64_t total, Clock::time_point now);

    bool terminal_;
    std::string name_;
    bool started_ = false;
    bool shown_ = false;
    Clock::time_point begun_{};
    Clock::time_point firstReport_{};
    Clock::time_point lastDrawn_{};
    std::uint64_t firstDone_ = 0;
};

// One progress line, for a terminal of width columns (exposed for its tests).
std::string progressLine(const std::string& name, std::uint64_t done, std::uint64_t total, double bytesPerSecond,
                         std::size_t width);

}  // namespace quarda::cli
