#pragma once
// The last steps of a file operation once its result has its name: the folder flushed, so that
// the name is on disk; then the file the result was made from removed, only if it is still the
// file that was read (platform/OriginalFile.h); then the folder flushed again. Where the
// original changed after all, or another program saved a new file under its name, the original
// stays as it now is, the result made from the old contents is removed, and the operation fails
// with a message saying so.
//
// A batch runs these steps for many files together: one flush per folder before the removals
// and one after, so that each small file of a batch costs only the flush of its own contents.
// Every original still goes only after its result's name is on disk; a kill in between leaves
// both, each whole.
#include <memory>
#include <string>
#include <vector>

#include "core/OperationContext.h"
#include "platform/OriginalFile.h"

namespace quarda::operations {

// One file's last steps.
struct PendingCommit {
    std::string result;  // the result's name
    struct stat resultStatus {};  // the result as it was placed; removed only while still that
    std::string original;  // the name to remove; empty where the original stays
    std::unique_ptr<platform::OriginalFile> file;  // the original as it was read
    const char* changedEnd = nullptr;  // the message's end when the original changed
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
    // Runs the last steps of all that was added. Answers the results whose originals had
    // changed: each was removed again and its failure shown.
    std::vector<std::string> commit();

private:
    platform::Dialogs& asker_;
    std::vector<PendingCommit> pending_;
};

// Runs commit's steps now, or leaves them to the context's batch. False when the original had
// changed (the failure was shown).
bool finish(const OperationContext& context, PendingCommit commit);

}  // namespace quarda::operations
