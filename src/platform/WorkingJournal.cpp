#include "platform/WorkingJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <utility>

#include "platform/FileDescriptor.h"
#include "platform/WorkingNames.h"
#include "platform/XdgDirs.h"

namespace quarda::platform {

namespace {

constexpr char kMagic[] = "quarda-working-file 1";
// A record whose maker was killed while writing it is left as a hidden file; past this age no
// maker is still at it.
constexpr time_t kUnfinishedRecordAge = 3600;
// File times may be this much coarser than the clock the record's time comes from.
constexpr time_t kTimeSlack = 2;
// A record of names on a drive that has not come back in this long is given up.
constexpr time_t kAwayRecordAge = 30 * 24 * 3600;

std::string readSmallFile(const char* path)
{
    char buffer[1024];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Read once: a sweep compares it with every record, and it never changes while we run.
const std::string& bootId()
{
    static const std::string id = [] {
        std::string text = readSmallFile("/proc/sys/kernel/random/boot_id");
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text.empty() ? std::string("unknown") : text;
    }();
    return id;
}

// The start time of a process in clock ticks since boot, from /proc; 0 when it is not there.
unsigned long long startTimeOf(const std::string& pid)
{
    const std::string stat = readSmallFile(("/proc/" + pid + "/stat").c_str());
    // The command name in parentheses may hold anything; the fields follow its last ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    const char* at = stat.c_str() + close + 1;
    // After the name: state (field 3) ... start time (field 22).
    for (int field = 3; field < 22 && *at; ++field) {
        while (*at == ' ') ++at;
        while (*at && *at != ' ') ++at;
    }
    return std::strtoull(at, nullptr, 10);
}

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    if (!cwd) return {};
    return std::string(cwd.get()) + "/" + path;
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
    if (errno != ENOENT) return false;
    const std::string parent = parentOf(path);
    return parent != path && makeFolder(parent) && (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST);
}

const char* typeWord(mode_t mode) { return S_ISLNK(mode) ? "link" : S_ISDIR(mode) ? "folder" : "file"; }

struct ParsedRecord {
    std::string boot;
    std::string pid;
    unsigned long long start = 0;
    time_t made = 0;
    std::string type;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::vector<std::string> names;
};

bool parseRecord(const std::string& text, ParsedRecord& record)
{
    std::size_t at = 0;
    auto line = [&](std::string& out) {
        const auto end = text.find('\n', at);
        if (end == std::string::npos) return false;
        out = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    auto field = [&](const char* key, std::string& value) {
        std::string l;
        if (!line(l) || l.rfind(std::string(key) + " ", 0) != 0) return false;
        value = l.substr(std::strlen(key) + 1);
        return true;
    };
    std::string magic, process, made, device, inode;
    if (!line(magic) || magic != kMagic || !field("boot", record.boot) || !field("process", process) ||
        !field("made", made) || !field("type", record.type) || !field("device", device) || !field("inode", inode))
        return false;
    const auto space = process.find(' ');
    if (space == std::string::npos) return false;
    record.pid = process.substr(0, space);
    record.start = std::strtoull(process.c_str() + space + 1, nullptr, 10);
    record.made = static_cast<time_t>(std::strtoll(made.c_str(), nullptr, 10));
    record.device = std::strtoull(device.c_str(), nullptr, 10);
    record.inode = std::strtoull(inode.c_str(), nullptr, 10);
    for (std::string size; field("name", size);) {
        const std::size_t n = std::strtoull(size.c_str(), nullptr, 10);
        if (at + n + 1 > text.size() || text[at + n] != '\n') return false;
        record.names.push_back(text.substr(at, n));
        at += n + 1;
    }
    return at == text.size();
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

// Whether the name still holds the file the record describes.
bool holdsRecordedFile(const ParsedRecord& record, const struct stat& st)
{
    if (st.st_dev != record.device) return false;
    const bool typeFits = record.type == "link"     ? S_ISLNK(st.st_mode)
                          : record.type == "folder" ? S_ISDIR(st.st_mode)
                                                    : S_ISREG(st.st_mode);
    if (!typeFits) return false;
    if (record.inode != 0) return st.st_ino == record.inode;
    // Made after the record and never written to: the file the maker was about to confirm.
    return st.st_size == 0 && st.st_nlink == 1 && st.st_ctim.tv_sec + kTimeSlack >= record.made;
}

enum class NameState { Removed, Gone, Away };

// Removes name when it still holds the recorded file. Away: its folder is not there as recorded
// (a drive not mounted, say), so the record must wait.
NameState sweepName(const ParsedRecord& record, const std::string& name)
{
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) {
        if (!holdsRecordedFile(record, st)) return NameState::Gone;
        if (S_ISDIR(st.st_mode)) return removeWorkingFolder(name) ? NameState::Removed : NameState::Away;
        return ::unlink(name.c_str()) == 0 || errno == ENOENT ? NameState::Removed : NameState::Away;
    }
    if (errno != ENOENT && errno != ENOTDIR) return NameState::Away;
    struct stat folder {};
    const bool folderHere = ::stat(parentOf(name).c_str(), &folder) == 0 && folder.st_dev == record.device;
    return folderHere ? NameState::Gone : NameState::Away;
}

// Whether the maker of a record runs, where its lock cannot tell.
bool makerRuns(const ParsedRecord& record)
{
    return record.boot == bootId() && record.start != 0 && startTimeOf(record.pid) == record.start;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool removeWorkingFolder(const std::string& path)
{
    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
    if (dir) {
        while (const dirent* item = ::readdir(dir.get())) {
            const std::string name = item->d_name;
            if (name != "." && name != "..") ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
        }
    }
    return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
}

bool recordedByLiveOperation(const struct stat& st)
{
    std::unique_ptr<DIR, DirCloser> dir(::opendir(workingJournalFolder().c_str()));
    if (!dir) return false;
    while (const dirent* item = ::readdir(dir.get())) {
        if (item->d_name[0] == '.') continue;
        FileDescriptor fd(::openat(::dirfd(dir.get()), item->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!fd.valid()) continue;
        const int locked = ::flock(fd.get(), LOCK_SH | LOCK_NB);
        const bool held = locked != 0 && errno == EWOULDBLOCK;
        ParsedRecord record;
        if (!parseRecord(readAll(fd.get()), record)) continue;
        const bool live = locked != 0 && (held || makerRuns(record));
        if (live && record.device == static_cast<unsigned long long>(st.st_dev) &&
            record.inode == static_cast<unsigned long long>(st.st_ino))
            return true;
    }
    return false;
}

std::string workingJournalFolder() { return (xdg::stateHome() / "pelora-quarda" / "working-files").string(); }

WorkingRecord::WorkingRecord(const std::string& path, const struct stat& st)
{
    names_.push_back(absolute(path));
    fileType_ = typeWord(st.st_mode);
    device_ = static_cast<unsigned long long>(st.st_dev);
    inode_ = static_cast<unsigned long long>(st.st_ino);
    write();
}

WorkingRecord WorkingRecord::forNewFile(const std::string& path)
{
    WorkingRecord record;
    record.names_.push_back(absolute(path));
    struct stat folder {};
    if (::stat(parentOf(record.names_.front()).c_str(), &folder) != 0) return WorkingRecord();
    record.device_ = static_cast<unsigned long long>(folder.st_dev);
    record.write();
    return record;
}

WorkingRecord::WorkingRecord(WorkingRecord&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), entry_(std::move(other.entry_)), identity_(std::move(other.identity_)),
          fileType_(std::move(other.fileType_)), device_(other.device_), inode_(other.inode_),
          names_(std::move(other.names_))
{}

WorkingRecord& WorkingRecord::operator=(WorkingRecord&& other) noexcept
{
    if (this != &other) {
        drop();
        fd_ = std::exchange(other.fd_, -1);
        entry_ = std::move(other.entry_);
        identity_ = std::move(other.identity_);
        fileType_ = std::move(other.fileType_);
        device_ = other.device_;
        inode_ = other.inode_;
        names_ = std::move(other.names_);
    }
    return *this;
}

void WorkingRecord::confirm(const struct stat& st)
{
    fileType_ = typeWord(st.st_mode);
    device_ = static_cast<unsigned long long>(st.st_dev);
    inode_ = static_cast<unsigned long long>(st.st_ino);
    write();
}

void WorkingRecord::addName(const std::string& path)
{
    names_.push_back(absolute(path));
    write();
}

void WorkingRecord::drop()
{
    if (fd_ < 0) return;
    ::unlink(entry_.c_str());
    ::close(std::exchange(fd_, -1));
}

void WorkingRecord::abandon()
{
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

std::string WorkingRecord::contents() const
{
    std::string text = std::string(kMagic) + "\n" + identity_ + "type " + fileType_ + "\ndevice " +
                       std::to_string(device_) + "\ninode " + std::to_string(inode_) + "\n";
    for (const std::string& name : names_) text += "name " + std::to_string(name.size()) + "\n" + name + "\n";
    return text;
}

// The whole record, written at its start: it only ever grows, so a reader never sees less than
// the names it had.
void WorkingRecord::write()
{
    if (names_.front().empty()) return;
    if (fd_ < 0) {
        const std::string folder = workingJournalFolder();
        if (!makeFolder(folder)) return;
        const std::string word = randomLetters(16);
        const std::string unfinished = folder + "/." + word;
        const int fd = ::open(unfinished.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return;
        // Locked before it has its name, so no sweep ever finds it unheld while its maker lives.
        const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
        if (locked != 0 && errno == EWOULDBLOCK) {
            ::unlink(unfinished.c_str());
            ::close(fd);
            return;
        }
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::string pid = std::to_string(::getpid());
        identity_ = "boot " + bootId() + "\nprocess " + pid + " " + std::to_string(startTimeOf(pid)) + "\nmade " +
                    std::to_string(now.tv_sec) + "\n";
        fd_ = fd;
        entry_ = folder + "/" + word;
        const std::string text = contents();
        if (::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
            ::rename(unfinished.c_str(), entry_.c_str()) != 0) {
            ::unlink(unfinished.c_str());
            ::close(std::exchange(fd_, -1));
        }
        return;
    }
    const std::string text = contents();
    if (::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()))
        if (::ftruncate(fd_, static_cast<off_t>(text.size())) == 0) return;
    // A record that no longer says what is there would mislead a sweep.
    ::unlink(entry_.c_str());
    ::close(std::exchange(fd_, -1));
}

void sweepWorkingFiles()
{
    const std::string folder = workingJournalFolder();
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return;
    struct Dead {
        std::string entry;
        int fd;
        ParsedRecord record;
    };
    std::vector<Dead> dead;  // folders last: the working files in them first
    std::set<std::string> liveNames;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        const int fd = ::openat(::dirfd(dir.get()), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        const int locked = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::flock(fd, LOCK_EX | LOCK_NB) : -2;
        const bool heldByItsMaker = locked == -1 && errno == EWOULDBLOCK;
        if (locked == -2 ||
            (name[0] == '.' && (heldByItsMaker || st.st_mtim.tv_sec + kUnfinishedRecordAge > now.tv_sec))) {
            ::close(fd);
            continue;
        }
        if (name[0] == '.') {  // unfinished, and its maker long gone
            ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
            ::close(fd);
            continue;
        }
        ParsedRecord record;
        const bool parsed = parseRecord(readAll(fd), record);
        const bool live = heldByItsMaker || (locked != 0 && parsed && makerRuns(record));
        if (live) {
            liveNames.insert(record.names.begin(), record.names.end());
            ::close(fd);
        } else if (!parsed) {
            // Not a record of ours: nothing it says is acted on.
            ::close(fd);
        } else {
            dead.push_back({folder + "/" + name, fd, std::move(record)});
        }
    }
    std::stable_partition(dead.begin(), dead.end(), [](const Dead& d) { return d.record.type != "folder"; });
    for (Dead& d : dead) {
        bool waiting = false;
        for (const std::string& name : d.record.names) {
            // A live operation's names are its own, whatever an older record says of them.
            if (liveNames.count(name)) {
                waiting = true;
                break;
            }
        }
        if (!waiting)
            for (const std::string& name : d.record.names)
                if (sweepName(d.record, name) == NameState::Away) waiting = true;
        if (!waiting || d.record.made + kAwayRecordAge < now.tv_sec) ::unlink(d.entry.c_str());
        ::close(d.fd);
    }
}

}  // namespace quarda::platform
