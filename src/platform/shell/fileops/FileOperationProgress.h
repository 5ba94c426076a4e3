#pragma once
// The progress window of a long file operation: a QProgressDialog that appears only once the
// work itself has run for a moment, shows the item being worked on, and whose Cancel stops the
// operation between steps. It is never up while the operation waits on a question: the question
// would sit under it. Without a widget application, or when told to be silent, it shows nothing.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

namespace quarda::platform {

class FileOperationProgress {
public:
    FileOperationProgress(QWidget* owner, const std::string& title, std::uint64_t totalUnits, bool silent);
    ~FileOperationProgress();
    FileOperationProgress(const FileOperationProgress&) = delete;
    FileOperationProgress& operator=(const FileOperationProgress&) = delete;

    void setItem(const std::string& text);
    // Adds done work, showing the window once the work has lasted; false when the person pressed
    // Cancel.
    bool advance(std::uint64_t units);
    bool cancelled() const;
    bool active() const { return dialog_ != nullptr; }

    // While one lives the operation waits on the person: the window is away, and the time spent
    // answering does not count as work.
    class Pause {
    public:
        explicit Pause(FileOperationProgress& progress);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        FileOperationProgress& progress_;
    };

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration worked() const;

    std::unique_ptr<QProgressDialog> dialog_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    int shown_ = -1;
    int pauses_ = 0;
    Clock::duration workedBefore_{};  // work time up to the last pause
    Clock::time_point runningSince_;  // meaningful while not paused
};

}  // namespace quarda::platform
