#pragma once
// The names under which the program appears to the desktop.
namespace quarda::platform::desktop {

inline constexpr char kDesktopEntryId[] = "pelora-quarda.desktop";
inline constexpr char kEncryptedMimeType[] = "application/x-quarda-encrypted";
inline constexpr char kEncryptedTypeComment[] = "Quarda Encrypted File";
inline constexpr char kApplicationIconName[] = "pelora-quarda";
inline constexpr char kEncryptedTypeIconName[] = "application-x-quarda-encrypted";

}  // namespace quarda::platform::desktop
