#pragma once
// The encrypted-file type of the shared MIME database: one package file per extension, so that
// associating one extension leaves an earlier association of the other as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quarda::platform::desktop {

// The user's package defining the type with a glob for the extension (".Quarda25"). Globs of the
// database match without regard to letter case unless told otherwise, so one glob serves
// every case form. Raises DesktopFileError for an extension that is not a dot and letters/digits.
std::string mimePackageText(std::string_view extension);
// One package for several extensions with the type's icon of that name: as an installation ships
// it, with kEncryptedTypeIconName.
std::string mimePackageText(const std::vector<std::string>& extensions, std::string_view iconName);

// $XDG_DATA_HOME/mime/packages/pelora-quarda-local-<extension in lower case, no dot>.xml
std::filesystem::path mimePackagePath(std::string_view extension);

// Writes the package when it changed; answers true when it was written.
bool writeMimePackage(std::string_view extension);

// Rebuilds the per-user database from its packages. Nothing happens when shared-mime-info is
// not installed; false when the tool ran and failed.
bool updateMimeDatabase();

}  // namespace quarda::platform::desktop
