#include "app/ProgressWindow.h"
#include "platform/UiText.h"

#include <algorithm>
#include <exception>
#include <thread>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/OperationNotices.h"
#include "app/ProgressAnimation.h"
#include "core/EngineBinding.h"
#include "core/ProgressObserver.h"
#include "platform/BlockingCall.h"
#include "platform/Dialogs.h"
#include "platform/desktop/Fonts.h"

TProcessfrm* Processfrm = nullptr;

TProcessfrm::TProcessfrm(QWidget* owner)
        // No title-bar buttons at all, so the window cannot be closed by the user.
        : QDialog(owner, quarda::dialogparts::kNoButtonsDialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("Processfrm");
    setWindowTitle(Ui::tr("Please wait."));
    // Modal while it is up: the program's other windows take no input during an operation.
    setWindowModality(Qt::ApplicationModal);
    const QFont font = quarda::dialogparts::tahoma(11);
    setFont(font);

    Animate1 = new ProgressAnimation(this);
    Animate1->setObjectName("Animate1");
    Label1 = new QLabel(Ui::tr("Processing file"), this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold = quarda::platform::desktop::boldFont(bold);
    Label1->setFont(bold);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label2 = new QLabel(Ui::tr("Action:"), this);
    Label2->setObjectName("Label2");
    lblAction = new QLabel(Ui::tr("none"), this);
    lblAction->setObjectName("lblAction");
    lblAction->setFixedWidth(149);

    lblDone = new QLabel(this);
    lblDone->setObjectName("lblDone");
    lblDone->setAlignment(Qt::AlignCenter);
    // Its room kept while it is empty, so nothing moves when the first fraction comes.
    lblDone->setFixedSize(Animate1->width(), lblDone->fontMetrics().height());

    auto* layout = new QGridLayout(this);
    auto* animation = new QVBoxLayout;
    animation->setSpacing(0);
    animation->addWidget(Animate1);
    animation->addWidget(lblDone);
    layout->addLayout(animation, 0, 0);
    layout->addWidget(Label1, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(Bevel1, 1, 0, 1, 2);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(lblAction, 2, 1);
    layout->setRowStretch(3, 1);
    setFixedSize(209, 105);
}

void TProcessfrm::showEvent(QShowEvent* event)
{
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    Animate1->start();
    QDialog::showEvent(event);
}

void TProcessfrm::hideEvent(QHideEvent* event)
{
    Animate1->stop();
    QDialog::hideEvent(event);
}

void TProcessfrm::closeEvent(QCloseEvent* event)
{
    // A window manager may still offer a close; only the program hides this window.
    if (event->spontaneous()) event->ignore();
    else QDialog::closeEvent(event);
}

void TProcessfrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;  // a dialog would hide itself on Escape
    QDialog::keyPressEvent(event);
}

namespace {

// Hides the progress window however the operation ends.
class ProgressShown {
public:
    ProgressShown(TProcessfrm* window, const QString& action) : window_(window)
    {
        if (window_ == nullptr) return;
        window_->lblAction->setText(action);
        window_->lblDone->clear();
        window_->show();
        window_->raise();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window_->repaint();
    }
    ~ProgressShown()
    {
        if (window_ != nullptr) window_->hide();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    TProcessfrm* window_;
};

// The progress window stays on top of everything, so a question an operation asks while it runs
// would be hidden under it; it steps aside for each one and comes back after.
class DialogsBesideProgress : public quarda::platform::ForwardingDialogs {
private:
    // Hides the window while ask runs.
    template <class Ask>
    auto aside(const Ask& ask)
    {
        const bool wasVisible = window_->isVisible();
        window_->hide();
        auto answer = ask();
        if (wasVisible) {
            window_->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            window_->repaint();
        }
        return answer;
    }

public:
    DialogsBesideProgress(TProcessfrm* window, quarda::platform::Dialogs& inner)
            : ForwardingDialogs(inner), window_(window)
    {}

    quarda::platform::Answer show(const quarda::platform::Message& message) override
    {
        return aside([&] { return ForwardingDialogs::show(message); });
    }
    quarda::platform::FileAnswer askFile(const quarda::platform::FileQuestion& question) override
    {
        return aside([&] { return ForwardingDialogs::askFile(question); });
    }
    std::optional<std::string> askNewName(QWidget* owner, const std::string& current) override
    {
        return aside([&] { return ForwardingDialogs::askNewName(owner, current); });
    }
    std::optional<std::size_t> chooseApplication(QWidget* owner, const std::vector<std::string>& names) override
    {
        return aside([&] { return ForwardingDialogs::chooseApplication(owner, names); });
    }
    std::optional<std::string> chooseExistingFile(QWidget* owner, const std::string& title,
                                                  const std::string& filter) override
    {
        return aside([&] { return ForwardingDialogs::chooseExistingFile(owner, title, filter); });
    }

private:
    TProcessfrm* window_;
};

// Each engine call runs on a thread of its own while this thread goes on painting the windows
// and turning the animation. The progress window is modal, has no close button and ignores
// Escape, so the only input the loop takes is for nothing. Message boxes and every other step
// of the operation stay on this thread, between the calls, in their order.
class EngineCallsBesideWindows : public quarda::platform::BlockingCallRunner {
public:
    void run(const std::function<void()>& call) override
    {
        std::exception_ptr raised;
        QEventLoop loop;
        std::thread worker([&] {
            try {
                call();
            } catch (...) {
                raised = std::current_exception();
            }
            // Queued, so the loop ends even when the call is over before it has started.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
        if (raised) std::rethrow_exception(raised);
    }
};

// The fraction an engine reports, shown under the animation. The reports come on the thread of
// the engine call; the label is set on its own.
class FractionUnderAnimation : public quarda::ProgressObserver {
public:
    explicit FractionUnderAnimation(QLabel* label) : label_(label) {}

    bool advance(std::uint64_t done, std::uint64_t total) override
    {
        if (total == 0) return true;
        const int percent = int(std::min(done, total) * 100 / total);
        // Queued to the label's thread; dropped should the label be gone by then.
        QMetaObject::invokeMethod(
            label_, [label = label_, percent] { label->setText(QString::number(percent) + "%"); },
            Qt::QueuedConnection);
        return true;
    }

private:
    QLabel* label_;
};

}  // namespace

void quarda::runWithProgress(const QString& action,
                             const std::function<void(const quarda::OperationContext&)>& operation)
{
    if (Processfrm == nullptr) {
        runTellingNotices(operation);
        return;
    }
    const quarda::OperationContext process = quarda::processContext();
    // What the operation notes is told once the window has gone.
    OperationNotices notices(process.asker);
    DialogsBesideProgress besideProgress(Processfrm, notices);
    EngineCallsBesideWindows offThread;
    FractionUnderAnimation fraction(Processfrm->lblDone);
    notices.runThenTell([&] {
        const ProgressShown shown(Processfrm, action);
        operation(quarda::OperationContext{process.mode, process.engines, besideProgress, &fraction, &offThread});
    });
}
