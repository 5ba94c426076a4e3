#pragma once
// The tool's commands, each running the program's own operations on its files or its text.
#include "cli/CommandLine.h"

namespace quarda::cli {

// Runs a file or text command and answers its exit code (ExitCodes.h).
int runCommand(const Options& options);

}  // namespace quarda::cli
