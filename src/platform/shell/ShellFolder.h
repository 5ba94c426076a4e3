#pragma once
// The folders of the namespace: the desktop root, the computer, the network, the trash and
// every file-system folder, all one kind of object that knows its absolute list.
#include <string>

#include "platform/shell/Locations.h"
#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

// The desktop folder with a new reference for the caller.
HResult SHGetDesktopFolder(IShellFolder** folder);

// The folder an absolute list names (any list of ours but that of a file).
HResult bindFolder(ConstPidl absolute, IShellFolder** folder);

// The attributes of the item an absolute list names (in: those asked for).
HResult attributesOfAbsolute(ConstPidl absolute, std::uint32_t* attributes);

// The text a rename is refused with, for the shell's own error box.
std::string renameRefusal(const std::string& oldName, const std::string& newName, int error);

}  // namespace quarda::platform
