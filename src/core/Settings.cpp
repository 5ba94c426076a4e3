#include "core/Settings.h"

#include "platform/RegistryStore.h"

namespace quarda {

bool ReadSetting(std::string_view name, bool defaultValue)
{
    return platform::RegistryStore(kSettingsKey).readBool("", name, defaultValue);
}

void WriteSetting(std::string_view name, bool value)
{
    platform::RegistryStore(kSettingsKey).writeBool("", name, value);
}

bool IsWarned128() { return ReadSetting("128Warned", false); }
bool IsWarned25() { return ReadSetting("25Warned", false); }

bool ReadNoReminder() { return platform::RegistryStore(kReminderKey).readBool("", "NoReminder", false); }
void WriteNoReminder() { platform::RegistryStore(kReminderKey).writeBool("", "NoReminder", true); }

void WriteQuardaPath(std::string_view programPath)
{
    platform::RegistryStore(kInstallPathKey).writeString("", "QuardaPath", programPath);
}

}  // namespace quarda
