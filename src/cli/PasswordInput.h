#pragma once
// Where the password comes from (the controlling terminal without echo, the first line of
// standard input, of another descriptor or of a file only its owner can read), and the text that
// follows it on standard input. Everything is read with read(2) straight onto secret pages: no
// stream buffer ever holds a copy.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/SecureMemory.h"

namespace quarda::cli {

// The first line of descriptor fd, without its line end ("\n" or "\r\n"); empty at end of input.
// Nothing after the line end is read, so the text that follows stays for readSecretText. False
// with errno set when the descriptor cannot be read.
bool readPasswordLine(int fd, SecretString& password);

// The first line of the file at path. Refused, with the reason as the answer, when the file
// cannot be read or others may read it; empty when the password was read.
std::string readPasswordFile(const std::string& path, SecretString& password);

// The rest of descriptor fd, as text to encrypt or decrypt, but never more than limit + 1 bytes:
// a larger input is not read further (the caller refuses it by its size). False with errno set
// when the descriptor cannot be read.
bool readSecretText(int fd, SecretString& text, std::size_t limit);

// Asks on the controlling terminal without echo. False when there is no terminal.
bool askPasswordOnTerminal(std::string_view prompt, SecretString& password);

}  // namespace quarda::cli
