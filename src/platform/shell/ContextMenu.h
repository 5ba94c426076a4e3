#pragma once
// The context menu of items in a folder. Its entries, in order: Open (the default command),
// Open With, Cut, Copy, Paste, Rename, Delete, Properties. The file commands go through the
// shell's file operations (confirmations, progress, errors and the Trash are theirs); a new name
// and the application to open with are asked through the dialogs service.
#include <string>
#include <vector>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

// Command offsets, in menu order.
enum class ShellCommand : std::uint32_t { Open = 0, OpenWith, Cut, Copy, Paste, Rename, Delete, Properties };

com::ComPtr<IContextMenu> makeContextMenu(com::ComPtr<IShellFolder> folder, std::string folderList,
                                          std::vector<std::string> itemLists);

}  // namespace quarda::platform
