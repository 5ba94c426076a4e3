#include "cli/Commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliDialogs.h"
#include "cli/ExitCodes.h"
#include "cli/Interruption.h"
#include "cli/ModeChoice.h"
#include "cli/PasswordInput.h"
#include "cli/TerminalProgress.h"
#include "cli/TreeWalk.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"
#include "core/ProgressObserver.h"
#include "core/Messages.h"
#include "interfaces/TextLimits.h"
#include "platform/Dialogs.h"
#include "platform/FileDescriptor.h"
#include "platform/Files.h"
#include "platform/SecureMemory.h"
#include "platform/TerminalDialogs.h"

namespace quarda::cli {

namespace {

using platform::Buttons;
using platform::MessageKind;
using platform::showMessage;

// What the file commands work with beside their options.
struct Context {
    CliDialogs& dialogs;
    TerminalProgress& progress;
};

// The tool's context for an operation in mode: the program's engines, the terminal's boxes,
// the progress line, engine calls on this thread.
OperationContext toolContext(int mode, Context& context)
{
    return OperationContext{mode, processEngines(), context.dialogs, &context.progress};
}

void say(std::string_view text) { std::cerr << "quarda: " << platform::terminalSafe(text) << std::endl; }

// A name printed for the user: as it is for a script reading a pipe, made safe on a terminal.
std::string shown(const std::string& name)
{
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal ? platform::terminalSafe(name, false) : name;
}

// One file's outcome: done, refused (the operation said why), an error (reported), or stopped
// by Ctrl+C before it was done (the operation undid its steps). A file whose work completed
// counts as done, however late the Ctrl+C came.
template <class Operation>
int outcome(Operation&& operation)
{
    const OperationInProgress working;
    try {
        const bool done = operation();
        if (done) return kExitSuccess;
        return interrupted() ? kExitInterrupted : kExitRefused;
    } catch (const EngineError& e) {
        if (isStoppedByObserver(e) || interrupted()) return kExitInterrupted;
        reportError(e);
        return kExitError;
    } catch (const std::exception& e) {
        if (interrupted()) return kExitInterrupted;
        reportError(e);
        return kExitError;
    }
}

// Runs one operation per file until all are done or Ctrl+C stops the work; the messages about
// each file name it.
template <class Operation>
int eachFile(const std::vector<std::string>& files, int result, Context& context, Operation&& operation)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        if (interrupted()) {
            context.progress.clear();
            say("interrupted; " + file + (i + 1 < files.size() ? " and the files after it were" : " was") +
                " not begun");
            return kExitInterrupted;
        }
        const MessageSubject subject(context.dialogs, file);
        context.progress.begin(file);
        const int code = outcome([&] { return operation(file); });
        context.progress.end();
        if (code == kExitInterrupted) {
            context.progress.clear();
            say("interrupted; " + file + " is as it was");
            return kExitInterrupted;
        }
        result = worseOf(result, code);
    }
    return result;
}

// Prints a name the work made on standard output, off the progress line.
void printName(Context& context, const std::string& name)
{
    context.progress.clear();
    std::cout << shown(name) << std::endl;
}

// The password of one call and, when it was typed on a terminal for encrypting, its repetition.
// A password from elsewhere is its own repetition: no second copy of it is made.
struct Password {
    SecretString typed;
    SecretString repeated;
    bool askedTwice = false;
    std::string_view view() const { return typed.view(); }
    std::string_view verify() const { return askedTwice ? repeated.view() : typed.view(); }
};

std::string descriptorName(int fd)
{
    return fd == STDIN_FILENO ? "standard input" : "descriptor " + std::to_string(fd);
}

bool obtainPassword(const Options& options, Password& password, bool askTwice)
{
    const PasswordSource& source = options.password;
    switch (source.from) {
    case PasswordFrom::Stdin:
    case PasswordFrom::Descriptor: {
        const int fd = source.from == PasswordFrom::Stdin ? STDIN_FILENO : source.fd;
        if (readPasswordLine(fd, password.typed)) return true;
        say("the password could not be read from " + descriptorName(fd) + ": " + std::strerror(errno));
        return false;
    }
    case PasswordFrom::File: {
        const std::string refusal = readPasswordFile(source.file, password.typed);
        if (refusal.empty()) return true;
        say(refusal);
        return false;
    }
    case PasswordFrom::Terminal: break;
    }
    password.askedTwice = askTwice;
    if (!askPasswordOnTerminal("Password: ", password.typed) ||
        (askTwice && !askPasswordOnTerminal("Verify: ", password.repeated))) {
        say("there is no terminal to ask for the password on; give it with --password-stdin (the first line of "
            "standard input), --password-fd N or --password-file FILE");
        return false;
    }
    return true;
}

