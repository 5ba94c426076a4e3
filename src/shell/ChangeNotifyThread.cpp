#include "shell/ChangeNotifyThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>

#include "platform/InotifyTree.h"
#include "platform/TestHooks.h"
#include "shell/FolderStamp.h"

namespace quarda::shell {

QEvent::Type ChangeNotifyEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

struct TChangeNotifyThread::Shared {
    std::atomic<bool> terminated{false};
    int wake = -1;  // eventfd: written by Terminate, polled by the worker

    std::mutex mutex;
    std::condition_variable handled;
    bool delivered = false;

    // Touched on the owner's thread only.
    QPointer<QObject> window;
    // Lives on the owner's thread, which also deletes it; the worker posts its messages
    // through it only under postMutex and before Terminate, so it never posts to a deleted one.
    QObject* relay = nullptr;
    std::mutex postMutex;

    std::atomic<bool> opened{false}, finished{false}, sending{false}, exhausted{false};
    std::atomic<std::size_t> sent{0}, watched{0}, unwatched{0}, setsApplied{0};

    // Set mode: the set asked for, and whether the worker has yet to take it.
    bool folderSet = false;
    mutable std::mutex foldersMutex;
    std::vector<std::string> folders;
    // Each folder as it was when the set was asked for, before the owner read it: a change made
    // before the worker's watch is in place is found by comparing them once it is.
    std::vector<FolderStamp> stampsAsked;
    bool foldersPending = false;

