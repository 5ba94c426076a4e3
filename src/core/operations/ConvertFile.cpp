#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "core/operations/MetadataCheck.h"
#include "core/operations/OperationSteps.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/WorkingFile.h"
#include "platform/WorkingNames.h"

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

    // The working copy lives in a folder of ours beside the file that only the user may enter,
    // never under the name without ".Quarda128": the file there (often the decrypted original)
    // is never touched, the encrypted copy never sits under a plain name, and the decrypted
    // copy is never where anyone else could read it. The folder goes whatever happens (a kill
    // included: the next operation's sweep takes it); the 25-bit file takes its name only once
    // complete.
    const std::string plain = path.substr(0, path.size() - kExtension128Length);
    operations::sweepLeftovers();
    platform::WorkingFolder folder;
    platform::WorkingFile copy;
    if (const int error = folder.make(plain, platform::kWorkingConvert)) {
        if (operations::isDiskFailure(error)) {
            context.asker.ask(MessageKind::Error, Buttons::Ok, operations::cannotWrite(plain + kExtension25, error));
            return false;
        }
        operations::fatal(context.asker, messages::kFatalConvertCopy);
    }
    if (const int error = copy.secondNameOf(path, folder.path() + "/" + platform::extractFileName(plain),
                                            platform::kWorkingConvert)) {
        if (operations::isDiskFailure(error)) {
            context.asker.ask(MessageKind::Error, Buttons::Ok, operations::cannotWrite(plain + kExtension25, error));
            return false;
        }
        operations::fatal(context.asker, messages::kFatalConvertCopy);
    }

    const operations::MetadataCheck check(path);
    // Its steps are its own: the copy's removal is not one to batch with others.
    OperationContext own = context;
    own.commits = nullptr;
    bool encrypted = false;
    operations::onWorkingFile(copy.path(), path, plain + kExtension25, [&] {
        if (!imDecryptFile(own.withMode(128), copy.path(), password, RemoveMode::KeepEncrypted, true)) return;
        encrypted = operations::encryptFileAs(own.withMode(25), copy.path(), password, password, plain + kExtension25,
                                              false, std::nullopt, copy.path());
    });
    if (encrypted) check.tellWhatIsMissing(context.asker, plain + kExtension25);
    return encrypted;
}

}  // namespace quarda
