#pragma once
// A new file written beside the name it is to have, and then given that name in one step: the
// "write beside, then name it" protocol that keeps the user's files whole. The new file has no
// name while it is written where the system offers that (O_TMPFILE), so that a kill leaves
// nothing; elsewhere it has a working name beside its target from the start, recorded in the
// working-file journal, so that the next operation removes what a kill left. The folder is not
// flushed here: the caller flushes it (flushFolderOf), once for many names where it can.
#include <sys/stat.h>

#include <string>

#include "platform/FileDescriptor.h"
#include "platform/WorkingJournal.h"

namespace quarda::platform {

class NewFile {
public:
    enum class Naming {
        Replacing,  // takes the name whatever is under it, in one step
        NotReplacing,  // fails with EEXIST when anything is under it
    };
    // What becomes of the new file's journal record once it has its name.
    enum class Record {
        Drop,  // the name is the user's from here on
        HandOver,  // the name is a working file of the caller, which records it under its own
    };

    // A new file in the folder of target, its owner's alone (0600) until the caller gives it
    // what the file it stands for carries (FileMetadata.h), open for reading and writing (with
    // extraOpenFlags besides, such as O_DIRECT). error() tells when it could not be made.
    explicit NewFile(std::string target, int extraOpenFlags = 0);
    // Unless named: removes it (a file without a name just goes with its descriptor).
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int error() const { return error_; }
    int fd() const { return fd_.get(); }
    // A path that opens it while it is written: its working name, or where it has none its
    // descriptor's (/proc/self/fd/N, valid in this process only).
    std::string path() const;

    // Puts its contents on disk: before name() wherever the name must never show less than the
    // whole contents after a crash (a name that replaces a file, or one whose original goes).
    int flush();
    // Closes and names it. A test build may be killed at stopPoint, once the file has a working
    // name and before it has its own.
    int name(Naming how, Record record = Record::Drop, const char* stopPoint = nullptr);

private:
    std::string target_;
    std::string working_;
    FileDescriptor fd_;
    WorkingRecord record_;
    int error_ = 0;
    bool flushed_ = false;
    bool named_ = false;
};

// Writes contents to a new file beside path, flushes it and names it path in one step, so a
// reader finds the old file or the whole new one, never a part. The folder must exist. Answers
// 0, or the errno of the step that failed; nothing is left beside path then.
int writeFileAtomically(const std::string& path, std::string_view contents, unsigned mode = 0644);

}  // namespace quarda::platform
