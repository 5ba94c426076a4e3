#include "core/operations/CommitBatch.h"

#include <unistd.h>

#include <map>
#include <set>

#include "core/MessageText.h"
#include "core/Messages.h"
#include "core/operations/OperationSteps.h"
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

    auto fail = [&](PendingCommit& c, const std::string& text) {
        c.working->remove();
        asker_.ask(platform::MessageKind::Error, platform::Buttons::Ok, text);
        failed.push_back(c.result);
    };

    // The contents first: one flush of each file system holds them all. Where that fails, each
    // file is flushed on its own, so only those that cannot be made durable fail.
    std::map<dev_t, bool> flushed;
    for (PendingCommit& c : work) {
        if (c.onDisk || !c.working->made()) continue;
        struct stat st {};
        if (::lstat(c.working->path().c_str(), &st) != 0) continue;
        auto [at, fresh] = flushed.emplace(st.st_dev, false);
        if (fresh) at->second = platform::flushFileSystemOf(c.working->path()) == 0;
        if (at->second) continue;
        if (const int error = platform::flushFileAt(c.working->path())) fail(c, cannotWrite(c.result, error));
    }
    platform::testStopPoint("durable");

    // Then the names.
    for (PendingCommit& c : work) {
        if (!c.working->made()) continue;
        struct stat there {};
        if (c.keepEarlier && ::lstat(c.result.c_str(), &there) == 0) {
            if (!keepEarlierFile(asker_, c.result)) {
                c.working->remove();
                fatal(asker_, c.fatalText);
            }
            platform::testStopPoint("trashed");
        }
        if (const int error = c.working->takeName(c.result, c.replacing)) {
            if (c.fatalText && !isDiskFailure(error)) {
                c.working->remove();
                fatal(asker_, c.fatalText);
            }
            fail(c, isDiskFailure(error) ? cannotWrite(c.result, error) : messages::kRenameFailed);
            continue;
        }
        c.named = true;
        ::lstat(c.result.c_str(), &c.resultStatus);
        if (c.check) c.check->tellWhatIsMissing(asker_, c.result);
    }

    // The names on disk, one flush per folder. Where that fails, nothing of the folder is
    // removed: the user's originals stay beside their results.
    std::set<std::string> durable, broken;
    for (const PendingCommit& c : work) {
        if (!c.named) continue;
        const std::string folder = platform::extractFilePath(c.result);
        if (durable.count(folder) || broken.count(folder)) continue;
        (platform::flushFolderOf(c.result) == 0 ? durable : broken).insert(folder);
    }
    platform::testStopPoint("placed");

    std::map<std::string, std::string> changed;  // folder, a name in it
    for (PendingCommit& c : work) {
        if (!c.named || c.original.empty() || !durable.count(platform::extractFilePath(c.result))) continue;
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
                   messages::shown(messages::kChangedStart) + platform::extractFileName(c.original) +
                       messages::shown(end));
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
