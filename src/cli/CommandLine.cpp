#include "cli/CommandLine.h"

#include <string_view>

#include "cli/CommandReference.h"
#include "cli/ReferenceFormats.h"

namespace quarda::cli {

namespace {

std::optional<Command> commandNamed(std::string_view name)
{
    if (name == "encrypt") return Command::Encrypt;
    if (name == "decrypt") return Command::Decrypt;
    if (name == "check") return Command::Check;
    if (name == "convert") return Command::Convert;
    if (name == "encrypt-text") return Command::EncryptText;
    if (name == "decrypt-text") return Command::DecryptText;
    return std::nullopt;
}

bool takesFiles(Command c)
{
    return c == Command::Encrypt || c == Command::Decrypt || c == Command::Check || c == Command::Convert;
}

ParseResult refuse(std::string why) { return ParseResult{std::nullopt, std::move(why)}; }

}  // namespace

ParseResult parseCommandLine(int argc, const char* const* argv)
{
    Options options;
    std::optional<Command> command;
    bool help = false, version = false, yes = false, no = false, endOfOptions = false;
    std::vector<std::string> operands;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (endOfOptions || arg.empty() || arg[0] != '-' || arg == "-") {
            operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--yes" || arg == "-y") {
            yes = true;
        } else if (arg == "--no" || arg == "-n") {
            no = true;
        } else if (arg == "--delete-encrypted") {
            options.deleteEncrypted = true;
        } else if (arg == "--password-stdin") {
            options.passwordStdin = true;
        } else if (arg == "--mode" || arg.starts_with("--mode=")) {
            std::string_view value;
            if (arg == "--mode") {
                if (i + 1 >= argc) return refuse("--mode needs a value: 128 or 25");
                value = argv[++i];
            } else {
                value = arg.substr(7);
            }
            if (value == "128") options.mode = 128;
            else if (value == "25") options.mode = 25;
            else return refuse("--mode takes 128 or 25, not \"" + std::string(value) + "\"");
        } else if (arg.starts_with("--password")) {
            return refuse("a password is never taken from the command line; type it when asked, "
                          "or give it on standard input with --password-stdin");
        } else {
            return refuse("unknown option " + std::string(arg));
        }
    }

    if (help) {
        options.command = Command::Help;
        return ParseResult{options, {}};
    }
    if (version) {
        options.command = Command::Version;
        return ParseResult{options, {}};
    }
    if (operands.empty()) return refuse("no command given");
    command = commandNamed(operands.front());
    if (!command) return refuse("unknown command \"" + operands.front() + "\"");
    options.command = *command;
    options.files.assign(operands.begin() + 1, operands.end());

    if (yes && no) return refuse("--yes and --no cannot be given together");
    if (yes) options.preset = platform::Answer::Yes;
    if (no) options.preset = platform::Answer::No;
    if (takesFiles(*command) && options.files.empty()) return refuse(operands.front() + " needs at least one file");
    if (!takesFiles(*command) && !options.files.empty())
        return refuse(operands.front() + " reads standard input and takes no file");
    if (options.deleteEncrypted && *command != Command::Decrypt) return refuse("--delete-encrypted belongs to decrypt");
    if (options.mode && *command == Command::Convert)
        return refuse("convert always goes from 128 to 25 bit and takes no --mode");
    if (options.passwordStdin && *command == Command::Check) return refuse("check asks for no password");
    return ParseResult{options, {}};
}

std::string usageText() { return helpText(commandReference()); }

}  // namespace quarda::cli
