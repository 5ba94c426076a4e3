#pragma once
// The controls module's start-up and shutdown (OLE and the process-wide shell allocator) and
// the helpers that read file-drop lists out of data objects.
#include <string>
#include <vector>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::shell {

// OLE, then the allocator; when the allocator cannot be had the fixed message is shown in a
// plain box and the program ends at once. Call before the first control is created.
void InitializeShellControls();
// OLE is released, then the allocator.
void FinalizeShellControls();
// The allocator held by the module (null before start-up).
platform::IMalloc* ShellMalloc();

void InitFormatEtc(platform::FormatEtc& formatEtc, std::uint16_t clipFormat, std::uint32_t tymed);
bool GetDroppedFiles(platform::IDataObject* dataObject, std::vector<std::string>& strings);
void GetDroppedFolder(platform::IDataObject* dataObject, std::string& folder);

}  // namespace quarda::shell
