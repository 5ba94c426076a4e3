#pragma once
// The file commands: encrypt, decrypt, check and convert, each over its files (or, with -r, the
// files of the folders given); each answers its exit code (ExitCodes.h).
#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"

namespace quarda::cli {

int encryptFiles(const Options& options, Context& context);
int decryptFiles(const Options& options, Context& context);
int checkFiles(const Options& options, Context& context);
int convertFiles(const Options& options, Context& context);

}  // namespace quarda::cli
