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

using platform::Buttons;
using platform::MessageKind;

// Moves the complete plain file from its working name to the plain name, after any earlier file
// there has gone to the Trash (or, where it cannot, replacing it as before).
bool takePlainName(platform::Dialogs& asker, const std::string& working, const std::string& plain)
{
    struct stat st {};
    const bool earlier = ::lstat(plain.c_str(), &st) == 0;
    if (earlier && !operations::moveEarlierFileToTrash(asker, plain)) return platform::replaceByRename(working, plain);
    if (earlier) platform::testStopPoint("trashed");
    return platform::moveFile(working, plain);
}

// Decrypts path to plain through a working file beside them: the engine runs on a second name
// of the encrypted file (which it replaces, never writes into), the decrypted file takes the
// plain name only once it is complete, and (remove mode 1) the encrypted file goes last. A
// failure leaves both as they were.
void decryptToPlainName(platform::Dialogs& asker, ModeEngine& engine, const std::string& path, const std::string& plain,
                        RemoveMode removeMode, std::string_view password)
{
    const char* fatalText = removeMode == RemoveMode::KeepEncrypted ? messages::kFatalDecryptCopy
                                                                    : messages::kFatalDecryptRename;
    // A folder under the plain name can never be replaced by the plain file.
    if (platform::folderExists(plain)) operations::fatal(asker, fatalText);

    operations::OriginalFile encrypted(path);
    operations::WorkingFile working(platform::workingNameBeside(plain, removeMode == RemoveMode::DeleteEncrypted
                                                                           ? platform::kWorkingConsume
                                                                           : platform::kWorkingDecrypt));
    if (!platform::linkOrCopyFile(path, working.path())) operations::fatal(asker, fatalText);
    platform::testStopPoint("linked");
    operations::onWorkingFile(working.path(), path, [&] { engine.decryptFile(working.path(), password); });
    platform::testStopPoint("engine-done");

    if (!takePlainName(asker, working.path(), plain)) {
        // The encrypted file is still there; the decrypted contents must not stay behind.
        working.remove();
        operations::fatal(asker, fatalText);
    }
    working.release();
    platform::flushFolderOf(plain);
    platform::testStopPoint("placed");
    if (removeMode == RemoveMode::DeleteEncrypted) encrypted.removeFrom(path);
}

}  // namespace

bool imDecryptFile(const OperationContext& context, const std::string& path, std::string_view password,
                   RemoveMode removeMode, bool checkPassword)
{
    platform::Dialogs& asker = context.asker;
    if (password.empty()) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kNoDecryptPassword);
        return false;
    }
    if (!platform::fileExists(path)) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kCannotDecrypt);
        return false;
    }
    const std::size_t extension = operations::encryptedExtensionLength(path);
    // Only the decryption that keeps the encrypted version leaves the chosen file as it is.
    if (!(extension != 0 && removeMode == RemoveMode::KeepEncrypted) && operations::isSymbolicLink(path)) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kIsSymbolicLink);
        return false;
    }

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
    operations::sweepFolderOf(path);
    const operations::MetadataCheck check(path);
    decryptToPlainName(asker, engine, path, plain, removeMode, password);
    check.tellWhatIsMissing(asker, plain);
    return true;
}

bool decryptFileTo(const OperationContext& context, const std::string& path, std::string_view password,
                   RemoveMode removeMode, const std::string& target)
{
    platform::Dialogs& asker = context.asker;
    if (password.empty()) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kNoDecryptPassword);
        return false;
    }
    if (!platform::fileExists(path)) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kCannotDecrypt);
        return false;
    }
    if (removeMode == RemoveMode::DeleteEncrypted && operations::isSymbolicLink(path)) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kIsSymbolicLink);
        return false;
    }
    ModeEngine engine(context);
    operations::sweepFolderOf(target);
    const operations::MetadataCheck check(path);
    decryptToPlainName(asker, engine, path, target, removeMode, password);
    check.tellWhatIsMissing(asker, target);
    return true;
}

bool weakEngineUnderStrongName(const std::string& path, int mode)
{
    return mode == 25 && platform::upperCase(platform::extractFileExt(path)) == platform::upperCase(kExtension128);
}

}  // namespace quarda
