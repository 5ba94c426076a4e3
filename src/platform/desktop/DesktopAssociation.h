#pragma once
// Makes the desktop open encrypted files with the program, per user: the program's desktop
// entry and icons, the encrypted-file type with a glob per extension, and the entry as the
// type's default application. Raises DesktopFileError (platform/desktop/AtomicWrite.h) when a
// file cannot be written.
#include <string_view>

namespace quarda::platform::desktop {

// The file type: icons, desktop entry for "<program>" /DECRYPT <file>, default application.
void registerDesktopFileType(std::string_view programPath);

// One extension (".Quarda25") as a glob of the encrypted-file type.
void associateDesktopExtension(std::string_view extension);

}  // namespace quarda::platform::desktop
