#include "platform/shell/fileops/FileOperationProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace quarda::platform {
namespace {
constexpr int kSteps = 1000;
}

FileOperationProgress::FileOperationProgress(QWidget* owner, const std::string& title, std::uint64_t totalUnits,
                                             bool silent)
        : total_(totalUnits ? totalUnits : 1)
{
    if (silent || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    dialog_ = std::make_unique<QProgressDialog>(owner);
    dialog_->setObjectName(QStringLiteral("FileOperationProgress"));
    dialog_->setWindowTitle(QString::fromStdString(title));
    dialog_->setRange(0, kSteps);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // Short work finishes before the window would appear.
    dialog_->setMinimumDuration(700);
    dialog_->setValue(0);
}

FileOperationProgress::~FileOperationProgress() = default;

void FileOperationProgress::setItem(const std::string& text)
{
    if (dialog_) dialog_->setLabelText(QString::fromStdString(text));
}

bool FileOperationProgress::advance(std::uint64_t units)
{
    done_ += units;
    if (!dialog_) return true;
    const int step = static_cast<int>(std::min<std::uint64_t>(kSteps, done_ * kSteps / total_));
    if (step != shown_) {
        shown_ = step;
        dialog_->setValue(step);  // also lets the window answer the Cancel button
    } else {
        QCoreApplication::processEvents();
    }
    return !dialog_->wasCanceled();
}

bool FileOperationProgress::cancelled() const { return dialog_ && dialog_->wasCanceled(); }

}  // namespace quarda::platform
