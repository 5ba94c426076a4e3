#include "core/EngineBinding.h"
#include "core/FileOperations.h"
#include "core/operations/OperationSteps.h"

namespace quarda {

// With the decryption's own refusals first; the engine reads the file and leaves it as it is.
bool decryptFileToDescriptor(const OperationContext& context, const std::string& path, std::string_view password,
                             int fd)
{
    if (operations::decryptionRefused(context.asker, path, password)) return false;
    ModeEngine(context).decryptFileToDescriptor(path, password, fd);
    return true;
}

}  // namespace quarda
