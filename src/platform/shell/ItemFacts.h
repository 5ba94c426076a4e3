#pragma once
// What the namespace knows about one item in the place that holds it: its attributes, its path
// and the results of looking at it on disk. Shared by folders, enumerators and file information.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/shell/ItemData.h"
#include "platform/shell/Locations.h"

namespace quarda::platform {

// Attributes of a file-system entry from what stat found; writableParent decides the
// rename, move and delete bits. SFGAO_HASSUBFOLDER is looked for only when wanted.
std::uint32_t entryAttributes(std::string_view name, const struct stat& target, bool isLink, bool targetReachable,
                              bool writableParent, const std::string& path, std::uint32_t wanted);

// Attributes of an item in its parent place; nullopt when an entry no longer exists.
std::optional<std::uint32_t> itemAttributes(const Resolved& parent, const items::Item& item, std::uint32_t wanted);

// True when the folder holds a folder (links to folders count).
bool hasSubfolder(const std::string& path);
bool writableFolder(const std::string& path);

}  // namespace quarda::platform
