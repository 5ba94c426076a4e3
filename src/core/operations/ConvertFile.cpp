#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/MetadataCheck.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/WorkingFiles.h"

namespace quarda {

namespace {

using platform::Buttons;
using platform::MessageKind;

constexpr std::size_t kExtension128Length = sizeof kExtension128 - 1;

}  // namespace

bool exportChecksPass(platform::Dialogs& asker, const std::string& path)
{
    if (!Is128BitEngineInstalled()) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kNo128BitEngine);
        return false;
    }
    if (!Is25BitEngineInstalled()) {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kNo25BitEngine);
        return false;
    }
    if (platform::upperCase(platform::extractFileExt(path)) != ".QUARDA128") {
        asker.ask(MessageKind::Error, Buttons::Ok, messages::kNotVersion2File);
        return false;
    }
    return true;
}

bool imConvertFile(const OperationContext& context, const std::string& path, std::string_view password)
{
    if (!platform::fileExists(path) || path.size() <= kExtension128Length) return false;

    // The working copy is a hidden file of ours, never the name without ".Quarda128": the file
    // there (often the decrypted original) is never touched, the encrypted copy never sits under
    // a plain name, and no decrypted copy is left behind under a name the user does not know.
    // It is removed whatever happens; the 25-bit file takes its name only once complete.
    const std::string plain = path.substr(0, path.size() - kExtension128Length);
    operations::sweepFolderOf(path);
    operations::WorkingFile copy(platform::workingNameBeside(plain, platform::kWorkingConvert));
    if (!platform::linkOrCopyFile(path, copy.path())) operations::fatal(context.asker, messages::kFatalConvertCopy);

    const operations::MetadataCheck check(path);
    bool encrypted = false;
    operations::onWorkingFile(copy.path(), path, [&] {
        if (!imDecryptFile(context.withMode(128), copy.path(), password, RemoveMode::KeepEncrypted, true)) return;
        encrypted = operations::encryptFileAs(context.withMode(25), copy.path(), password, password,
                                              plain + kExtension25);
    });
    if (encrypted) check.tellWhatIsMissing(context.asker, plain + kExtension25);
    return encrypted;
}

}  // namespace quarda
