#pragma once
// The progress window of a long file operation: a QProgressDialog that appears only when the
// work lasts, shows the item being worked on, and whose Cancel stops the operation between
// steps. Without a widget application, or when told to be silent, it shows nothing.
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
    // Adds done work; false when the person pressed Cancel.
    bool advance(std::uint64_t units);
    bool cancelled() const;
    bool active() const { return dialog_ != nullptr; }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    int shown_ = -1;
};

}  // namespace quarda::platform
