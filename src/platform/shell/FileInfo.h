#pragma once
// File information as the shell gives it: display name, type name, attributes and the indexes
// of the normal and open icons in the process-wide image list.
#include <cstdint>
#include <string>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;

// path is a file-system path, or an absolute list with SHGFI_PIDL. With SHGFI_SYSICONINDEX the
// answer is the image list's handle (small with SHGFI_SMALLICON), else 1 on success; 0 when it
// fails. An empty path with SHGFI_SYSICONINDEX just gives the handle.
std::uintptr_t SHGetFileInfo(const char* path, std::uint32_t fileAttributes, ShFileInfo* info, std::uint32_t infoSize,
                             std::uint32_t flags);

// The text of a display-name result (freeing a wide one); empty for an unknown kind.
std::string strRetText(StrRet& name, ConstPidl relative);

}  // namespace quarda::platform
