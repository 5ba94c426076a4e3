#pragma once
// Moving files and folders to the freedesktop Trash: the home trash for items on the volume of
// the user's data folder, $topdir/.Trash/$uid or $topdir/.Trash-$uid on other volumes. Each item
// gets an info file whose Path= is percent-escaped and whose DeletionDate= is local time.
#include <string>

namespace quarda::platform {

struct TrashOutcome {
    bool ok = false;
    int error = 0;  // errno of the failure
    std::string reason;  // why it failed, for the person
    std::string trashedPath;  // where the item now is
    std::string infoPath;  // its .trashinfo file
};

// The home trash folder: $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
std::string homeTrashFolder();

// Moves the item (a symbolic link itself, not its target) to the trash of its volume.
// On any failure the item stays where it was.
TrashOutcome moveToTrash(const std::string& path);

}  // namespace quarda::platform
