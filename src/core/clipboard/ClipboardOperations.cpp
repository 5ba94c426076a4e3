#include "core/clipboard/ClipboardOperations.h"

#include "core/EngineBinding.h"
#include "core/Messages.h"
#include "platform/Dialogs.h"

namespace quarda {

namespace {

void refuseEmptyPassword()
{
    platform::showMessage(platform::MessageKind::Error, platform::Buttons::Ok, messages::kNoClipboardPassword);
}

}  // namespace

bool imEncryptClipboard(platform::Clipboard& clipboard, std::string_view text, std::string_view password)
{
    if (password.empty()) {
        refuseEmptyPassword();
        return false;
    }
    std::string cipher;
    {
        ModeEngine engine(EncryptionMode);
        cipher = engine.encryptText(text, password);
    }
    // Only after the engine succeeded, so a failure leaves the clipboard as it was.
    clipboard.setText(cipher);
    return true;
}

std::string imDecryptClipboard(std::string_view text, std::string_view password)
{
    if (password.empty()) {
        refuseEmptyPassword();
        return std::string(text);
    }
    ModeEngine engine(EncryptionMode);
    return engine.decryptText(text, password);
}

}  // namespace quarda