// The mode for encrypting, or the exit code when it cannot be had.
std::optional<int> encryptingModeOrReport(const Options& options, int& exitCode)
{
    ModeChoice choice;
    try {
        choice = encryptingMode(options.mode);
    } catch (const std::exception& e) {
        reportError(e);
        exitCode = kExitError;
        return std::nullopt;
    }
    if (!choice.refusal.empty()) {
        say(choice.refusal);
        exitCode = kExitUsage;
        return std::nullopt;
    }
    return choice.mode;
}

// Several files under one password share their password derivations: the engines of modes
// derive once for all the files they encrypt, and once per derivation salt for those they read.
std::vector<std::unique_ptr<EngineBatch>> batchesFor(std::size_t files, std::initializer_list<int> modes,
                                                     const Password& password)
{
    std::vector<std::unique_ptr<EngineBatch>> batches;
    if (files < 2 || password.view().empty()) return batches;
    for (const int mode : modes) batches.push_back(std::make_unique<EngineBatch>(mode, password.view()));
    return batches;
}

// The files of the command: as given, or with -r those under the folders given, less those the
// command would only refuse (already encrypted for encrypt, not ours for decrypt), each skip
// said once. A walk shows one progress line for all its files.
std::vector<std::string> filesToWorkOn(const Options& options, Context& context, bool encrypting)
{
    if (!options.recursive) return options.files;
    const auto skip = [](const std::string& path, const std::string& why) { say(path + ": skipped, " + why); };
    std::vector<std::string> files;
    std::uint64_t bytes = 0;
    for (const std::string& file : regularFilesUnder(options.files, skip)) {
        if (platform::fileExists(file)) {
            // A file that cannot even be read for its header stays in: its operation says why.
            bool ours = false;
            try {
                ours = detectFileEngine(toolContext(128, context), file).has_value();
            } catch (const std::exception&) {
                ours = !encrypting;
            }
            if (encrypting && ours) {
                skip(file, "already encrypted");
                continue;
            }
            if (!encrypting && !ours) {
                skip(file, "not encrypted by Quarda");
                continue;
            }
            std::error_code error;
            bytes += std::filesystem::file_size(file, error);
        }
        files.push_back(file);
    }
    context.progress.beginWalk(files.size(), bytes);
    return files;
}

int encryptFiles(const Options& options, Context& context)
{
    int result = kExitSuccess;
    const auto mode = encryptingModeOrReport(options, result);
    if (!mode) return result;
    Password password;
    if (!obtainPassword(options, password, true)) return kExitUsage;
    const std::vector<std::string> files = filesToWorkOn(options, context, true);
    const auto batches = batchesFor(files.size(), {*mode}, password);
    const OperationContext operation = toolContext(*mode, context);
    // -o names the encrypted file and, like -k, keeps the plain one.
    const bool keep = options.keep || options.output.has_value();
    return eachFile(files, result, context, [&](const std::string& file) {
        const std::string target = options.output.value_or(file + (*mode == 25 ? kExtension25 : kExtension128));
        const bool done = encryptFileTo(operation, file, password.view(), password.verify(), target, keep);
        if (done) printName(context, target);
        return done;
    });
}

std::string decryptedName(const std::string& file)
{
    const std::string ext = platform::upperCase(platform::extractFileExt(file));
    if (ext == ".QUARDA128") return file.substr(0, file.size() - 10);
    if (ext == ".QUARDA25") return file.substr(0, file.size() - 9);
    return file;
}

// Which engine opened a file. The 25-bit engine's protection is weak, and a 25-bit file under
// a 128-bit name must not pass for a 128-bit one.
std::string openedWith(const std::string& file, int mode)
{
    if (mode != 25) return file + ": decrypted with the 128-bit engine";
    std::string text = file + ": decrypted with the 25-bit engine (weak: its key can be found from the file alone)";
    if (weakEngineUnderStrongName(file, mode))
        text += "; warning: its name says 128-bit, but it never had 128-bit protection";
    return text;
}

