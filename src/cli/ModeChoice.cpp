#include "cli/ModeChoice.h"

#include "core/EngineBinding.h"
#include "core/Settings.h"

namespace quarda::cli {

ModeChoice encryptingMode(std::optional<int> requested)
{
    if (!requested) return ModeChoice{startingEncryptionChoice().mode(), {}};
    if (*requested == 128) {
        if (!Is128BitEngineInstalled()) return ModeChoice{128, "the 128-bit engine is not installed; use --mode 25"};
        if (!ReadSetting(settings::kEnable128Bit))
            return ModeChoice{128, "the 128 bit choice is turned off in the options"};
        return ModeChoice{128, {}};
    }
    if (!Is25BitEngineInstalled()) return ModeChoice{25, "the 25-bit engine is not installed; use --mode 128"};
    if (!ReadSetting(settings::kEnable25Bit)) return ModeChoice{25, "the 25 bit choice is turned off in the options"};
    return ModeChoice{25, {}};
}

}  // namespace quarda::cli
