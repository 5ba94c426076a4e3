#pragma once
// The journal of our working files. Whatever this program names beside the user's files (a
// second name of a file at work, a copy or a new version on its way to its name) is recorded
// before the name exists: the file's device and inode, the names it may be under, and who made
// it. The record is a small file of the user's journal folder that its maker holds locked for as
// long as the working file is its business; the kernel lets go of the lock however the maker
// ends, in whatever process namespace it runs, so a record nobody holds is the record of a
// process that is gone (or, where the file system has no locks, one whose boot and start time no
// longer match a running process). The sweep removes only what such a record names and what is
// still the file it recorded: a file of the user's that merely looks like ours, a working file
// of a live operation and a name on a drive that is not mounted are left alone.
//
// The journal lives in <state home>/pelora-quarda/working-files (the folder only its user may
// read). Where it cannot be written, working files go unrecorded: the operations work as before,
// and only a kill would leave their working file behind.
#include <sys/stat.h>

#include <string>
#include <vector>

namespace quarda::platform {

class WorkingRecord {
public:
    WorkingRecord() = default;  // records nothing
    // Records that the file st describes is, or is about to be, under path.
    WorkingRecord(const std::string& path, const struct stat& st);
    // Records path for a file not made yet. Until confirm(), a sweep takes only an empty file
    // made there after the record.
    static WorkingRecord forNewFile(const std::string& path);
    ~WorkingRecord() { drop(); }
    WorkingRecord(WorkingRecord&& other) noexcept;
    WorkingRecord& operator=(WorkingRecord&& other) noexcept;
    WorkingRecord(const WorkingRecord&) = delete;
    WorkingRecord& operator=(const WorkingRecord&) = delete;

    bool held() const { return fd_ >= 0; }
    // The file made under the name: st is its status.
    void confirm(const struct stat& st);
    // The file may also be under path from here on (it is about to be renamed there).
    void addName(const std::string& path);
    // The record goes: what it names has gone, or has become the user's.
    void drop();
    // The record stays, no longer held: the next sweep removes what it names once no live
    // record names that too. For a file whose next owner records it under a name of its own.
    void abandon();

private:
    std::string contents() const;
    void write();

    int fd_ = -1;
    std::string entry_;  // the record's own file
    std::string identity_;  // who made it and when
    std::string fileType_ = "file";
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;  // 0 until known
    std::vector<std::string> names_;
};

// Removes the working files that the records of processes no longer running still hold, and
// those records. Cheap: it reads the journal, never the folders the files are in.
void sweepWorkingFiles();

// Whether the file st describes is recorded by an operation still at work (another of ours is
// working on it right now).
bool recordedByLiveOperation(const struct stat& st);

// Removes a working folder of ours and all it holds: only its user may enter it, so whatever is
// in it is ours too.
bool removeWorkingFolder(const std::string& path);

// The journal's folder.
std::string workingJournalFolder();

}  // namespace quarda::platform