// Whether decryption may take the plain name of file when something is there already: --yes
// says so, --no keeps the earlier file and skips this one, and on a terminal the user is asked.
// Without either the earlier file goes to the Trash as in the windows.
bool mayReplacePlainFile(const std::string& file, const std::string& plain, Context& context)
{
    struct stat st {};
    if (plain == file || ::lstat(plain.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return true;
    const auto preset = context.dialogs.preset();
    if (preset == platform::Answer::Yes) return true;
    if (preset == platform::Answer::No) {
        say(file + ": " + plain + " is there already and is kept (--no); this file was not decrypted");
        return false;
    }
    if (!platform::FileDescriptor(::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY)).valid()) return true;
    context.progress.clear();
    const platform::Answer answer = showMessage(MessageKind::Confirmation, Buttons::YesNo,
                                                "\"" + plain +
                                                    "\" is there already. Decrypt over it? The earlier file is kept.");
    return answer == platform::Answer::Yes;
}

int decryptFiles(const Options& options, Context& context)
{
    Password password;
    if (!obtainPassword(options, password, false)) return kExitUsage;
    const std::vector<std::string> files = filesToWorkOn(options, context, false);
    const auto batches = batchesFor(files.size(), {128, 25}, password);
    const RemoveMode removeMode = options.deleteEncrypted ? RemoveMode::DeleteEncrypted : RemoveMode::KeepEncrypted;
    if (options.toStdout) {
        // A reader that goes away is told as an error, not the silent end of the tool.
        std::signal(SIGPIPE, SIG_IGN);
        std::cout.flush();
    }
    return eachFile(files, kExitSuccess, context, [&](const std::string& file) {
        // The mode a file that no engine recognises is decrypted in; the operation's own refusals
        // (no password, no file) come first.
        int mode = options.mode.value_or(128);
        const std::string plain = options.output.value_or(decryptedName(file));
        if (!password.view().empty() && platform::fileExists(file)) {
            if (const auto found = detectFileEngine(toolContext(mode, context), file)) {
                mode = *found;
            } else if (!options.mode) {
                say(file + ": not recognised by Quarda (it is not encrypted, "
                           "or a version before 2.0 encrypted it); to "
                           "decrypt it anyway, name its engine with --mode "
                           "128 or --mode 25");
                return false;
            }
            if (!options.toStdout && !mayReplacePlainFile(file, plain, context)) return false;
        }
        const OperationContext operation = toolContext(mode, context);
        bool done = false;
        if (options.toStdout) {
            done = decryptFileToDescriptor(operation, file, password.view(), STDOUT_FILENO);
        } else if (options.output) {
            if (platform::folderExists(plain)) {
                say(plain + ": is a folder; name the file to make with -o");
                return false;
            }
            done = decryptFileTo(operation, file, password.view(), removeMode, plain);
        } else {
            done = imDecryptFile(operation, file, password.view(), removeMode, false);
        }
        if (done) {
            if (!options.toStdout) printName(context, plain);
            say(openedWith(file, mode));
        }
        return done;
    });
}

// Which installed engine takes file for its own: the one --mode names, else each in turn.
// Answers 0 when none does.
int recognisingEngine(const Options& options, const std::string& file, Context& context)
{
    std::vector<int> modes;
    if (options.mode) modes.push_back(*options.mode);
    else {
        if (Is128BitEngineInstalled()) modes.push_back(128);
        if (Is25BitEngineInstalled()) modes.push_back(25);
    }
    if (modes.empty()) modes.push_back(windowsEncryptionMode());  // the engine's own error says what is missing
    for (const int mode : modes)
        if (ModeEngine(toolContext(mode, context)).isEncryptedFile(file)) return mode;
    return 0;
}

int checkFiles(const Options& options, Context& context)
{
    int result = kExitSuccess;
    for (const std::string& file : options.files) {
        const MessageSubject subject(context.dialogs, file);
        if (!platform::fileExists(file)) {
            say(file + ": there is no such file");
            result = worseOf(result, kExitRefused);
            continue;
        }
        int engine = 0;
        const int code = outcome([&] {
            engine = recognisingEngine(options, file, context);
            std::cout << shown(file)
                      << (engine == 0    ? ": not encrypted by Quarda"
                          : engine == 25 ? ": encrypted (25-bit engine)"
                                         : ": encrypted (128-bit engine)")
                      << std::endl;
            return true;
        });
        result = worseOf(result, code != kExitSuccess ? code : engine != 0 ? kExitSuccess : kExitNotEncrypted);
    }
    return result;
}

int convertFiles(const Options& options, Context& context)
{
    Password password;
    if (!obtainPassword(options, password, false)) return kExitUsage;
    const OperationContext operation = toolContext(128, context);
    return eachFile(options.files, kExitSuccess, context, [&](const std::string& file) {
        if (!platform::fileExists(file)) {
            say(file + ": there is no such file");
            return false;
        }
        if (!exportChecksPass(operation.asker, file)) return false;
        const bool done = imConvertFile(operation, file, password.view());
        if (done) {
            printName(context, file.substr(0, file.size() - 10) + kExtension25);
        } else {
            showMessage(MessageKind::Error, Buttons::Ok,
                        std::string(messages::kExportFailedStart) + platform::extractFileName(file) +
                            messages::kExportFailedEnd);
        }
        return done;
    });
}

// Writes the whole text to standard output, straight to the descriptor (so no copy of a decrypted
// text stays in a stream's buffer). A full disk, a closed output or a reader that went away is
// an error the user hears of; a closed pipe must not end the program silently.
void writeOutput(std::string_view text)
{
    std::signal(SIGPIPE, SIG_IGN);
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw std::runtime_error(std::string("The text could not be written to standard output: ") +
                                     std::strerror(n < 0 ? errno : ENOSPC));
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

int transformText(const Options& options, bool encrypt, Context& context)
{
    int result = kExitSuccess;
    const auto mode = encryptingModeOrReport(options, result);
    if (!mode) return result;
    Password password;
    if (!obtainPassword(options, password, encrypt)) return kExitUsage;
    if (password.view() != password.verify()) {
        showMessage(MessageKind::Error, Buttons::Ok, messages::kPasswordsDiffer);
        return kExitRefused;
    }
    // Read no further than one byte past the largest text the engine takes: it refuses a larger
    // one with its own message, and input of any size costs no more memory than that.
    SecretString text;
    if (!readSecretText(STDIN_FILENO, text, encrypt ? text::kMaxPlainTextSize : text::kMaxArmoredTextSize)) {
        say(std::string("standard input could not be read: ") + std::strerror(errno));
        return kExitError;
    }
    if (text.empty()) {
        say(encrypt ? "there is no text on standard input to encrypt"
                    : "there is no text on standard input to decrypt");
        return kExitRefused;
    }
    if (password.view().empty()) {
        say(encrypt ? "the password is empty; give a password to encrypt the text with"
                    : "the password is empty; give the password the text was encrypted with");
        return kExitRefused;
    }
    return outcome([&] {
        ModeEngine engine(toolContext(*mode, context));
        std::cout.flush();
        if (encrypt) {
            std::string cipher = engine.encryptText(text.view(), password.view());
            if (cipher.empty() || cipher.back() != '\n') cipher += '\n';
            writeOutput(cipher);
        } else {
            const SecretString plain = engine.decryptText(text.view(), password.view());
            writeOutput(plain.view());
        }
        return true;
    });
}

}  // namespace

void protectStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int standIn = ::open(fd == STDOUT_FILENO ? "/dev/full" : "/dev/null",
                                   fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (standIn >= 0 && standIn != fd) {
            ::dup2(standIn, fd);
            ::close(standIn);
        }
    }
}

int runCommand(const Options& options, CliDialogs& dialogs)
{
    // The plain text on a terminal would be torn by a progress line drawn over it.
    TerminalProgress progress(!(options.toStdout && ::isatty(STDOUT_FILENO) == 1));
    Context context{dialogs, progress};
    switch (options.command) {
    case Command::Encrypt: return encryptFiles(options, context);
    case Command::Decrypt: return decryptFiles(options, context);
    case Command::Check: return checkFiles(options, context);
    case Command::Convert: return convertFiles(options, context);
    case Command::EncryptText: return transformText(options, true, context);
    case Command::DecryptText: return transformText(options, false, context);
    default: return kExitUsage;
    }
}

}  // namespace quarda::cli
