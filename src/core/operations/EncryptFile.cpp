#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/MetadataCheck.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/TestHooks.h"
#include "platform/WorkingFiles.h"

namespace quarda {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::MessageKind;

bool refuse(platform::Dialogs& asker, const std::string& text)
{
    asker.ask(MessageKind::Error, Buttons::Ok, text);
    return false;
}

}  // namespace

namespace operations {

bool encryptFileAs(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify, const std::string& target, bool keepPlain)
{
    platform::Dialogs& asker = context.asker;
    if (password != verify) return refuse(asker, messages::kPasswordsDiffer);
    if (password.empty()) return refuse(asker, messages::kNoEncryptPassword);
    if (!platform::fileExists(path)) return refuse(asker, messages::kCannotEncrypt);
    // First, as a second name a killed run left would count as another name of the file.
    sweepFolderOf(path);
    // The file a link points to, or the file's other names, would keep the plain contents (where
    // it is not kept anyway).
    if (!keepPlain && isSymbolicLink(path)) return refuse(asker, messages::kIsSymbolicLink);
    if (!keepPlain && hasOtherNames(path)) return refuse(asker, messages::kHasOtherNames);

    ModeEngine engine(context);
    if (engine.isEncryptedFile(path) &&
        asker.ask(MessageKind::Confirmation, Buttons::YesNoCancel, messages::kAlreadyEncrypted) != Answer::Yes)
        return false;

    // The earlier encrypted version is replaced only by the complete new one, in one step.
    const bool replacing = platform::fileExists(target);
    if (replacing &&
        asker.ask(MessageKind::Warning, Buttons::YesNoCancel, messages::kEncryptedVersionExists) != Answer::Yes)
        return false;

    // The engine encrypts a second name of the file, which it replaces by the encrypted file and
    // never writes into; the plain file keeps its own name until the encrypted one has taken its.
    // Where the folder does not let the second name be made, the file could not be renamed.
    OriginalFile original(path);
    WorkingFile working(platform::workingNameBeside(path, platform::kWorkingEncrypt));
    if (platform::folderExists(target) || !platform::linkOrCopyFile(path, working.path()))
        return refuse(asker, messages::kRenameFailed);

    platform::testStopPoint("linked");
    onWorkingFile(working.path(), path, [&] { engine.encryptFile(working.path(), password); });
    platform::testStopPoint("engine-done");
    if (original.changed())
        return refuse(asker, messages::kChangedStart + platform::extractFileName(path) + messages::kChangedEnd);

    const bool placed = replacing ? platform::replaceByRename(working.path(), target)
                                  : platform::moveFile(working.path(), target);
    if (!placed) return refuse(asker, messages::kRenameFailed);
    working.release();
    platform::flushFolderOf(target);
    platform::testStopPoint("placed");
    if (!keepPlain) original.removeFrom(path);
    return true;
}

}  // namespace operations

bool imEncryptFile(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify)
{
    const std::string target = path + operations::extensionFor(context.mode);
    const operations::MetadataCheck check(path);
    if (!operations::encryptFileAs(context, path, password, verify, target)) return false;
    check.tellWhatIsMissing(context.asker, target);
    return true;
}

bool encryptFileTo(const OperationContext& context, const std::string& path, std::string_view password,
                   std::string_view verify, const std::string& target, bool keepPlain)
{
    const operations::MetadataCheck check(path);
    if (!operations::encryptFileAs(context, path, password, verify, target, keepPlain)) return false;
    check.tellWhatIsMissing(context.asker, target);
    return true;
}

}  // namespace quarda
