#pragma once
// Where the password comes from: the first line of standard input, or the controlling terminal
// with echo turned off for as long as the entry lasts; and the text that follows it on the input.
#include <istream>
#include <optional>
#include <string_view>

#include "platform/SecureMemory.h"

namespace quarda::cli {

// The first line of the stream, without its line end ("\n" or "\r\n"). Empty at end of input.
void readPasswordLine(std::istream& in, SecretString& password);

// The rest of the input, as text to encrypt or decrypt: every buffer it outgrows is wiped before
// it is let go.
void readSecretText(std::istream& in, SecretString& text);

// Asks on the controlling terminal without echo. False when there is no terminal.
bool askPasswordOnTerminal(std::string_view prompt, SecretString& password);

}  // namespace quarda::cli
