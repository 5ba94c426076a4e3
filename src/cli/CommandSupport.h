#pragma once
// What the tool's commands share: the terminal's boxes and progress line they work with, the
// context they give the operations, how they speak, one file's outcome, and the password.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/ExitCodes.h"
#include "cli/Interruption.h"
#include "cli/TerminalProgress.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/OperationContext.h"
#include "core/ProgressObserver.h"
#include "platform/SecureMemory.h"

namespace quarda::cli {

// What the commands work with beside their options.
struct Context {
    CliDialogs& dialogs;
    TerminalProgress& progress;
    // Where several files' last steps are gathered, so their folders are flushed once for all.
    operations::CommitBatch* commits = nullptr;
};

// The tool's context for an operation in mode: the program's engines, the terminal's boxes,
// the progress line, engine calls on this thread.
OperationContext toolContext(int mode, Context& context);

// A line of the tool's own on standard error: "quarda: " and the text, made safe for a terminal.
void say(std::string_view text);

// A name printed for the user: as it is for a script reading a pipe, made safe on a terminal.
std::string shown(const std::string& name);

// Prints a name the work made on standard output, off the progress line.
void printName(Context& context, const std::string& name);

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

// The password of one call and, when it was typed on a terminal for encrypting, its repetition.
// A password from elsewhere is its own repetition: no second copy of it is made.
struct Password {
    SecretString typed;
    SecretString repeated;
    bool askedTwice = false;
    std::string_view view() const { return typed.view(); }
    std::string_view verify() const { return askedTwice ? repeated.view() : typed.view(); }
};

// The password from where the options say; on a terminal asked twice when askTwice. False, said
// why, when there is none to be had.
bool obtainPassword(const Options& options, Password& password, bool askTwice);

// The mode for encrypting, or the exit code when it cannot be had.
std::optional<int> encryptingModeOrReport(const Options& options, int& exitCode);

}  // namespace quarda::cli
