#pragma once
// The tool's commands, each running the program's own operations on its files or its text.
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"

namespace quarda::cli {

// Puts a stand-in under each standard descriptor the tool was started without, before anything
// else is opened: a file opened later would otherwise get the number and receive the output.
// A missing standard output becomes one that is always full, so writing the text fails loudly.
void protectStandardDescriptors();

// Runs a file or text command and answers its exit code (ExitCodes.h).
int runCommand(const Options& options, CliDialogs& dialogs);

}  // namespace quarda::cli
