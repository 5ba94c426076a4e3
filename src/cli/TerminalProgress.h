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
    // shown: whether the line may be drawn at all (it is only where standard error is a terminal).
    explicit TerminalProgress(bool shown = true);
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The file the next reports are about; erases the line of the one before.
    void begin(const std::string& name);
    void end();

    // The files that follow make one walk of files files of bytes bytes in all: each begin() is
    // the next of them, and the line stays until the last one ends.
    void beginWalk(std::size_t files, std::uint64_t bytes);
    // Takes the line off the terminal for what is printed next; the next report draws it again.
    void clear();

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
    std::size_t walkFiles_ = 0;  // 0: no walk
    std::size_t walkIndex_ = 0;
    std::uint64_t walkBytes_ = 0;
    std::uint64_t walkDone_ = 0;  // of the files finished
    std::uint64_t fileTotal_ = 0;  // of the file at work, as its reports say
};

// One progress line, for a terminal of width columns (exposed for its tests).
std::string progressLine(const std::string& name, std::uint64_t done, std::uint64_t total, double bytesPerSecond,
                         std::size_t width);

}  // namespace quarda::cli
