#include "core/clipboard/ClipboardOperations.h"

#include <utility>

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

bool imEncryptClipboard(const OperationContext& context, platform::Clipboard& clipboard, SecretString text,
                        std::string_view password)
{
    if (password.empty()) {
        refuseEmptyPassword(context.asker);
        return false;
    }
    SecretString cipher;
    {
        ModeEngine engine(context);
        cipher = engine.encryptText(std::move(text), password);
    }
    // Only after the engine succeeded, so a failure leaves the clipboard as it was.
    clipboard.setText(cipher.view());
    return true;
}

SecretString imDecryptClipboard(const OperationContext& context, SecretString text, std::string_view password)
{
    if (password.empty()) {
        refuseEmptyPassword(context.asker);
        return text;
    }
    ModeEngine engine(context);
    return engine.decryptText(std::move(text), password);
}

}  // namespace quarda
