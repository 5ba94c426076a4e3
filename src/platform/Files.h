#pragma once
// File primitives with the contracts the operations rely on. The renames and flushes of the
// "write beside, then name it" protocol are in Renaming.h.
#include <string>
#include <string_view>

namespace quarda::platform {

// True when an entry exists under the name and is not a folder (symbolic links are followed).
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// True when the name leads (symbolic links followed) to a regular file: what an engine can read.
bool regularFileExists(const std::string& path);

// The part after the last '/', and the part up to and including it.
std::string extractFileName(std::string_view path);
std::string extractFilePath(std::string_view path);
// The last extension, from the last '.' that follows the last '/', or empty.
std::string extractFileExt(std::string_view path);

// Full path of the running program file.
std::string programPath();

// Upper case of ASCII letters only; other bytes unchanged.
std::string upperCase(std::string_view text);

}  // namespace quarda::platform
