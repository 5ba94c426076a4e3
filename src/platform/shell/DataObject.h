#pragma once
// Data objects carrying a file list in the file-drop format, and their Qt form (text/uri-list).
// A drop handle is a global block laid out as the file-drop record:
//   [offset of the names: 4][x: 4][y: 4][non-client flag: 4][wide flag: 4 = 0]
//   then each full path as raw bytes with a zero after it, then one more zero.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/ShellInterfaces.h"

class QMimeData;

namespace quarda::platform {

// Global memory blocks (the platform's GlobalAlloc/GlobalFree).
void* globalAlloc(std::size_t size);
void globalFree(void* block);

// The drop handle for a list of paths (a new global block, or null).
DropHandle makeDropHandle(const std::vector<std::string>& paths);
// With index 0xFFFFFFFF: the number of files. Otherwise the length of the index-th name; with a
// buffer of size bytes the name is copied into it (cut to size - 1) with a zero after it.
std::uint32_t DragQueryFile(DropHandle drop, std::uint32_t index, char* buffer, std::uint32_t size);
// Frees what a medium holds, by its kind and its release object.
void ReleaseStgMedium(StgMedium* medium);

// A data object holding the paths; none (nullopt) makes one that offers no file list.
com::ComPtr<IDataObject> makeFileDataObject(std::optional<std::vector<std::string>> paths);
// The file list of a data object; nullopt when it offers none.
std::optional<std::vector<std::string>> filesOf(IDataObject* data);

// text/uri-list with every byte outside the unreserved set percent-escaped, so that names that
// are not valid UTF-8 survive.
std::string uriListOf(const std::vector<std::string>& paths);
// The local paths of a uri-list (file: URIs of this host); others are skipped.
std::vector<std::string> pathsOfUriList(std::string_view list);
// The path of one file: URI; empty when it is not a local file.
std::string percentDecodedPath(std::string_view uri);

// Qt's form of a data object and back. A new QMimeData owned by the caller.
QMimeData* toMimeData(IDataObject* data);
// Offers a file list only when the mime data has local file URIs.
com::ComPtr<IDataObject> dataObjectFromMimeData(const QMimeData* mime);

}  // namespace quarda::platform
