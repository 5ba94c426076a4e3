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

// False only when no glob of the MIME database can match the name, which then has the
// database's default type: such a name is told without asking the database.
bool anyTypeGlobMayMatch(std::string_view fileName);
FileType folderType();
FileType linkType();  // a link that leads nowhere

}  // namespace quarda::platform
