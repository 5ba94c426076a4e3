#pragma once
// The file an operation works from, held open from the moment it is first read until the
// operation has removed it: the last steps of the "write beside, then name it" protocol. Its
// name is removed only if it is still the file that was read (the same file under the name, not
// written to, its times and, where they are coarse, its contents as they were), checked on the
// open descriptor right before the removal and again right after it. A write that lands in
// between is not lost: the contents are put back under the name from the descriptor.
#include <string>

#include "platform/FileDescriptor.h"
#include "platform/FileSnapshot.h"

namespace quarda::platform {

class OriginalFile {
public:
    // Opens path (not following a link) and takes what it holds now.
    explicit OriginalFile(const std::string& path);
    OriginalFile(const OriginalFile&) = delete;
    OriginalFile& operator=(const OriginalFile&) = delete;

    bool opened() const { return fd_.valid(); }
    int fd() const { return fd_.get(); }

    // Whether it still holds what was read. Without the change time for a caller whose own
    // second name of the file moved it.
    bool unchanged(bool withChangeTime = true) const { return seen_.stillHeldBy(fd_.get(), withChangeTime); }
    // Whether path is still the name of this file.
    bool stillUnder(const std::string& path) const;
    // Takes what it holds now as what was read: for a caller whose reader has not begun yet and
    // reads the file itself (a second name of it), not a copy taken before.
    void retake();
    // The caller's own link changes are over: from here on the change time is compared as it is
    // now. False (and nothing taken) when it has changed otherwise since it was read.
    bool settle();

    enum class Removal {
        Removed,
        NotThere,  // path is no longer a name of this file (an editor saved a new one under it)
        Changed,  // it was written to, and stays under its name as it is now
    };
    // Removes path when it is still this file as it was read; a large file's blocks are then
    // freed in the background. A change seen only after the removal is undone: the contents go
    // back under path (or, where something new has taken path, under a free name beside it).
    Removal removeFrom(const std::string& path);

private:
    FileDescriptor fd_;
    FileSnapshot seen_;
};

// A name beside path that nothing holds, for an earlier file kept there:
// "report (earlier).txt", then "report (earlier 2).txt" and on.
std::string freeEarlierName(const std::string& path);

}  // namespace quarda::platform
