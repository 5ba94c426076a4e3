#include "cli/FileCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/ModeChoice.h"
#include "cli/TreeWalk.h"
#include "core/FileOperations.h"
#include "core/operations/CommitBatch.h"
#include "core/MessageText.h"
#include "core/operations/OperationSteps.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/FileDescriptor.h"
#include "platform/Files.h"
#include "platform/UiText.h"

namespace quarda::cli {

namespace {

using platform::Buttons;
using platform::filled;
using platform::MessageKind;
using platform::showMessage;

// How many files' last steps wait for one flush of their folders at most.
constexpr std::size_t kFilesPerCommit = 64;

// Runs the last steps of the files done so far (their originals removed, their folders flushed
// once for all); a file whose original changed meanwhile was refused after all.
int commitDone(Context& context, int result)
{
    if (!context.commits) return result;
    const int code = outcome([&] { return context.commits->commit().empty(); });
    return code == kExitSuccess ? result : worseOf(result, kExitRefused);
}

// Runs one operation per file until all are done or Ctrl+C stops the work; the messages about
// each file name it. Several files share their last steps.
template <class Operation>
int eachFile(const std::vector<std::string>& files, int result, Context& context, Operation&& operation)
{
    std::optional<operations::CommitBatch> commits;
    if (files.size() > 1) commits.emplace(context.dialogs);
    context.commits = commits ? &*commits : nullptr;
    struct Detach {
        Context& context;
        ~Detach() { context.commits = nullptr; }
    } detach{context};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        if (interrupted()) {
            context.progress.clear();
            say(filled(i + 1 < files.size() ? Ui::tr("interrupted; %1 and the files after it were not begun")
                                            : Ui::tr("interrupted; %1 was not begun"),
                       {file}));
            commitDone(context, result);
            return kExitInterrupted;
        }
        const MessageSubject subject(context.dialogs, file);
        context.progress.begin(file);
        const int code = outcome([&] { return operation(file); });
        context.progress.end();
        if (code == kExitInterrupted) {
            context.progress.clear();
            say(filled(Ui::tr("interrupted; %1 is as it was"), {file}));
            commitDone(context, result);
            return kExitInterrupted;
        }
        result = worseOf(result, code);
        if (context.commits && context.commits->pending() >= kFilesPerCommit) result = commitDone(context, result);
    }
    return commitDone(context, result);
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
    const auto skip = [](const std::string& path, const std::string& why) {
        say(filled(Ui::tr("%1: skipped, %2"), {path, why}));
    };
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
                skip(file, Ui::tr("already encrypted").toStdString());
                continue;
            }
            if (!encrypting && !ours) {
                skip(file, Ui::tr("not encrypted by Quarda").toStdString());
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

}  // namespace

int encryptFiles(const Options& options, Context& context)
{
    int result = kExitSuccess;
    const auto mode = encryptingModeOrReport(options, result);
    if (!mode) return result;
    Password password;
    if (!obtainPassword(options, password, true)) return kExitUsage;
    const std::vector<std::string> files = filesToWorkOn(options, context, true);
    const auto batches = batchesFor(files.size(), {*mode}, password);
    // -o names the encrypted file and, like -k, keeps the plain one.
    const bool keep = options.keep || options.output.has_value();
    return eachFile(files, result, context, [&](const std::string& file) {
        const OperationContext operation = toolContext(*mode, context);
        const std::string target = options.output.value_or(file + operations::extensionFor(*mode));
        const bool done = encryptFileTo(operation, file, password.view(), password.verify(), target, keep);
        if (done) printName(context, target);
        return done;
    });
}

namespace {

std::string decryptedName(const std::string& file)
{
    return file.substr(0, file.size() - operations::encryptedExtensionLength(file));
}

// Which engine opened a file. The 25-bit engine's protection is weak, and a 25-bit file under
// a 128-bit name must not pass for a 128-bit one.
std::string openedWith(const std::string& file, int mode)
{
    if (mode != 25) return filled(Ui::tr("%1: decrypted with the 128-bit engine"), {file});
    if (weakEngineUnderStrongName(file, mode))
        return filled(Ui::tr("%1: decrypted with the 25-bit engine (weak: its key can be found from the file alone); "
                             "warning: its name says 128-bit, but it never had 128-bit protection"),
                      {file});
    return filled(Ui::tr("%1: decrypted with the 25-bit engine (weak: its key can be found from the file alone)"),
                  {file});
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
        say(filled(Ui::tr("%1: %2 is there already and is kept (--no); this file was not decrypted"), {file, plain}));
        return false;
    }
    if (!platform::FileDescriptor(::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY)).valid()) return true;
    context.progress.clear();
    const platform::Answer answer =
        showMessage(MessageKind::Confirmation, Buttons::YesNo,
                    filled(Ui::tr("\"%1\" is there already. Decrypt over it? The earlier file is kept."), {plain}));
    return answer == platform::Answer::Yes;
}

}  // namespace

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
                say(filled(Ui::tr("%1: not recognised by Quarda (it is not encrypted, or a version before 2.0 "
                                  "encrypted it); to decrypt it anyway, name its engine with --mode 128 or --mode 25"),
                           {file}));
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
                say(filled(Ui::tr("%1: is a folder; name the file to make with -o"), {plain}));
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

namespace {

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
    if (modes.empty())
        modes.push_back(startingEncryptionChoice().mode());  // the engine's own error says what is missing
    for (const int mode : modes)
        if (ModeEngine(toolContext(mode, context)).isEncryptedFile(file)) return mode;
    return 0;
}

}  // namespace

int checkFiles(const Options& options, Context& context)
{
    int result = kExitSuccess;
    for (const std::string& file : options.files) {
        const MessageSubject subject(context.dialogs, file);
        if (!platform::fileExists(file)) {
            say(filled(Ui::tr("%1: there is no such file"), {file}));
            result = worseOf(result, kExitRefused);
            continue;
        }
        int engine = 0;
        const int code = outcome([&] {
            engine = recognisingEngine(options, file, context);
            // Standard output is for scripts: its words stay as they are in every language.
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
            say(filled(Ui::tr("%1: there is no such file"), {file}));
            return false;
        }
        if (!exportChecksPass(operation.asker, file)) return false;
        const bool done = imConvertFile(operation, file, password.view());
        if (done) {
            printName(context, decryptedName(file) + kExtension25);
        } else {
            showMessage(MessageKind::Error, Buttons::Ok,
                        messages::shown(messages::kExportFailedStart) + platform::extractFileName(file) +
                            messages::shown(messages::kExportFailedEnd));
        }
        return done;
    });
}

}  // namespace quarda::cli
