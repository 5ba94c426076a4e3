#pragma once
// The text commands: encrypt-text and decrypt-text, standard input to standard output; each
// answers its exit code (ExitCodes.h).
#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"

namespace quarda::cli {

int transformText(const Options& options, bool encrypt, Context& context);

}  // namespace quarda::cli
