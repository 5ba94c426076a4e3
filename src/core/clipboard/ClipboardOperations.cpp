#include "core/clipboard/ClipboardOperations.h"

#include "core/EngineBinding.h"
#include "core/Messages.h"
#include "platform/Dialogs.h"

namespace quarda {

namespace {

void refuseEmptyPassword(platform::Dialogs& asker)
{
    asker.ask(platform::MessageKind::Error, platform::Buttons::Ok, messages::kNoClipboardPassword);
}

}  // namespace

bool imEncryptClipboard(const OperationContext& context, platform::Clipboard& clipboard, std::string_view text,
                        std::string_view password)
{
    if (password.empty()) {
        refuseEmptyPassword(context.asker);
        return false;
    }
    std::string cipher;
    {
        ModeEngine engine(context);
        cipher = engine.encryptText(text, password);
    }
    // Only after the engine succeeded, so a failure leaves the clipboard as it was.
    clipboard.setText(cipher);
    return true;
}

SecretString imDecryptClipboard(const OperationContext& context, std::string_view text, std::string_view password)
{
    if (password.empty()) {
        refuseEmptyPassword(context.asker);
        return SecretString(text);
    }
    ModeEngine engine(context);
    return engine.decryptText(text, password);
}

}  // namespace quarda
