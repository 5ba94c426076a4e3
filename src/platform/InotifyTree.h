#pragma once
// inotify watches over one folder, or over its whole tree on the same volume: new folders are
// added as they appear, moved ones keep their watches, and a tree larger than the watch budget
// is watched as far as the budget goes. Or over a set of folders without what lies below them,
// a set the owner changes as it goes (the folders a control shows).
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarda::platform {

// The notify-filter bits the owners pass.
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_FILE_NAME = 0x1;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_DIR_NAME = 0x2;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x4;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_SIZE = 0x8;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x20;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_CREATION = 0x40;
inline constexpr std::uint32_t FILE_NOTIFY_CHANGE_SECURITY = 0x100;

// The inotify events that answer a filter.
std::uint32_t inotifyMaskFor(std::uint32_t filter);
// Whether one inotify event (its mask, IN_ISDIR included) is a change the filter asks about.
bool eventMatchesFilter(std::uint32_t filter, std::uint32_t eventMask);

class InotifyTree {
public:
    // maxWatches 0: as many as the kernel grants. stop is polled during long scans.
    InotifyTree(const std::string& root, bool subtree, std::uint32_t filter, std::size_t maxWatches,
                const std::atomic<bool>& stop);
    // Watches exactly these folders, none below them; an empty set watches nothing (yet).
    InotifyTree(const std::vector<std::string>& folders, std::uint32_t filter, const std::atomic<bool>& stop);
    ~InotifyTree();
    InotifyTree(const InotifyTree&) = delete;
    InotifyTree& operator=(const InotifyTree&) = delete;

    bool opened() const { return folderSet_ ? fd_ >= 0 : rootWatch_ >= 0; }
    int descriptor() const { return fd_; }

    struct Batch {
        bool changed = false;  // something the filter asks about
        bool rootGone = false;  // the watched folder was deleted or moved away (never for a set)
        bool failed = false;  // reading failed
    };
    // Reads all pending events without blocking.
    Batch read();

    // Replaces the watched set (set mode only): folders left out lose their watch, new ones get
    // one, and a folder of the set whose watch was lost (deleted, then made anew) is tried again.
    void setFolders(const std::vector<std::string>& folders);

    std::size_t watchedFolders() const { return paths_.size(); }
    std::size_t unwatchedFolders() const { return unwatched_; }
    bool budgetExhausted() const { return exhausted_; }

private:
    // Watches the folders below top (and top itself unless it is watched already).
    void addTree(const std::string& top, bool topWatched);
    int addWatch(const std::string& folder, bool isRoot);
    void renamePrefix(const std::string& from, const std::string& to);
    void dropPrefix(const std::string& prefix);

    int fd_ = -1;
    int rootWatch_ = -1;
    std::string root_;
    bool subtree_;
    bool folderSet_ = false;
    std::uint32_t filter_;
    std::uint32_t mask_;
    std::size_t maxWatches_;
    unsigned long device_ = 0;
    const std::atomic<bool>& stop_;
    std::unordered_map<int, std::string> paths_;
    std::size_t unwatched_ = 0;
    bool exhausted_ = false;
};

}  // namespace quarda::platform
