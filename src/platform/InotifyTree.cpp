#include "platform/InotifyTree.h"

#include <cerrno>
#include <deque>
#include <set>
#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quarda::platform {
namespace {

constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// What keeps the tree's own bookkeeping right, whatever the filter.
constexpr std::uint32_t kTreeEvents = IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

std::string join(const std::string& folder, const char* name)
{
    return folder == "/" ? "/" + std::string(name) : folder + "/" + name;
}

}  // namespace

std::uint32_t inotifyMaskFor(std::uint32_t filter)
{
    std::uint32_t mask = 0;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= kNameEvents;
    if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
    if (filter & FILE_NOTIFY_CHANGE_SIZE) mask |= IN_MODIFY;
    if (filter & FILE_NOTIFY_CHANGE_LAST_WRITE) mask |= IN_MODIFY | IN_CLOSE_WRITE;
    if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
    if (filter & FILE_NOTIFY_CHANGE_CREATION) mask |= IN_CREATE;
    return mask;
}

bool eventMatchesFilter(std::uint32_t filter, std::uint32_t ev)
{
    if (ev & IN_Q_OVERFLOW) return true;  // changes were lost: the owner must look again
    const bool folder = ev & IN_ISDIR;
    if ((ev & kNameEvents) && (filter & (folder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)))
        return true;
    if ((ev & IN_CREATE) && (filter & FILE_NOTIFY_CHANGE_CREATION)) return true;
    if ((ev & IN_ATTRIB) && (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))) return true;
    if ((ev & IN_MODIFY) && (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))) return true;
    if ((ev & IN_CLOSE_WRITE) && (filter & FILE_NOTIFY_CHANGE_LAST_WRITE)) return true;
    if ((ev & IN_ACCESS) && (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS)) return true;
    return false;
}

