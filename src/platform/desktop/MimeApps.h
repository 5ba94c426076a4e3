#pragma once
// The user's default application for a type, in $XDG_CONFIG_HOME/mimeapps.list.
#include <filesystem>
#include <string>
#include <string_view>

namespace quarda::platform::desktop {

// The list's text with the type's default set to the desktop entry, everything else kept as
// it was: an existing line for the type is replaced, else one is added to [Default
// Applications], which is made when missing.
std::string withDefaultApplication(std::string_view listText, std::string_view mimeType, std::string_view desktopId);

// The list's text with the desktop entry taken out of the type's defaults (the line goes when
// it names nothing else), everything else kept as it was.
std::string withoutDefaultApplication(std::string_view listText, std::string_view mimeType, std::string_view desktopId);

std::filesystem::path mimeAppsListPath();

// Sets the default in the user's list; answers true when the file was written.
bool setDefaultApplication(std::string_view mimeType, std::string_view desktopId);
// Takes the entry out of the type's defaults in the user's list; true when the file was written.
bool removeDefaultApplication(std::string_view mimeType, std::string_view desktopId);

}  // namespace quarda::platform::desktop
