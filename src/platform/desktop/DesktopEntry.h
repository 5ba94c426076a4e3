#pragma once
// The desktop entry that opens an encrypted file with the program: "<program>" /DECRYPT <file>.
#include <filesystem>
#include <string>
#include <string_view>

namespace quarda::platform::desktop {

// One argument as it is written in an Exec value: quoted when it holds a reserved character,
// with the escapes of the quoting rule, of string values and of field codes applied in turn.
// Raises DesktopFileError for text a desktop file cannot carry (control characters, bytes that
// are not UTF-8).
std::string execArgument(std::string_view argument);

// The whole entry for a program file.
std::string desktopEntryText(std::string_view programPath);

// $XDG_DATA_HOME/applications/pelora-quarda.desktop
std::filesystem::path desktopEntryPath();

// Writes the entry (only when it changed), so the desktop's menus see no needless update.
// Answers true when the file was written.
bool writeDesktopEntry(std::string_view programPath);

}  // namespace quarda::platform::desktop
