#include "cli/ModeChoice.h"

#include "core/EngineBinding.h"
#include "core/Settings.h"
#include "platform/UiText.h"

namespace quarda::cli {

ModeChoice encryptingMode(std::optional<int> requested)
{
    if (!requested) return ModeChoice{startingEncryptionChoice().mode(), {}};
    if (*requested == 128) {
        if (!Is128BitEngineInstalled())
            return ModeChoice{128, Ui::tr("the 128-bit engine is not installed; use --mode 25").toStdString()};
        if (!ReadSetting(settings::kEnable128Bit))
            return ModeChoice{128, Ui::tr("the 128 bit choice is turned off in the options").toStdString()};
        return ModeChoice{128, {}};
    }
    if (!Is25BitEngineInstalled())
        return ModeChoice{25, Ui::tr("the 25-bit engine is not installed; use --mode 128").toStdString()};
    if (!ReadSetting(settings::kEnable25Bit))
        return ModeChoice{25, Ui::tr("the 25 bit choice is turned off in the options").toStdString()};
    return ModeChoice{25, {}};
}

}  // namespace quarda::cli
