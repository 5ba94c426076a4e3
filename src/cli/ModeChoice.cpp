#include "cli/ModeChoice.h"

#include "core/EngineBinding.h"
#include "core/Settings.h"

namespace quarda::cli {

int windowsEncryptionMode()
{
    const bool chosen25 = ReadSetting("Encrypt25Bit", true);
    if (!Is128BitEngineInstalled()) return 25;
    // With one engine installed, that one: a "25 bit" choice left in the settings cannot work.
    if (!Is25BitEngineInstalled()) return 128;
    // "128 bit" is set last, and choosing it clears "25 bit"; neither chosen means 128.
    const bool chosen128 = ReadSetting("Encrypt128Bit", true);
    return chosen25 && !chosen128 ? 25 : 128;
}

ModeChoice encryptingMode(std::optional<int> requested)
{
    if (!requested) return ModeChoice{windowsEncryptionMode(), {}};
    if (*requested == 128) {
        if (!Is128BitEngineInstalled())
            return ModeChoice{128, "the 128-bit engine is not installed; use --mode 25"};
        if (!ReadSetting("Enable128Bit", true))
            return ModeChoice{128, "the 128 bit choice is turned off in the options"};
        return ModeChoice{128, {}};
    }
    if (!Is25BitEngineInstalled())
        return ModeChoice{25, "the 25-bit engine is not installed; use --mode 128"};
    if (!ReadSetting("Enable25Bit", true))
        return ModeChoice{25, "the 25 bit choice is turned off in the options"};
    return ModeChoice{25, {}};
}

}  // namespace quarda::cli
