#pragma once
// A worker thread that watches one folder tree, or a set of folders without their subtrees,
// and sends its owner a message, on the owner's thread, whenever something there changes; the
// worker waits until the owner has handled it. Stopping never blocks: the request wakes the
// worker, which ends by itself and frees what it holds. Changes that arrive together (a burst
// of copies) are folded into one message.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QEvent>

class QObject;

namespace quarda::shell {

inline constexpr std::uint32_t WM_USER = 0x400;

// The message the owner receives; wParam and lParam are 0.
class ChangeNotifyEvent : public QEvent {
public:
    explicit ChangeNotifyEvent(std::uint32_t message) : QEvent(eventType()), message_(message) {}
    static QEvent::Type eventType();
    std::uint32_t message() const { return message_; }
    std::uintptr_t wParam() const { return 0; }
    std::intptr_t lParam() const { return 0; }

private:
    std::uint32_t message_;
};

// What the worker got to do, for the owner and for tests.
struct ChangeNotifyStatus {
    bool opened = false;  // the folder could be watched
    bool finished = false;  // the worker has ended
    bool sending = false;  // a message is waiting for the owner
    std::size_t messagesSent = 0;
    std::size_t watchedFolders = 0;
    std::size_t unwatchedFolders = 0;  // folders found but left out once the budget ran out (not below them)
    bool budgetExhausted = false;
    std::size_t folderSetsApplied = 0;  // set mode: sets put in place, the first one included
};

class TChangeNotifyThread {
public:
    // Starts at once. window receives ChangeNotifyEvent(message) on its own thread; when it is
    // destroyed, changes are dropped and the watching goes on. watchLimit caps the watches of
    // this thread below the kernel's budget (0: no cap of our own).
    TChangeNotifyThread(const std::string& path, QObject* window, std::uint32_t message, std::uint32_t filter,
                        bool watchSubtree = true, std::size_t watchLimit = 0);
    // Watches exactly the given folders, not what lies below them, until SetFolders replaces the
    // set. A folder of the set that is deleted sends a message and stays in the set.
    TChangeNotifyThread(std::vector<std::string> folders, QObject* window, std::uint32_t message, std::uint32_t filter);
    // Requests termination and forgets the worker.
    ~TChangeNotifyThread();
    TChangeNotifyThread(const TChangeNotifyThread&) = delete;
    TChangeNotifyThread& operator=(const TChangeNotifyThread&) = delete;

    // Sets the flag and wakes the worker; never waits for it.
    void Terminate();
    bool Terminated() const;

    // Set mode: the worker swaps to this set at its next wake-up (it is woken now); never waits.
    // A folder of the set that changes between this call and its watch is told as a change once
    // the watch is in place, so a change in that moment is never lost. Without effect on a thread
    // that watches a tree.
    void SetFolders(std::vector<std::string> folders);
    // The set last asked for (empty for a tree).
    std::vector<std::string> folders() const;

    const std::string& path() const { return path_; }
    std::uint32_t message() const { return message_; }
    std::uint32_t filter() const { return filter_; }
    ChangeNotifyStatus status() const;

    struct Shared;

private:
    void start(QObject* window, bool watchSubtree, std::size_t watchLimit);
    void wake();

    std::string path_;
    std::uint32_t message_;
    std::uint32_t filter_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace quarda::shell
