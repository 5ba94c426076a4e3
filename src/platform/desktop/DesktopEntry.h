#pragma once
// The one writer of desktop files (the program's entry, and the shortcut files of the shell
// layer) with the one escaping rule of their values; and the entry that opens an encrypted file
// with the program: "<program>" /DECRYPT <file>.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarda::platform::desktop {

// A value with the escapes of string values: \\ \n \t \r, and \s for a leading blank, which
// readers would otherwise trim. unescapeEntryValue undoes them.
std::string escapeEntryValue(std::string_view value);
std::string unescapeEntryValue(std::string_view value);

// The [Desktop Entry] group with one "key=value" line per pair, values as given: each one made
// by escapeEntryValue or execArgument.
using EntryKeys = std::vector<std::pair<std::string, std::string>>;
std::string desktopEntryGroup(const EntryKeys& keys);

// One argument as it is written in an Exec value: quoted when it holds a reserved character,
// with the escapes of the quoting rule, of string values and of field codes applied in turn.
// Raises DesktopFileError for text a desktop file cannot carry (control characters, bytes that
// are not UTF-8).
std::string execArgument(std::string_view argument);

// The whole entry for a program file, as an installation ships it.
std::string desktopEntryText(std::string_view programPath);
// The same as a user's own entry: with TryExec, so desktops pass over it once the program is gone.
std::string localDesktopEntryText(std::string_view programPath);

// $XDG_DATA_HOME/applications/pelora-quarda-local.desktop
std::filesystem::path desktopEntryPath();

// Writes the user's entry (only when it changed), so the desktop's menus see no needless
// update. Answers true when the file was written.
bool writeDesktopEntry(std::string_view programPath);

}  // namespace quarda::platform::desktop
