#pragma once
// The shortcut file a link drop writes for a dropped file: "Shortcut to NAME.desktop" in the
// target folder, or "Shortcut to NAME (2).desktop" and on, the first name no entry takes, so a
// drop never replaces a file the user has.
#include <string>

#include "platform/Com.h"

namespace quarda::shell {

// Linux file managers open a Desktop Entry of Type=Link as its target.
inline constexpr char kShortcutSuffix[] = ".desktop";

// NAME: the dropped file's name without its extension (the part from its last '.').
std::string ShortcutBaseName(const std::string& sourcePath);
// "Shortcut to NAME": the description the shortcut carries.
std::string ShortcutDescription(const std::string& sourcePath);
// The nth name for NAME: "Shortcut to NAME.desktop" for 1, "Shortcut to NAME (n).desktop" after.
std::string ShortcutFileName(const std::string& baseName, int n);
// The full path of the first free name in targetFolder (with or without its trailing '/'); a
// link, even one that leads nowhere, takes its name. Empty when none of the first 9999 is free.
std::string FreeShortcutName(const std::string& targetFolder, const std::string& sourcePath);

// Writes the shortcut under a free name. The name is taken exclusively before the shortcut is
// saved over its own placeholder, so a file that appears meanwhile is never replaced either.
// The path written goes to *written (empty on failure).
com::HResult CreateShortcutUnderFreeName(const std::string& targetFolder, const std::string& sourcePath,
                                         std::string* written);

}  // namespace quarda::shell
