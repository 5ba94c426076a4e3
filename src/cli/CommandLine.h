#pragma once
// The tool's command line: one command, its options and its files. Passwords never come from
// here.
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace quarda::cli {

enum class Command { Encrypt, Decrypt, Check, Convert, EncryptText, DecryptText, Help, Version };

// Where the password is read from; never from the command line or the environment.
enum class PasswordFrom { Terminal, Stdin, Descriptor, File };

struct PasswordSource {
    PasswordFrom from = PasswordFrom::Terminal;
    int fd = -1;  // --password-fd N
    std::string file;  // --password-file FILE
};

struct Options {
    Command command = Command::Help;
    std::vector<std::string> files;
    std::optional<int> mode;  // --mode 128|25
    bool deleteEncrypted = false;  // --delete-encrypted
    std::optional<std::string> output;  // -o, --output FILE
    bool toStdout = false;  // -c, --stdout
    bool keep = false;  // -k, --keep
    bool recursive = false;  // -r, --recursive
    PasswordSource password;  // --password-stdin, --password-fd, --password-file
    std::optional<platform::Answer> preset;  // --yes / --no
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // why the command line was refused, when options is empty
};

ParseResult parseCommandLine(int argc, const char* const* argv);

// The --help text (see CommandReference.h).
std::string usageText();

}  // namespace quarda::cli
