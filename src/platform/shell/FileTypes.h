#pragma once
// Type names and icons of files, decided from the name alone (never from the contents, so a
// listing reads no file), cached by extension for the life of the process.
#include <string>
#include <string_view>

namespace quarda::platform {

struct FileType {
    std::string typeName;
    int iconIndex = 0;
    int openIconIndex = 0;
};

FileType fileTypeForName(std::string_view fileName);
FileType folderType();
FileType linkType();  // a link that leads nowhere

}  // namespace quarda::platform
