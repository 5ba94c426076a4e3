#pragma once
// Whole-file writes that a reader never sees half done.
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace quarda::platform::desktop {

// A desktop file that cannot be written; the text names the file and the reason.
class DesktopFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the missing folders, writes the contents beside the target and renames it into place.
// Raises DesktopFileError when any step fails; the old file then stays as it was.
void writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// True when the file exists and holds exactly these contents.
bool fileHolds(const std::filesystem::path& path, std::string_view contents);

}  // namespace quarda::platform::desktop