InotifyTree::InotifyTree(const std::string& root, bool subtree, std::uint32_t filter, std::size_t maxWatches,
                         const std::atomic<bool>& stop)
        : root_(root), subtree_(subtree), filter_(filter),
          mask_(inotifyMaskFor(filter) | (subtree ? kTreeEvents : IN_DELETE_SELF | IN_MOVE_SELF)),
          maxWatches_(maxWatches), stop_(stop)
{
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    struct stat st {};
    if (root_.empty() || stat(root_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    device_ = st.st_dev;
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    rootWatch_ = addWatch(root_, true);
    if (rootWatch_ >= 0 && subtree_) addTree(root_, true);
}

InotifyTree::InotifyTree(const std::vector<std::string>& folders, std::uint32_t filter, const std::atomic<bool>& stop)
        : subtree_(false), folderSet_(true), filter_(filter),
          mask_(inotifyMaskFor(filter) | IN_DELETE_SELF | IN_MOVE_SELF), maxWatches_(0), stop_(stop)
{
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) setFolders(folders);
}

void InotifyTree::setFolders(const std::vector<std::string>& folders)
{
    if (!folderSet_ || fd_ < 0) return;
    std::set<std::string> wanted;
    for (std::string f : folders) {
        while (f.size() > 1 && f.back() == '/') f.pop_back();
        if (!f.empty()) wanted.insert(std::move(f));
    }
    std::set<std::string> have;
    for (auto it = paths_.begin(); it != paths_.end();) {
        if (wanted.count(it->second)) {
            have.insert(it->second);
            ++it;
        } else {
            inotify_rm_watch(fd_, it->first);
            it = paths_.erase(it);
        }
    }
    for (const auto& f : wanted)
        if (!have.count(f)) addWatch(f, true);
}

InotifyTree::~InotifyTree()
{
    if (fd_ >= 0) close(fd_);  // closing drops every watch
}

int InotifyTree::addWatch(const std::string& folder, bool isRoot)
{
    if (maxWatches_ && paths_.size() >= maxWatches_) {
        exhausted_ = true;
        return -1;
    }
    // Only the folder the owner named may be reached through a link.
    const int wd = inotify_add_watch(fd_, folder.c_str(), mask_ | IN_ONLYDIR | (isRoot ? 0 : IN_DONT_FOLLOW));
    if (wd < 0) {
        if (errno == ENOSPC) exhausted_ = true;
        return -1;
    }
    paths_[wd] = folder;
    return wd;
}

void InotifyTree::addTree(const std::string& top, bool topWatched)
{
    std::deque<std::string> pending{top};
    bool first = topWatched;
    while (!pending.empty() && !stop_.load(std::memory_order_relaxed)) {
        const std::string folder = std::move(pending.front());
        pending.pop_front();
        if (!first) {
            if (exhausted_) {
                ++unwatched_;
                continue;
            }
            if (addWatch(folder, false) < 0) {
                if (exhausted_) ++unwatched_;
                continue;
            }
        }
        first = false;
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
            if (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN) continue;
            const std::string child = join(folder, e->d_name);
            struct stat st {};
            // Links are not followed, and other volumes are not entered.
            if (lstat(child.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != device_) continue;
            pending.push_back(child);
        }
        closedir(dir);
    }
}

void InotifyTree::renamePrefix(const std::string& from, const std::string& to)
{
    for (auto& [wd, path] : paths_) {
        if (path == from) path = to;
        else if (path.size() > from.size() && path.compare(0, from.size(), from) == 0 && path[from.size()] == '/')
            path = to + path.substr(from.size());
    }
}

void InotifyTree::dropPrefix(const std::string& prefix)
{
    for (auto it = paths_.begin(); it != paths_.end();) {
        const std::string& p = it->second;
        if (it->first != rootWatch_ &&
            (p == prefix ||
             (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 && p[prefix.size()] == '/'))) {
            inotify_rm_watch(fd_, it->first);
            it = paths_.erase(it);
        } else {
            ++it;
        }
    }
}

InotifyTree::Batch InotifyTree::read()
{
    Batch batch;
    if (fd_ < 0) {
        batch.failed = true;
        return batch;
    }
    alignas(inotify_event) char buffer[64 * 1024];
    std::unordered_map<std::uint32_t, std::string> movedAway;  // cookie -> old path
    bool rescan = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) batch.failed = true;
            break;
        }
        if (n == 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW) rescan = true;
            if (eventMatchesFilter(filter_, ev->mask)) batch.changed = true;
            // A folder of a set that goes away is a change the owner must see; the set stays.
            if (folderSet_ && (ev->mask & (IN_DELETE_SELF | IN_MOVE_SELF))) batch.changed = true;
            if (!folderSet_ && ev->wd == rootWatch_ && (ev->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))) {
                batch.rootGone = true;
                batch.changed = true;
            }
            if (ev->mask & IN_IGNORED) {
                paths_.erase(ev->wd);
                continue;
            }
            const auto where = paths_.find(ev->wd);
            if (!subtree_ || where == paths_.end() || !(ev->mask & IN_ISDIR) || ev->len == 0) continue;
            const std::string child = join(where->second, ev->name);
            if (ev->mask & IN_MOVED_FROM) {
                movedAway[ev->cookie] = child;
            } else if (ev->mask & IN_MOVED_TO) {
                if (auto old = movedAway.find(ev->cookie); old != movedAway.end()) {
                    renamePrefix(old->second, child);
                    movedAway.erase(old);
                } else {
                    addTree(child, false);
                }
            } else if (ev->mask & IN_CREATE) {
                addTree(child, false);
            }
        }
    }
    // Folders moved out of the tree are no longer ours to watch.
    for (const auto& [cookie, path] : movedAway) dropPrefix(path);
    if (rescan && subtree_ && !batch.rootGone) {
        unwatched_ = 0;
        addTree(root_, true);
    }
    return batch;
}

}  // namespace quarda::platform
