#pragma once
// The program's settings in the registry of the current user (read at need, written at once).
#include <string>
#include <string_view>

namespace quarda {

inline constexpr char kSettingsKey[] = "Software\\Lumenforge\\Quarda";
inline constexpr char kReminderKey[] = "Lumenforge\\Quarda";
inline constexpr char kInstallPathKey[] = "Software\\Lumenforge";

// A boolean of Software\Lumenforge\Quarda.
bool ReadSetting(std::string_view name, bool defaultValue);
void WriteSetting(std::string_view name, bool value);

bool IsWarned128();  // 128Warned, default false
bool IsWarned25();   // 25Warned, default false

// NoReminder of Lumenforge\Quarda: default false, only ever written as "1".
bool ReadNoReminder();
void WriteNoReminder();

// QuardaPath of Software\Lumenforge.
void WriteQuardaPath(std::string_view programPath);

}  // namespace quarda
