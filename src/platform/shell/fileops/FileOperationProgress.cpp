#include "platform/shell/fileops/FileOperationProgress.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QProgressDialog>

namespace quarda::platform {
namespace {
constexpr int kSteps = 1000;
// Short work finishes before the window would appear.
constexpr std::chrono::milliseconds kShowAfter{700};
}  // namespace

FileOperationProgress::FileOperationProgress(QWidget* owner, const std::string& title, std::uint64_t totalUnits,
                                             bool silent)
        : total_(totalUnits ? totalUnits : 1), runningSince_(Clock::now())
{
    if (silent || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    dialog_ = std::make_unique<QProgressDialog>(owner);
    dialog_->setObjectName(QStringLiteral("FileOperationProgress"));
    dialog_->setWindowTitle(QString::fromStdString(title));
    dialog_->setRange(0, kSteps);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // The dialog's own timer would show it whenever events run, a question's included; when it
    // shows is decided here instead, from the time the work itself has taken.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
}

FileOperationProgress::~FileOperationProgress() = default;

FileOperationProgress::Clock::duration FileOperationProgress::worked() const
{
    return pauses_ ? workedBefore_ : workedBefore_ + (Clock::now() - runningSince_);
}

void FileOperationProgress::setItem(const std::string& text)
{
    if (dialog_) dialog_->setLabelText(QString::fromStdString(text));
}

bool FileOperationProgress::advance(std::uint64_t units)
{
    done_ += units;
    if (!dialog_) return true;
    if (pauses_ == 0 && !dialog_->wasCanceled()) {
        if (!dialog_->isVisible() && worked() >= kShowAfter) dialog_->show();
        const int step = static_cast<int>(std::min<std::uint64_t>(kSteps, done_ * kSteps / total_));
        if (dialog_->isVisible() && step != shown_) {
            shown_ = step;
            dialog_->setValue(step);
        }
    }
    QCoreApplication::processEvents();  // paints the window and lets it answer the Cancel button
    return !dialog_->wasCanceled();
}

bool FileOperationProgress::cancelled() const { return dialog_ && dialog_->wasCanceled(); }

FileOperationProgress::Pause::Pause(FileOperationProgress& progress) : progress_(progress)
{
    if (progress_.pauses_++ == 0)
        progress_.workedBefore_ += FileOperationProgress::Clock::now() - progress_.runningSince_;
    if (progress_.dialog_) progress_.dialog_->hide();
}

FileOperationProgress::Pause::~Pause()
{
    // The window comes back with the next step of work, not before.
    if (--progress_.pauses_ == 0) progress_.runningSince_ = FileOperationProgress::Clock::now();
}

}  // namespace quarda::platform
