#pragma once
// The last steps of a file operation once the engine has made its result under a working name:
// the result's contents on disk, then its own name, then the folder flushed, so that the name is
// on disk; then the file the result was made from removed, only if it is still the file that was
// read (platform/OriginalFile.h); then the folder flushed again. Where the
// original changed after all, or another program saved a new file under its name, the original
// stays as it now is, the result made from the old contents is removed, and the operation fails
// with a message saying so.
//
// A batch runs these steps for many files together: one flush of each file system for all the
// results' contents, then their names, one flush per folder before the removals and one after.
// A result still takes its name only once its contents are on disk, and every original goes
// only after its result's name is; a kill in between leaves both, each whole, and the working
// files for the next sweep.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/OperationContext.h"
#include "core/operations/MetadataCheck.h"
#include "platform/OriginalFile.h"
#include "platform/WorkingFile.h"

namespace quarda::operations {

// One file's last steps.
struct PendingCommit {
    std::unique_ptr<platform::WorkingFile> working;  // the result under its working name
    bool onDisk = false;  // its contents were flushed already (else the batch flushes them)
    std::string result;  // the result's name
    bool replacing = false;  // the name replaces what is there (the user was asked)
    bool keepEarlier = false;  // an earlier file under the name is kept first (Trash, or a free name)
    const char* fatalText = nullptr;  // a name that cannot be taken ends the program with this
    std::optional<MetadataCheck> check;  // told what the result lacks, once it has its name
    std::string original;  // the name to remove; empty where the original stays
    std::unique_ptr<platform::OriginalFile> file;  // the original as it was read
    const char* changedEnd = nullptr;  // the message's end when the original changed

    // Kept by the batch: whether the result took its name, and the result as it then was
    // (removed again only while it is still that).
    bool named = false;
    struct stat resultStatus {};
};

class CommitBatch {
public:
    explicit CommitBatch(platform::Dialogs& asker) : asker_(asker) {}
    // Runs what is still pending: a file whose result is in place is never left half done.
    ~CommitBatch();
    CommitBatch(const CommitBatch&) = delete;
    CommitBatch& operator=(const CommitBatch&) = delete;

    void add(PendingCommit commit);
    std::size_t pending() const { return pending_.size(); }
    // Runs the last steps of all that was added. Answers the results that failed after all (not
    // made durable, not named, or their originals had changed): each was removed and its
    // failure shown.
    std::vector<std::string> commit();

private:
    platform::Dialogs& asker_;
    std::vector<PendingCommit> pending_;
};

// Runs commit's steps now, or leaves them to the context's batch. False when they failed (the
// failure was shown).
bool finish(const OperationContext& context, PendingCommit commit);

}  // namespace quarda::operations
