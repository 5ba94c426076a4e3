#include "core/Settings.h"

#include "core/EngineBinding.h"
#include "platform/RegistryStore.h"

namespace quarda {

bool ReadSetting(const BoolSetting& setting)
{
    return platform::RegistryStore(kSettingsKey).readBool("", setting.name, setting.defaultValue);
}

void WriteSetting(const BoolSetting& setting, bool value)
{
    platform::RegistryStore(kSettingsKey).writeBool("", setting.name, value);
}

bool IsWarned128() { return ReadSetting(settings::kWarned128); }
bool IsWarned25() { return ReadSetting(settings::kWarned25); }

EncryptionChoiceState startingEncryptionChoice()
{
    EncryptionChoiceState s;
    s.enabled25 = ReadSetting(settings::kEnable25Bit);
    const bool chosen25 = ReadSetting(settings::kEncrypt25Bit);
    if (!Is128BitEngineInstalled()) {
        s.checked25 = true;
        return s;
    }
    s.enabled128 = ReadSetting(settings::kEnable128Bit);
    if (!Is25BitEngineInstalled()) {
        // The mirror of the rule above: a "25 bit" choice could only end in an engine error.
        s.enabled25 = false;
        s.checked128 = true;
        return s;
    }
    s.checked128 = ReadSetting(settings::kEncrypt128Bit);
    // "128 bit" is set last, and choosing it clears "25 bit"; neither chosen means 128.
    s.checked25 = chosen25 && !s.checked128;
    return s;
}

bool ReadNoReminder() { return platform::RegistryStore(kReminderKey).readBool("", "NoReminder", false); }
void WriteNoReminder() { platform::RegistryStore(kReminderKey).writeBool("", "NoReminder", true); }

void WriteQuardaPath(std::string_view programPath)
{
    platform::RegistryStore(kInstallPathKey).writeString("", "QuardaPath", programPath);
}

}  // namespace quarda
