#pragma once
// The platform's first-match file search for one path: the entry's name, its attribute bits and
// what the folder list shows of its size and time. The attribute bits mean here:
//   H  a name that starts with '.' (hidden by convention)
//   S  an entry that is neither a file, a folder nor a link (a device, a pipe, a socket)
//   R  a file or folder its owner may not write
//   A  a regular file (what the archive bit marks on most files elsewhere)
//   D  a folder, a link to one included
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell/FileInfo.h"

namespace quarda::platform {

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;

struct FindData {
    std::uint32_t attributes = 0;
    std::string name;  // the entry's own name, as the file system holds it
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;  // since 1970, UTC
};

// The bits of an entry of that name whose (followed) mode is given.
std::uint32_t fileAttributesOf(std::string_view name, mode_t mode);

// Links are followed; a link that leads nowhere is found as itself. Nothing when the path has no
// entry (or no name, as "/" has not).
std::optional<FindData> findFirstFile(const std::string& path);

}  // namespace quarda::platform
