#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/MessageText.h"
#include "core/Messages.h"
#include "platform/Files.h"

namespace quarda {

bool imIs25BitFile(const OperationContext& context, const std::string& path)
{
    ModeEngine engine(context.withMode(25));
    return engine.recognizesFile(path);
}

bool imIs128BitFile(const OperationContext& context, const std::string& path)
{
    ModeEngine engine(context.withMode(128));
    return engine.recognizesFile(path);
}

std::optional<int> detectFileEngine(const OperationContext& context, const std::string& path)
{
    // No selection, a folder or a device is no engine's file: the engines are not asked, so the
    // person gets the choice and then the operation's own message rather than an engine error.
    if (!platform::regularFileExists(path)) return std::nullopt;
    // The 25-bit engine first, whatever the extension; each engine only when it is there, so
    // that with one engine installed its files still decrypt.
    if (Is25BitEngineInstalled() && imIs25BitFile(context, path)) return 25;
    if (Is128BitEngineInstalled() && imIs128BitFile(context, path)) return 128;
    return std::nullopt;
}

std::string checkFileState(const OperationContext& context, const std::string& path)
{
    // Here only 128 means the 128-bit engine; any other mode asks the 25-bit one.
    ModeEngine engine(context.withMode(context.mode == 128 ? 128 : 25));
    const bool encrypted = engine.isEncryptedFile(path);
    return messages::shown(messages::kFileStatePrefix) + platform::extractFileName(path) +
           messages::shown(encrypted ? messages::kFileStateEncrypted : messages::kFileStateNotEncrypted);
}

}  // namespace quarda
