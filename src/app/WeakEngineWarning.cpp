#include "app/WeakEngineWarning.h"

#include "core/FileOperations.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace {

constexpr char kWarningStart[] = "The file ";
constexpr char kWarningEnd[] = " was decrypted with the 25-bit engine.\r\n\r\nIts name says 128-bit, but it never had "
                               "128-bit protection: the key of a 25-bit file can be found from the file alone.";

}  // namespace

void quarda::warnOfWeakEngineUnderStrongName(const std::string& path, int mode)
{
    namespace platform = quarda::platform;
    if (!quarda::weakEngineUnderStrongName(path, mode)) return;
    platform::showMessage(platform::MessageKind::Warning, platform::Buttons::Ok,
                          kWarningStart + platform::extractFileName(path) + kWarningEnd);
}
