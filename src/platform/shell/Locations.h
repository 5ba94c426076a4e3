#pragma once
// Where the namespace's places are on this system, and what an absolute list names:
//   desktop       the virtual root; its file entries live in the XDG desktop folder
//   home          $HOME
//   computer      the mounted volumes; a path /a/b is [computer][volume holding it][a][b]
//   network       the mounted network volumes
//   trash         the freedesktop home trash; its entries are in Trash/files
//   start menu    the user's menu entries, $XDG_DATA_HOME/applications
//   programs      the system's applications folder ($XDG_DATA_DIRS/applications)
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell/ItemData.h"
#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

std::string homeFolder();
std::string desktopFolder();
std::string dataHome();
std::string trashFilesFolder();
std::string startMenuFolder();
std::string programsFolder();

// A path with "." parts, doubled slashes and a trailing slash removed and ".." applied
// (lexically); empty when it is not absolute.
std::string normalizePath(std::string_view path);
// Appends a name to a folder path with one slash between.
std::string childPath(std::string_view folder, std::string_view name);

enum class Place { Desktop, Computer, Network, Trash, Path };

// What an absolute list names: a virtual place, or a path (of a folder or a file, which need not
// exist). Desktop and Trash carry the real folder that holds their entries.
struct Resolved {
    Place place = Place::Path;
    std::string path;
};
std::optional<Resolved> resolve(ConstPidl absolute);
// The place an item of the kind lives in when its parent is at.
std::optional<Resolved> placeOfChild(const Resolved& parent, const items::Item& item);

// The absolute list of a path, through the computer and the volume holding it.
Pidl absoluteListOfPath(std::string_view path);

HResult SHGetSpecialFolderLocation(WindowHandle owner, int folder, Pidl* list);
// The file-system path of an absolute list; false (and an empty path) for virtual places.
bool SHGetPathFromIDList(ConstPidl list, std::string* path);

}  // namespace quarda::platform
