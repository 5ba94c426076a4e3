#include "cli/CommandLine.h"

#include <initializer_list>
#include <string_view>

#include "cli/CommandReference.h"
#include "cli/ReferenceFormats.h"
#include "platform/UiText.h"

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

// Why the command line was refused, in the user's language, the parts of it put in.
ParseResult refuse(const QString& why, std::initializer_list<std::string_view> parts = {})
{
    return ParseResult{std::nullopt, platform::filled(why, parts)};
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; empty when it has none.
std::optional<std::string_view> optionValue(std::string_view name, int argc, const char* const* argv, int& i)
{
    const std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) return std::nullopt;
        return std::string_view(argv[++i]);
    }
    return arg.substr(name.size() + 1);
}

bool isOption(std::string_view arg, std::string_view name)
{
    return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

std::optional<int> descriptorNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9) return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

ParseResult parseCommandLine(int argc, const char* const* argv)
{
    Options options;
    std::optional<Command> command;
    bool help = false, version = false, yes = false, no = false, endOfOptions = false;
    int passwordSources = 0;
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
        } else if (arg == "-o" || isOption(arg, "--output")) {
            const auto value = arg == "-o" ? (i + 1 < argc ? std::optional<std::string_view>(argv[++i]) : std::nullopt)
                                           : optionValue("--output", argc, argv, i);
            if (!value || value->empty()) return refuse(Ui::tr("%1 needs a file name"), {arg.substr(0, arg.find('='))});
            options.output = std::string(*value);
        } else if (arg == "-c" || arg == "--stdout") {
            options.toStdout = true;
        } else if (arg == "-k" || arg == "--keep") {
            options.keep = true;
        } else if (arg == "-r" || arg == "--recursive") {
            options.recursive = true;
        } else if (arg == "--password-stdin") {
            ++passwordSources;
            options.password.from = PasswordFrom::Stdin;
        } else if (isOption(arg, "--password-fd")) {
            const auto value = optionValue("--password-fd", argc, argv, i);
            const auto fd = value ? descriptorNumber(*value) : std::nullopt;
            if (!fd)
                return refuse(Ui::tr("--password-fd needs the number of an open descriptor, as in --password-fd 3"));
            ++passwordSources;
            options.password = PasswordSource{PasswordFrom::Descriptor, *fd, {}};
        } else if (isOption(arg, "--password-file")) {
            const auto value = optionValue("--password-file", argc, argv, i);
            if (!value || value->empty()) return refuse(Ui::tr("--password-file needs the name of a file"));
            ++passwordSources;
            options.password = PasswordSource{PasswordFrom::File, -1, std::string(*value)};
        } else if (arg == "--mode" || arg.starts_with("--mode=")) {
            std::string_view value;
            if (arg == "--mode") {
                if (i + 1 >= argc) return refuse(Ui::tr("--mode needs a value: 128 or 25"));
                value = argv[++i];
            } else {
                value = arg.substr(7);
            }
            if (value == "128") options.mode = 128;
            else if (value == "25") options.mode = 25;
            else return refuse(Ui::tr("--mode takes 128 or 25, not \"%1\""), {value});
        } else if (arg.starts_with("--password")) {
            return refuse(Ui::tr("a password is never taken from the command line; type it when asked, or give "
                                 "it with --password-stdin, --password-fd N or --password-file FILE"));
        } else {
            return refuse(Ui::tr("unknown option %1"), {arg});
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
    if (operands.empty()) return refuse(Ui::tr("no command given"));
    command = commandNamed(operands.front());
    if (!command) return refuse(Ui::tr("unknown command \"%1\""), {operands.front()});
    options.command = *command;
    options.files.assign(operands.begin() + 1, operands.end());

    if (yes && no) return refuse(Ui::tr("--yes and --no cannot be given together"));
    if (yes) options.preset = platform::Answer::Yes;
    if (no) options.preset = platform::Answer::No;
    if (takesFiles(*command) && options.files.empty())
        return refuse(Ui::tr("%1 needs at least one file"), {operands.front()});
    if (!takesFiles(*command) && !options.files.empty())
        return refuse(Ui::tr("%1 reads standard input and takes no file"), {operands.front()});
    if (options.deleteEncrypted && *command != Command::Decrypt)
        return refuse(Ui::tr("--delete-encrypted belongs to decrypt"));
    const bool encryptOrDecrypt = *command == Command::Encrypt || *command == Command::Decrypt;
    if (options.output && !encryptOrDecrypt) return refuse(Ui::tr("-o/--output belongs to encrypt and decrypt"));
    if (options.output && (options.files.size() != 1 || options.recursive))
        return refuse(Ui::tr("-o/--output takes one file; give one file, without -r"));
    if (options.toStdout && *command != Command::Decrypt) return refuse(Ui::tr("-c/--stdout belongs to decrypt"));
    if (options.toStdout && (options.output || options.deleteEncrypted || options.recursive))
        return refuse(Ui::tr("-c/--stdout writes no file: it goes with neither -o, --delete-encrypted nor -r"));
    if (options.keep && *command != Command::Encrypt) return refuse(Ui::tr("-k/--keep belongs to encrypt"));
    if (options.recursive && !encryptOrDecrypt) return refuse(Ui::tr("-r/--recursive belongs to encrypt and decrypt"));
    if (options.mode && *command == Command::Convert)
        return refuse(Ui::tr("convert always goes from 128 to 25 bit and takes no --mode"));
    if (passwordSources > 1)
        return refuse(Ui::tr("the password comes from one place: --password-stdin, --password-fd or --password-file"));
    if (passwordSources > 0 && *command == Command::Check) return refuse(Ui::tr("check asks for no password"));
    return ParseResult{options, {}};
}

std::string usageText()
{
    return helpText(commandReference(),
                    [](std::string_view text) { return Ui::tr(std::string(text).c_str()).toStdString(); });
}

}  // namespace quarda::cli
