#include "cli/Commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <exception>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ExitCodes.h"
#include "cli/Interruption.h"
#include "cli/ModeChoice.h"
#include "cli/PasswordInput.h"
#include "cli/TerminalProgress.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"
#include "core/ProgressObserver.h"
#include "core/Messages.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/SecureMemory.h"
#include "platform/TerminalDialogs.h"

namespace quarda::cli {

namespace {

using platform::Buttons;
using platform::MessageKind;
using platform::showMessage;

void say(std::string_view text) { std::cerr << "quarda: " << platform::terminalSafe(text) << std::endl; }

// A name printed for the user: as it is for a script reading a pipe, made safe on a terminal.
std::string shown(const std::string& name)
{
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal ? platform::terminalSafe(name, false) : name;
}

// One file's outcome: done, refused (the operation said why), an error (reported), or stopped
// by Ctrl+C (the operation undid its steps; nothing to report).
template <class Operation>
int outcome(Operation&& operation)
{
    const OperationInProgress working;
    try {
        const bool done = operation();
        if (interrupted()) return kExitInterrupted;
        return done ? kExitSuccess : kExitRefused;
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

// Runs one operation per file until all are done or Ctrl+C stops the work.
template <class Operation>
int eachFile(const Options& options, int result, TerminalProgress& progress, Operation&& operation)
{
    for (const std::string& file : options.files) {
        if (interrupted()) return kExitInterrupted;
        progress.begin(file);
        result = worseOf(result, outcome([&] { return operation(file); }));
        progress.end();
    }
    return interrupted() ? kExitInterrupted : result;
}

bool obtainPassword(const Options& options, SecretString& password, SecretString* verify)
{
    if (options.passwordStdin) {
        readPasswordLine(std::cin, password);
        if (verify) verify->str() = password.str();
        return true;
    }
    if (!askPasswordOnTerminal("Password: ", password) || (verify && !askPasswordOnTerminal("Verify: ", *verify))) {
        say("there is no terminal to ask for the password on; give it as the first line of "
            "standard input with --password-stdin");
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
std::vector<std::unique_ptr<EngineBatch>> batchesFor(const Options& options, std::initializer_list<int> modes,
                                                     const SecretString& password)
{
    std::vector<std::unique_ptr<EngineBatch>> batches;
    if (options.files.size() < 2 || password.str().empty()) return batches;
    for (const int mode : modes) batches.push_back(std::make_unique<EngineBatch>(mode, password.str()));
    return batches;
}

// The tool's context for an operation in mode: the program's engines, the terminal's boxes,
// the progress line, engine calls on this thread.
OperationContext toolContext(int mode, TerminalProgress& progress)
{
    return OperationContext{mode, processEngines(), platform::dialogs(), &progress};
}

int encryptFiles(const Options& options, TerminalProgress& progress)
{
    int result = kExitSuccess;
    const auto mode = encryptingModeOrReport(options, result);
    if (!mode) return result;
    SecretString password, verify;
    if (!obtainPassword(options, password, &verify)) return kExitUsage;
    const auto batches = batchesFor(options, {*mode}, password);
    const OperationContext context = toolContext(*mode, progress);
    return eachFile(options, result, progress, [&](const std::string& file) {
        const bool done = imEncryptFile(context, file, password.str(), verify.str());
        if (done) std::cout << shown(file + (*mode == 25 ? kExtension25 : kExtension128)) << std::endl;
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

int decryptFiles(const Options& options, TerminalProgress& progress)
{
    SecretString password;
    if (!obtainPassword(options, password, nullptr)) return kExitUsage;
    const auto batches = batchesFor(options, {128, 25}, password);
    const RemoveMode removeMode = options.deleteEncrypted ? RemoveMode::DeleteEncrypted : RemoveMode::KeepEncrypted;
    return eachFile(options, kExitSuccess, progress, [&](const std::string& file) {
        // The mode a file that no engine recognises is decrypted in; the operation's own refusals
        // (no password, no file) come first.
        int mode = options.mode.value_or(128);
        if (!password.str().empty() && platform::fileExists(file)) {
            if (const auto found = detectFileEngine(toolContext(mode, progress), file)) {
                mode = *found;
            } else if (!options.mode) {
                say(file + ": not recognised by Quarda (it is not encrypted, "
                           "or a version before 2.0 encrypted it); to "
                           "decrypt it anyway, name its engine with --mode "
                           "128 or --mode 25");
                return false;
            }
        }
        const bool done = imDecryptFile(toolContext(mode, progress), file, password.str(), removeMode, false);
        if (done) {
            std::cout << shown(decryptedName(file)) << std::endl;
            say(openedWith(file, mode));
        }
        return done;
    });
}

int checkFiles(const Options& options, TerminalProgress& progress)
{
    int result = kExitSuccess;
    for (const std::string& file : options.files) {
        if (!platform::fileExists(file)) {
            say(file + ": there is no such file");
            result = worseOf(result, kExitRefused);
            continue;
        }
        bool encrypted = false;
        const int code = outcome([&] {
            const int mode = options.mode ? *options.mode : windowsEncryptionMode();
            const std::string answer = checkFileState(toolContext(mode, progress), file);
            encrypted = answer.ends_with(messages::kFileStateEncrypted);
            std::cout << shown(answer) << std::endl;
            return true;
        });
        result = worseOf(result, code != kExitSuccess ? code : encrypted ? kExitSuccess : kExitNotEncrypted);
    }
    return result;
}

int convertFiles(const Options& options, TerminalProgress& progress)
{
    SecretString password;
    if (!obtainPassword(options, password, nullptr)) return kExitUsage;
    const OperationContext context = toolContext(128, progress);
    return eachFile(options, kExitSuccess, progress, [&](const std::string& file) {
        if (!platform::fileExists(file)) {
            say(file + ": there is no such file");
            return false;
        }
        if (!exportChecksPass(context.asker, file)) return false;
        const bool done = imConvertFile(context, file, password.str());
        if (done) {
            std::cout << shown(file.substr(0, file.size() - 10) + kExtension25) << std::endl;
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

int transformText(const Options& options, bool encrypt, TerminalProgress& progress)
{
    int result = kExitSuccess;
    const auto mode = encryptingModeOrReport(options, result);
    if (!mode) return result;
    SecretString password;
    if (!obtainPassword(options, password, nullptr)) return kExitUsage;
    SecretString text;
    readSecretText(std::cin, text);

    return outcome([&] {
        if (text.str().empty()) {
            showMessage(MessageKind::Error, Buttons::Ok,
                        encrypt ? messages::kNoEncryptableText : messages::kNoDecryptableText);
            return false;
        }
        if (password.str().empty()) {
            showMessage(MessageKind::Error, Buttons::Ok, messages::kNoClipboardPassword);
            return false;
        }
        ModeEngine engine(toolContext(*mode, progress));
        std::cout.flush();
        if (encrypt) {
            std::string cipher = engine.encryptText(text.str(), password.str());
            if (cipher.empty() || cipher.back() != '\n') cipher += '\n';
            writeOutput(cipher);
        } else {
            SecretString plain;
            plain.str() = engine.decryptText(text.str(), password.str());
            writeOutput(plain.str());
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

int runCommand(const Options& options)
{
    TerminalProgress progress;
    switch (options.command) {
    case Command::Encrypt: return encryptFiles(options, progress);
    case Command::Decrypt: return decryptFiles(options, progress);
    case Command::Check: return checkFiles(options, progress);
    case Command::Convert: return convertFiles(options, progress);
    case Command::EncryptText: return transformText(options, true, progress);
    case Command::DecryptText: return transformText(options, false, progress);
    default: return kExitUsage;
    }
}

}  // namespace quarda::cli
