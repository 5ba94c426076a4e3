#pragma once
// The plain text of a file written to an open descriptor, for IQuardaPlainOutput.
#include <string>
#include <string_view>

#include "engines/FileFormat.h"
#include "engines/ProgressReport.h"

namespace quarda::cipher {

// Reads the file at path with the engine of kind and writes its plain text to fd as it
// verifies; the file itself is left as it is.
void decryptFileToDescriptor(EngineKind kind, const std::string& path, std::string_view password, int fd,
                             const ProgressHook& progress = {});

}  // namespace quarda::cipher
