#include <sys/stat.h>

#include <cerrno>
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

namespace {

using platform::Buttons;
using platform::MessageKind;

// Decrypts path to plain through a working file beside them: the engine runs on a second name
// of the encrypted file (which it replaces, never writes into), the decrypted file takes the
// plain name only once it is complete, and (remove mode 1) the encrypted file goes last. A
// failure leaves both as they were.
bool decryptToPlainName(const OperationContext& context, ModeEngine& engine, const std::string& path,
                        const std::string& plain, RemoveMode removeMode, std::string_view password)
{
    operations::MetadataCheck check(path);
    platform::Dialogs& asker = context.asker;
    const char* fatalText = removeMode == RemoveMode::KeepEncrypted ? messages::kFatalDecryptCopy
                                                                    : messages::kFatalDecryptRename;
    // A folder under the plain name can never be replaced by the plain file.
    if (platform::folderExists(plain)) operations::fatal(asker, fatalText);

    const bool consuming = removeMode == RemoveMode::DeleteEncrypted;
    auto encrypted = std::make_unique<platform::OriginalFile>(path);
    auto working = std::make_unique<platform::WorkingFile>();
    if (const int error = working->secondNameOf(path, plain, platform::kWorkingDecrypt)) {
        if (operations::isDiskFailure(error)) return operations::refuse(asker, operations::cannotWrite(plain, error));
        operations::fatal(asker, fatalText);
    }
    platform::testStopPoint("linked");
    // The engine reads the file itself through its second name: what it reads starts now.
    if (!working->isCopy()) encrypted->retake();
    // In a batch the contents of all its files are put on disk at once, before any takes its name.
    const bool batched = context.commits != nullptr;
    const std::uint32_t options = replace::kCallerFlushesFolder | replace::kCallersWorkingFile |
                                  (consuming ? replace::kOriginalGoes : 0u) |
                                  (batched ? replace::kCallerFlushesFile : 0u);
    operations::onWorkingFile(working->path(), path, plain,
                              [&] { engine.decryptFile(working->path(), password, options); });
    working->followReplacement();
    platform::testStopPoint("engine-done");

    if (consuming && (!encrypted->unchanged(working->isCopy()) || !encrypted->settle()))
        return operations::refuse(asker, messages::shown(messages::kChangedStart) + platform::extractFileName(path) +
                                             messages::shown(messages::kChangedWhileDecryptedEnd));
    // The decrypted file takes the plain name once on disk, after any earlier file there has
    // been kept (in the Trash, else beside it under a free name).
    operations::PendingCommit commit;
    commit.working = std::move(working);
    commit.onDisk = !batched;
    commit.result = plain;
    commit.keepEarlier = true;
    commit.fatalText = fatalText;
    commit.check = std::move(check);
    if (consuming) {
        commit.original = path;
        commit.file = std::move(encrypted);
        commit.changedEnd = messages::kChangedWhileDecryptedEnd;
    }
    return operations::finish(context, std::move(commit));
}

}  // namespace

bool imDecryptFile(const OperationContext& context, const std::string& path, std::string_view password,
                   RemoveMode removeMode, bool checkPassword)
{
    platform::Dialogs& asker = context.asker;
    if (operations::decryptionRefused(asker, path, password)) return false;
    const std::size_t extension = operations::encryptedExtensionLength(path);
    // Only the decryption that keeps the encrypted version leaves the chosen file as it is.
    if (!(extension != 0 && removeMode == RemoveMode::KeepEncrypted) && operations::isSymbolicLink(path))
        return operations::refuse(asker, messages::kIsSymbolicLink);

    ModeEngine engine(context);
    if (checkPassword && !engine.checkPassword(path, password)) {
        asker.ask(MessageKind::Confirmation, Buttons::Ok, messages::kWrongPassword);
        return false;
    }

    if (extension == 0) {
        // No encrypted-file extension: decrypted in place under its own name.
        engine.decryptFile(path, password);
        return true;
    }
    const std::string plain = path.substr(0, path.size() - extension);
    platform::sweepWorkingFiles();
    return decryptToPlainName(context, engine, path, plain, removeMode, password);
}

bool decryptFileTo(const OperationContext& context, const std::string& path, std::string_view password,
                   RemoveMode removeMode, const std::string& target)
{
    platform::Dialogs& asker = context.asker;
    if (operations::decryptionRefused(asker, path, password)) return false;
    if (removeMode == RemoveMode::DeleteEncrypted && operations::isSymbolicLink(path))
        return operations::refuse(asker, messages::kIsSymbolicLink);
    ModeEngine engine(context);
    platform::sweepWorkingFiles();
    return decryptToPlainName(context, engine, path, target, removeMode, password);
}

bool weakEngineUnderStrongName(const std::string& path, int mode)
{
    return mode == 25 && platform::upperCase(platform::extractFileExt(path)) == platform::upperCase(kExtension128);
}

}  // namespace quarda
