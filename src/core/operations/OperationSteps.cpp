#include "core/operations/OperationSteps.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ProgramEnd.h"
#include "core/MessageText.h"
#include "core/Messages.h"
#include "platform/OriginalFile.h"
#include "platform/Renaming.h"
#include "platform/WorkingJournal.h"
#include "platform/UiText.h"
#include "platform/shell/fileops/Trash.h"

namespace quarda::operations {

std::size_t encryptedExtensionLength(std::string_view name)
{
    const std::string ext = platform::upperCase(platform::extractFileExt(name));
    if (ext == ".QUARDA128") return 10;
    if (ext == ".QUARDA25") return 9;
    return 0;
}

const char* extensionFor(int mode) { return mode == 25 ? kExtension25 : kExtension128; }

bool isSymbolicLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool hasOtherNames(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool beingWorkedOn(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && platform::recordedByLiveOperation(st);
}

EncryptionTarget askEncryptionQuestions(platform::Dialogs& asker, ModeEngine& engine, const std::string& read,
                                        const std::string& target)
{
    using platform::Answer;
    using platform::Buttons;
    using platform::MessageKind;
    if (engine.isEncryptedFile(read) &&
        asker.ask(MessageKind::Confirmation, Buttons::YesNoCancel, messages::kAlreadyEncrypted) != Answer::Yes)
        return EncryptionTarget::Stopped;
    struct stat there {};
    if (::lstat(target.c_str(), &there) != 0) return EncryptionTarget::Free;
    if (asker.ask(MessageKind::Warning, Buttons::YesNoCancel, messages::kEncryptedVersionExists) != Answer::Yes)
        return EncryptionTarget::Stopped;
    if (S_ISDIR(there.st_mode)) {
        refuse(asker, messages::kRenameFailed);
        return EncryptionTarget::Stopped;
    }
    return EncryptionTarget::Replacing;
}

bool keepEarlierFile(platform::Dialogs& asker, const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    const std::string name = platform::extractFileName(path);
    const platform::TrashOutcome trashed = platform::moveToTrash(path);
    if (trashed.ok) {
        asker.notice(
            platform::filled(Ui::tr("The earlier \"%1\" was moved to the Trash; the decrypted file took its place"),
                             {name}));
        return true;
    }
    // Where there is no Trash (a drive or share whose top folder we may not write), the earlier
    // file stays beside the new one: nothing of the user's is ever replaced.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string kept = platform::freeEarlierName(path);
        const int error = platform::renameNoReplace(path, kept);
        if (error == EEXIST) continue;
        if (error != 0) break;
        asker.notice(platform::filled(Ui::tr("The earlier \"%1\" could not be moved to the Trash (%2); it was kept "
                                             "as \"%3\" beside the decrypted file"),
                                      {name, trashed.reason, platform::extractFileName(kept)}));
        return true;
    }
    return false;
}

void onWorkingFile(const std::string& working, const std::string& read, const std::string& written,
                   const std::function<void()>& call)
{
    try {
        call();
    } catch (const EngineError& error) {
        std::string text = error.what();
        // A descriptor's path (/proc/self/fd/N) is told by the whole of it, a working name by its name.
        const std::string from = working.rfind("/proc/", 0) == 0 ? working : platform::extractFileName(working);
        const std::string to = platform::extractFileName(error.code() == com::E_DISK_FULL ? written : read);
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        throw EngineError(error.code(), text);
    }
}

bool isDiskFailure(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO; }

std::string cannotWrite(const std::string& path, int error)
{
    return messages::shown(messages::kCannotWriteStart) + platform::extractFileName(path) +
           messages::shown(messages::kCannotWriteMiddle) + std::strerror(error);
}

bool refuse(platform::Dialogs& asker, const std::string& text)
{
    asker.ask(platform::MessageKind::Error, platform::Buttons::Ok, text);
    return false;
}

bool decryptionRefused(platform::Dialogs& asker, const std::string& path, std::string_view password)
{
    if (password.empty()) return !refuse(asker, messages::kNoDecryptPassword);
    if (!platform::fileExists(path)) return !refuse(asker, messages::kCannotDecrypt);
    return false;
}

void fatal(platform::Dialogs& asker, const char* text)
{
    asker.ask(platform::MessageKind::Error, platform::Buttons::Abort, text);
    platform::terminateProgram(0);
}

}  // namespace quarda::operations
