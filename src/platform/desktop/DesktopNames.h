#pragma once
// The names under which the program appears to the desktop.
namespace quarda::platform::desktop {

// What an installation ships, in its data folder (the packages' files).
inline constexpr char kDesktopEntryId[] = "pelora-quarda.desktop";
inline constexpr char kApplicationIconName[] = "pelora-quarda";
inline constexpr char kEncryptedTypeIconName[] = "application-x-quarda-encrypted";

// What a program run from a build folder or a private prefix writes for its user: names no
// package uses, so they never shadow a package's files, nor survive one as its own.
inline constexpr char kLocalDesktopEntryId[] = "pelora-quarda-local.desktop";
inline constexpr char kLocalApplicationIconName[] = "pelora-quarda-local";
inline constexpr char kLocalEncryptedTypeIconName[] = "pelora-quarda-local-encrypted";
inline constexpr char kLocalMimePackagePrefix[] = "pelora-quarda-local-";

inline constexpr char kEncryptedMimeType[] = "application/x-quarda-encrypted";
inline constexpr char kEncryptedTypeComment[] = "Quarda Encrypted File";

}  // namespace quarda::platform::desktop
