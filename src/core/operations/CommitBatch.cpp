#include "core/operations/CommitBatch.h"

#include <unistd.h>

#include <map>
#include <set>

#include "core/Messages.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Renaming.h"
#include "platform/TestHooks.h"

namespace quarda::operations {

CommitBatch::~CommitBatch()
{
    try {
        commit();
    } catch (...) {
        // Both files are whole under their names; nothing more can be said here.
    }
}

void CommitBatch::add(PendingCommit commit) { pending_.push_back(std::move(commit)); }

std::vector<std::string> CommitBatch::commit()
{
    std::vector<PendingCommit> work;
    work.swap(pending_);
    std::vector<std::string> failed;
    if (work.empty()) return failed;

    // The results' names on disk first, one flush per folder. Where that fails, nothing of the
    // folder is removed: the user's originals stay beside their results.
    std::set<std::string> durable, broken;
    for (const PendingCommit& c : work) {
        const std::string folder = platform::extractFilePath(c.result);
        if (durable.count(folder) || broken.count(folder)) continue;
        (platform::flushFolderOf(c.result) == 0 ? durable : broken).insert(folder);
    }
    platform::testStopPoint("placed");

    std::map<std::string, std::string> changed;  // folder, a name in it
    for (PendingCommit& c : work) {
        if (c.original.empty() || !durable.count(platform::extractFilePath(c.result))) continue;
        const auto removal = c.file->removeFrom(c.original);
        if (removal == platform::OriginalFile::Removal::Removed) {
            changed.emplace(platform::extractFilePath(c.original), c.original);
            continue;
        }
        // The result holds what the original was before the change: it must not pass for the
        // user's latest version.
        struct stat st {};
        if (::lstat(c.result.c_str(), &st) == 0 && st.st_dev == c.resultStatus.st_dev &&
            st.st_ino == c.resultStatus.st_ino)
            ::unlink(c.result.c_str());
        changed.emplace(platform::extractFilePath(c.result), c.result);
        const char* end = removal == platform::OriginalFile::Removal::NotThere ? messages::kReplacedEnd : c.changedEnd;
        asker_.ask(platform::MessageKind::Error, platform::Buttons::Ok,
                   messages::kChangedStart + platform::extractFileName(c.original) + end);
        failed.push_back(c.result);
    }
    for (const auto& [folder, name] : changed) platform::flushFolderOf(name);
    return failed;
}

bool finish(const OperationContext& context, PendingCommit commit)
{
    if (context.commits) {
        context.commits->add(std::move(commit));
        return true;
    }
    CommitBatch now(context.asker);
    now.add(std::move(commit));
    return now.commit().empty();
}

}  // namespace quarda::operations
