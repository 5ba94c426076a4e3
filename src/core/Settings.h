#pragma once
// The program's settings in the registry of the current user (read at need, written at once).
// Every setting's name and default is in the table below; the windows, the command line and
// the options dialog read and write through it.
#include <string>
#include <string_view>

namespace quarda {

inline constexpr char kSettingsKey[] = "Software\\Lumenforge\\Quarda";
inline constexpr char kReminderKey[] = "Lumenforge\\Quarda";
inline constexpr char kInstallPathKey[] = "Software\\Lumenforge";

// A boolean value of Software\Lumenforge\Quarda and what it reads as when absent.
struct BoolSetting {
    const char* name;
    bool defaultValue;
};

namespace settings {
// The options dialog: which engine choices the encrypting windows offer, and which is chosen.
inline constexpr BoolSetting kEnable128Bit{"Enable128Bit", true};
inline constexpr BoolSetting kEnable25Bit{"Enable25Bit", true};
inline constexpr BoolSetting kEncrypt128Bit{"Encrypt128Bit", true};
inline constexpr BoolSetting kEncrypt25Bit{"Encrypt25Bit", true};
// The options dialog: the start sound and the banner's fade.
inline constexpr BoolSetting kUseSounds{"UseSounds", true};
inline constexpr BoolSetting kUseFade{"UseFade", true};
// Set once the notice about an engine has been acknowledged.
inline constexpr BoolSetting kWarned128{"128Warned", false};
inline constexpr BoolSetting kWarned25{"25Warned", false};

inline constexpr BoolSetting kAll[] = {kEnable128Bit, kEnable25Bit, kEncrypt128Bit, kEncrypt25Bit,
                                       kUseSounds,    kUseFade,     kWarned128,     kWarned25};
}  // namespace settings

bool ReadSetting(const BoolSetting& setting);
void WriteSetting(const BoolSetting& setting, bool value);

bool IsWarned128();  // settings::kWarned128
bool IsWarned25();  // settings::kWarned25

// The "128 bit" / "25 bit" choice the encrypting windows start with, from the settings and the
// engines present; the command line without --mode follows it too.
struct EncryptionChoiceState {
    bool enabled128 = false, enabled25 = false;
    bool checked128 = false, checked25 = false;
    int mode() const { return checked25 ? 25 : 128; }
};
EncryptionChoiceState startingEncryptionChoice();

// NoReminder of Lumenforge\Quarda: default false, only ever written as "1".
bool ReadNoReminder();
void WriteNoReminder();

// QuardaPath of Software\Lumenforge.
void WriteQuardaPath(std::string_view programPath);

}  // namespace quarda
