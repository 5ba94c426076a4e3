#pragma once
// Makes the desktop open encrypted files with the program. An installation whose data folder the
// desktop reads ships the program's desktop entry, icons and encrypted-file type itself: the
// association is then the package's, and nothing is written for the user. A program run from a
// build folder or a private prefix writes them for its user under names of their own
// (DesktopNames.h) and makes its entry the type's default. Either way, per-user files that
// would shadow the installed ones are taken away. Raises DesktopFileError
// (platform/desktop/AtomicWrite.h) when a file cannot be written.
#include <string_view>

namespace quarda::platform::desktop {

// True when the program at this path comes with its desktop files, where the desktop finds
// them: <prefix>/bin/pelora-quarda beside <prefix>/share/applications/pelora-quarda.desktop
// naming it, with <prefix>/share among the desktop's data folders.
bool desktopFilesShipped(std::string_view programPath);

// The file type: icons, desktop entry for "<program>" /DECRYPT <file>, default application.
void registerDesktopFileType(std::string_view programPath);

// One extension (".Quarda25") as a glob of the encrypted-file type.
void associateDesktopExtension(std::string_view programPath, std::string_view extension);

}  // namespace quarda::platform::desktop
