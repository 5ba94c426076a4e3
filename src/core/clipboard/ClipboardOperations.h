#pragma once
// Encrypting the clipboard's text in place and decrypting clipboard text. Both use the engine of
// the context's mode (25: the 25-bit engine, any other value: the 128-bit engine) and refuse to
// its asker; engine errors are raised (EngineError) and leave the clipboard as it was.
#include <string>
#include <string_view>

#include "core/OperationContext.h"
#include "platform/SecureMemory.h"
#include "platform/clipboard/Clipboard.h"

namespace quarda {

// Puts the cipher text of text on the clipboard and answers true. An empty password is refused
// with a message and false; nothing changes then. The text is handed over, and the engine works
// on it in its own pages.
bool imEncryptClipboard(const OperationContext& context, platform::Clipboard& clipboard, SecretString text,
                        std::string_view password);

// The plain text of the cipher text, in the pages the cipher text was handed over in. An empty
// password is refused with a message and the input is returned unchanged.
SecretString imDecryptClipboard(const OperationContext& context, SecretString text, std::string_view password);

}  // namespace quarda
