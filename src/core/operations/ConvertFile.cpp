#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quarda {

namespace {

using platform::Buttons;
using platform::MessageKind;
using platform::showMessage;

constexpr std::size_t kExtension128Length = sizeof kExtension128 - 1;

}  // namespace

bool exportChecksPass(const std::string& path)
{
    if (!Is128BitEngineInstalled()) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kNo128BitEngine);
        return false;
    }
    if (!Is25BitEngineInstalled()) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kNo25BitEngine);
        return false;
    }
    if (platform::upperCase(platform::extractFileExt(path)) != ".QUARDA128") {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kNotVersion2File);
        return false;
    }
    return true;
}

bool imConvertFile(const std::string& path, const std::string& password)
{
    if (!platform::fileExists(path) || path.size() <= kExtension128Length) return false;

    // The working copy goes under the name without ".Quarda128". When that name is taken (the
    // decrypted original often sits beside its encrypted file), a hidden name of our own is used
    // instead and removed whatever happens, so the file there is never touched and no decrypted
    // copy is left behind under a name the user does not know. A working name that itself ends
    // in an encrypted-file extension (a file encrypted twice) would be decrypted to yet another
    // name, replacing the file there, so it counts as taken too.
    const std::string working = path.substr(0, path.size() - kExtension128Length);
    const bool taken = platform::fileExists(working) || platform::folderExists(working) ||
                       platform::extractFileName(working).empty() ||
                       operations::encryptedExtensionLength(working) != 0;
    const std::string copy = taken ? operations::freeNameBeside(working, "convert") : working;
    if (!platform::copyFile(path, copy, true)) operations::fatal(messages::kFatalConvertCopy);
    operations::WorkingFile ownCopy(taken ? copy : std::string());

    bool encrypted = false;
    operations::onWorkingFile(copy, taken ? path : copy, [&] {
        EncryptionMode = 128;
        if (!imDecryptFile(copy, password, kKeepEncrypted, true)) return;
        EncryptionMode = 25;
        encrypted = operations::encryptFileAs(copy, password, password, working + kExtension25);
    });
    return encrypted;
}

}  // namespace quarda
