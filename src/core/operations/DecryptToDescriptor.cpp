#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/Messages.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quarda {

// With the decryption's own refusals first; the engine reads the file and leaves it as it is.
bool decryptFileToDescriptor(const OperationContext& context, const std::string& path, std::string_view password,
                             int fd)
{
    using platform::Buttons;
    using platform::MessageKind;
    if (password.empty()) {
        context.asker.ask(MessageKind::Error, Buttons::Ok, messages::kNoDecryptPassword);
        return false;
    }
    if (!platform::fileExists(path)) {
        context.asker.ask(MessageKind::Error, Buttons::Ok, messages::kCannotDecrypt);
        return false;
    }
    ModeEngine(context).decryptFileToDescriptor(path, password, fd);
    return true;
}

}  // namespace quarda