    ~Shared()
    {
        if (wake >= 0) close(wake);
    }
};

namespace {

using Shared = TChangeNotifyThread::Shared;
using Clock = std::chrono::steady_clock;

// Quiet time that ends a burst, and the longest a burst is held back.
constexpr int kSettleMs = 40;
constexpr auto kLongestBurst = std::chrono::milliseconds(300);

// Marks the message handled when the call that carries it is done or thrown away unrun (the
// owner's thread ended), so the worker never waits for a call that cannot come.
struct Ticket {
    std::shared_ptr<Shared> shared;
    ~Ticket()
    {
        if (!shared) return;
        {
            std::lock_guard lock(shared->mutex);
            shared->delivered = true;
        }
        shared->handled.notify_all();
    }
};

void sendToOwner(const std::shared_ptr<Shared>& shared, std::uint32_t message)
{
    {
        std::lock_guard lock(shared->mutex);
        shared->delivered = false;
    }
    std::unique_lock post(shared->postMutex);
    if (shared->terminated.load()) return;
    shared->sending = true;
    auto ticket = std::make_shared<Ticket>();
    ticket->shared = shared;
    QMetaObject::invokeMethod(
        shared->relay,
        [ticket, message] {
            const auto& s = ticket->shared;
            // A stopped thread sends nothing more; a destroyed window gets nothing.
            if (s->terminated.load() || !s->window) return;
            ChangeNotifyEvent event(message);
            QCoreApplication::sendEvent(s->window.data(), &event);
            ++s->sent;
        },
        Qt::QueuedConnection);
    post.unlock();
    ticket.reset();
    std::unique_lock lock(shared->mutex);
    shared->handled.wait(lock, [&] { return shared->delivered || shared->terminated.load(); });
    shared->sending = false;
}

// Waits for the inotify descriptor or the wake-up (a stop request or a new folder set).
enum class Wake { Change, Woken, Timeout, Failed };
Wake waitFor(int inotifyFd, int wakeFd, int timeoutMs)
{
    pollfd fds[2] = {{inotifyFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int n = poll(fds, 2, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Wake::Failed;
        if (n == 0) return Wake::Timeout;
        if (fds[1].revents) return Wake::Woken;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return Wake::Failed;
        return Wake::Change;
    }
}

void publish(Shared& s, const platform::InotifyTree& tree)
{
    s.watched = tree.watchedFolders();
    s.unwatched = tree.unwatchedFolders();
    s.exhausted = tree.budgetExhausted();
}

// Takes the set asked for, if there is a new one; drains the wake-up either way. True when one
// of its folders changed between the request and the watch: no event will ever tell of that.
bool takeFolders(Shared& s, platform::InotifyTree& tree)
{
    std::uint64_t count = 0;
    [[maybe_unused]] const auto n = ::read(s.wake, &count, sizeof count);
    std::vector<std::string> folders;
    std::vector<FolderStamp> asked;
    {
        std::lock_guard lock(s.foldersMutex);
        if (!s.foldersPending) return false;
        s.foldersPending = false;
        folders = s.folders;
        asked = s.stampsAsked;
    }
    platform::testSlowWatch();
    tree.setFolders(folders);
    ++s.setsApplied;
    publish(s, tree);
    for (std::size_t i = 0; i < folders.size() && i < asked.size(); ++i)
        if (asked[i].outdatedBy(FolderStamp::of(folders[i]))) return true;
    return false;
}

std::vector<FolderStamp> stampsOf(const std::vector<std::string>& folders)
{
    std::vector<FolderStamp> stamps;
    stamps.reserve(folders.size());
    for (const auto& f : folders) stamps.push_back(FolderStamp::of(f));
    return stamps;
}

void watch(std::shared_ptr<Shared> shared, std::string path, std::uint32_t message, std::uint32_t filter, bool subtree,
           std::size_t limit)
{
    if (!shared->terminated) {
        std::optional<platform::InotifyTree> made;
        bool missed = false;
        if (shared->folderSet) {
            made.emplace(std::vector<std::string>{}, filter, shared->terminated);
            missed = takeFolders(*shared, *made);
        } else {
            made.emplace(path, subtree, filter, limit, shared->terminated);
        }
        platform::InotifyTree& tree = *made;
        shared->opened = tree.opened();
        publish(*shared, tree);
        if (missed && tree.opened() && !shared->terminated) sendToOwner(shared, message);
        while (tree.opened() && !shared->terminated) {
            const Wake wake = waitFor(tree.descriptor(), shared->wake, -1);
            if (shared->terminated) break;  // before anything is sent
            if (wake == Wake::Woken) {
                if (!shared->folderSet) break;
                if (takeFolders(*shared, tree) && !shared->terminated) sendToOwner(shared, message);
                continue;
            }
            if (wake == Wake::Failed) break;
            auto batch = tree.read();
            if (batch.failed) break;
            if (!batch.changed) continue;
            // Fold the rest of a burst into this one message.
            const auto burstEnd = Clock::now() + kLongestBurst;
            while (!batch.rootGone && Clock::now() < burstEnd) {
                const Wake more = waitFor(tree.descriptor(), shared->wake, kSettleMs);
                if (more != Wake::Change) break;
                const auto next = tree.read();
                batch.rootGone = next.rootGone;
                if (next.failed) batch.failed = true;
            }
            publish(*shared, tree);
            if (shared->terminated) break;
            sendToOwner(shared, message);
            // A watched folder that is gone cannot be watched again.
            if (batch.rootGone || batch.failed) break;
        }
        publish(*shared, tree);
    }
    shared->finished = true;
}

}  // namespace

TChangeNotifyThread::TChangeNotifyThread(const std::string& path, QObject* window, std::uint32_t message,
                                         std::uint32_t filter, bool watchSubtree, std::size_t watchLimit)
        : path_(path), message_(message), filter_(filter), shared_(std::make_shared<Shared>())
{
    start(window, watchSubtree, watchLimit);
}

void TChangeNotifyThread::start(QObject* window, bool watchSubtree, std::size_t watchLimit)
{
    shared_->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    shared_->window = window;
    if (shared_->wake < 0) {
        // Without a way to stop it, no worker is started: the owner just gets no messages.
        shared_->finished = true;
        return;
    }
    shared_->relay = new QObject;
    if (window) shared_->relay->moveToThread(window->thread());
    std::thread(watch, shared_, path_, message_, filter_, watchSubtree, watchLimit).detach();
}

TChangeNotifyThread::TChangeNotifyThread(std::vector<std::string> folders, QObject* window, std::uint32_t message,
                                         std::uint32_t filter)
        : message_(message), filter_(filter), shared_(std::make_shared<Shared>())
{
    shared_->folderSet = true;
    shared_->stampsAsked = stampsOf(folders);
    shared_->folders = std::move(folders);
    shared_->foldersPending = true;
    start(window, false, 0);
}

void TChangeNotifyThread::SetFolders(std::vector<std::string> folders)
{
    if (!shared_->folderSet) return;
    std::vector<FolderStamp> stamps = stampsOf(folders);
    {
        std::lock_guard lock(shared_->foldersMutex);
        shared_->folders = std::move(folders);
        shared_->stampsAsked = std::move(stamps);
        shared_->foldersPending = true;
    }
    wake();
}

std::vector<std::string> TChangeNotifyThread::folders() const
{
    std::lock_guard lock(shared_->foldersMutex);
    return shared_->folders;
}

void TChangeNotifyThread::wake()
{
    if (shared_->wake < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = write(shared_->wake, &one, sizeof one);
}

TChangeNotifyThread::~TChangeNotifyThread()
{
    Terminate();
    // After Terminate the worker posts nothing more, so the relay can go now; calls still
    // queued on it are thrown away unrun, which releases a worker waiting for them.
    QObject* relay = std::exchange(shared_->relay, nullptr);
    if (!relay) return;
    if (relay->thread() == QThread::currentThread()) delete relay;
    else relay->deleteLater();
}

void TChangeNotifyThread::Terminate()
{
    {
        std::lock_guard post(shared_->postMutex);
        if (shared_->terminated.exchange(true)) return;
    }
    wake();
    {
        std::lock_guard lock(shared_->mutex);
    }
    shared_->handled.notify_all();
}

bool TChangeNotifyThread::Terminated() const { return shared_->terminated.load(); }

ChangeNotifyStatus TChangeNotifyThread::status() const
{
    ChangeNotifyStatus s;
    s.opened = shared_->opened;
    s.finished = shared_->finished;
    s.sending = shared_->sending;
    s.messagesSent = shared_->sent;
    s.watchedFolders = shared_->watched;
    s.unwatchedFolders = shared_->unwatched;
    s.budgetExhausted = shared_->exhausted;
    s.folderSetsApplied = shared_->setsApplied;
    return s;
}

}  // namespace quarda::shell
