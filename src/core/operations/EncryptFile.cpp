#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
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
using platform::showMessage;

bool refuse(const std::string& text)
{
    showMessage(MessageKind::Error, Buttons::Ok, text);
    return false;
}

}  // namespace

namespace operations {

bool encryptFileAs(const std::string& path, const std::string& password, const std::string& verify,
                   const std::string& target)
{
    if (password != verify) return refuse(messages::kPasswordsDiffer);
    if (password.empty()) return refuse(messages::kNoEncryptPassword);
    if (!platform::fileExists(path)) return refuse(messages::kCannotEncrypt);
    // First, as a second name a killed run left would count as another name of the file.
    sweepFolderOf(path);
    // The file a link points to, or the file's other names, would keep the plain contents.
    if (isSymbolicLink(path)) return refuse(messages::kIsSymbolicLink);
    if (hasOtherNames(path)) return refuse(messages::kHasOtherNames);

    ModeEngine engine(EncryptionMode);
    if (engine.isEncryptedFile(path) &&
        showMessage(MessageKind::Confirmation, Buttons::YesNoCancel, messages::kAlreadyEncrypted) != Answer::Yes)
        return false;

    // The earlier encrypted version is replaced only by the complete new one, in one step.
    const bool replacing = platform::fileExists(target);
    if (replacing &&
        showMessage(MessageKind::Warning, Buttons::YesNoCancel, messages::kEncryptedVersionExists) != Answer::Yes)
        return false;

    // The engine encrypts a second name of the file, which it replaces by the encrypted file and
    // never writes into; the plain file keeps its own name until the encrypted one has taken its.
    // Where the folder does not let the second name be made, the file could not be renamed.
    OriginalFile original(path);
    WorkingFile working(platform::workingNameBeside(path, platform::kWorkingEncrypt));
    if (platform::folderExists(target) || !platform::linkOrCopyFile(path, working.path()))
        return refuse(messages::kRenameFailed);

    platform::testStopPoint("linked");
    onWorkingFile(working.path(), path, [&] { engine.encryptFile(working.path(), password); });
    platform::testStopPoint("engine-done");
    if (original.changed())
        return refuse(messages::kChangedStart + platform::extractFileName(path) + messages::kChangedEnd);

    const bool placed = replacing ? platform::replaceByRename(working.path(), target)
                                  : platform::moveFile(working.path(), target);
    if (!placed) return refuse(messages::kRenameFailed);
    working.release();
    platform::flushFolderOf(target);
    platform::testStopPoint("placed");
    original.removeFrom(path);
    return true;
}

}  // namespace operations

bool imEncryptFile(const std::string& path, const std::string& password, const std::string& verify)
{
    return operations::encryptFileAs(path, password, verify, path + operations::extensionFor(EncryptionMode));
}

}  // namespace quarda
