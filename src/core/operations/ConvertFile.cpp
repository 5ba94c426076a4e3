#include <fcntl.h>

#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/MetadataCheck.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/FileDescriptor.h"
#include "platform/FileMetadata.h"
#include "platform/NewFile.h"
#include "platform/Renaming.h"
#include "platform/TestHooks.h"
#include "platform/WorkingFile.h"
#include "platform/WorkingJournal.h"
#include "platform/WorkingNames.h"

namespace quarda {

namespace {

using platform::Buttons;
using platform::MessageKind;

constexpr std::size_t kExtension128Length = sizeof kExtension128 - 1;

}  // namespace

bool exportChecksPass(platform::Dialogs& asker, const std::string& path)
{
    if (!Is128BitEngineInstalled()) return operations::refuse(asker, messages::kNo128BitEngine);
    if (!Is25BitEngineInstalled()) return operations::refuse(asker, messages::kNo25BitEngine);
    if (platform::upperCase(platform::extractFileExt(path)) != ".QUARDA128")
        return operations::refuse(asker, messages::kNotVersion2File);
    return true;
}

bool imConvertFile(const OperationContext& context, const std::string& path, std::string_view password)
{
    if (!platform::fileExists(path) || path.size() <= kExtension128Length) return false;
    platform::Dialogs& asker = context.asker;

    // The decrypted copy has no name: the 128-bit engine writes its plain text into a file
    // without one (or, where the file system has none such, one in a folder of ours that only
    // the user may enter), and the 25-bit engine reads it from there and makes the 25-bit file
    // under its name once complete. The name without ".Quarda128" (often the decrypted original)
    // is never touched, and a kill leaves no plain text anyone could read.
    const std::string plain = path.substr(0, path.size() - kExtension128Length);
    const std::string target = plain + kExtension25;
    platform::sweepWorkingFiles();
    platform::WorkingFolder folder;
    if (const int error = folder.make(plain, platform::kWorkingConvert)) {
        if (operations::isDiskFailure(error)) return operations::refuse(asker, operations::cannotWrite(target, error));
        operations::fatal(asker, messages::kFatalConvertCopy);
    }
    platform::NewFile copy(folder.path() + "/" + platform::extractFileName(plain));
    if (copy.error()) {
        if (operations::isDiskFailure(copy.error()))
            return operations::refuse(asker, operations::cannotWrite(target, copy.error()));
        operations::fatal(asker, messages::kFatalConvertCopy);
    }
    const std::string copyPath = copy.path();

    // The decryption's refusals as imDecryptFile gives them, the password checked first.
    if (password.empty()) return operations::refuse(asker, messages::kNoDecryptPassword);
    const OperationContext strong = context.withMode(128);
    ModeEngine engine128(strong);
    if (!engine128.checkPassword(path, password)) {
        asker.ask(MessageKind::Confirmation, Buttons::Ok, messages::kWrongPassword);
        return false;
    }
    const operations::MetadataCheck check(path);
    engine128.decryptFileToDescriptor(path, password, copy.fd());
    {
        // The copy stands for the encrypted file: what that carried goes on to the 25-bit file.
        const platform::FileDescriptor original(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (original.valid()) platform::FileMetadata(original.get()).applyTo(copy.fd());
    }

    // Then the encryption's questions as imEncryptFile asks them.
    const OperationContext weak = context.withMode(25);
    ModeEngine engine25(weak);
    const auto answered = operations::askEncryptionQuestions(asker, engine25, copyPath, target);
    if (answered == operations::EncryptionTarget::Stopped) return false;
    const bool replacing = answered == operations::EncryptionTarget::Replacing;
    platform::testStopPoint("linked");
    operations::onWorkingFile(copyPath, path, target,
                              [&] { engine25.encryptFileInto(copyPath, password, target, replacing); });
    platform::testStopPoint("engine-done");
    platform::flushFolderOf(target);
    platform::testStopPoint("placed");
    check.tellWhatIsMissing(asker, target);
    return true;
}

}  // namespace quarda
