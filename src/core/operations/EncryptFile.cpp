#include <memory>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/MessageText.h"
#include "core/Messages.h"
#include "core/operations/CommitBatch.h"
#include "core/operations/MetadataCheck.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "interfaces/ReplaceOptions.h"
#include "platform/OriginalFile.h"
#include "platform/TestHooks.h"
#include "platform/WorkingFile.h"
#include "platform/WorkingJournal.h"
#include "platform/WorkingNames.h"

namespace quarda {

bool encryptFileTo(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify, const std::string& target, bool keepPlain)
{
    using namespace operations;
    MetadataCheck check(path);
    platform::Dialogs& asker = context.asker;
    if (password != verify) return refuse(asker, messages::kPasswordsDiffer);
    if (password.empty()) return refuse(asker, messages::kNoEncryptPassword);
    if (!platform::fileExists(path)) return refuse(asker, messages::kCannotEncrypt);
    // First, as a second name a killed run left would count as another name of the file.
    platform::sweepWorkingFiles();
    // The file a link points to, or the file's other names, would keep the plain contents (where
    // it is not kept anyway).
    if (!keepPlain && isSymbolicLink(path)) return refuse(asker, messages::kIsSymbolicLink);
    if (!keepPlain && hasOtherNames(path))
        return refuse(asker, beingWorkedOn(path) ? messages::kBeingWorkedOn : messages::kHasOtherNames);

    ModeEngine engine(context);
    // The earlier encrypted version is replaced only by the complete new one, in one step.
    const EncryptionTarget answered = askEncryptionQuestions(asker, engine, path, target);
    if (answered == EncryptionTarget::Stopped) return false;
    const bool replacing = answered == EncryptionTarget::Replacing;

    // The engine encrypts a second name of the file, which it replaces by the encrypted file and
    // never writes into; the plain file keeps its own name until the encrypted one has taken its.
    // Where the folder does not let the second name be made, the file could not be renamed.
    auto original = std::make_unique<platform::OriginalFile>(path);
    auto working = std::make_unique<platform::WorkingFile>();
    if (const int error = working->secondNameOf(path, target, platform::kWorkingEncrypt))
        return refuse(asker, isDiskFailure(error) ? cannotWrite(target, error) : messages::kRenameFailed);

    platform::testStopPoint("linked");
    // The engine reads the file itself through its second name: what it reads starts now.
    if (!working->isCopy()) original->retake();
    // In a batch the contents of all its files are put on disk at once, before any takes its name.
    const bool batched = context.commits != nullptr;
    onWorkingFile(working->path(), path, target, [&] {
        engine.encryptFile(working->path(), password,
                           replace::kOriginalGoes | replace::kCallerFlushesFolder | replace::kCallersWorkingFile |
                               (batched ? replace::kCallerFlushesFile : 0u));
    });
    working->followReplacement();
    platform::testStopPoint("engine-done");
    const std::string shown = platform::extractFileName(path);
    // A second name moves the file's change time; a copy leaves it alone.
    if (!original->stillUnder(path))
        return refuse(asker,
                      messages::shown(messages::kChangedStart) + shown + messages::shown(messages::kReplacedEnd));
    if (!original->unchanged(working->isCopy()) || !original->settle())
        return refuse(asker, messages::shown(messages::kChangedStart) + shown + messages::shown(messages::kChangedEnd));

    PendingCommit commit;
    commit.working = std::move(working);
    commit.onDisk = !batched;
    commit.result = target;
    commit.replacing = replacing;
    commit.check = std::move(check);
    if (!keepPlain) {
        commit.original = path;
        commit.file = std::move(original);
        commit.changedEnd = messages::kChangedEnd;
    }
    return finish(context, std::move(commit));
}

bool imEncryptFile(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify)
{
    return encryptFileTo(context, path, password, verify, path + operations::extensionFor(context.mode), false);
}

}  // namespace quarda
