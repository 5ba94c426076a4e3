#include "platform/shell/FileFind.h"

#include <sys/stat.h>

namespace quarda::platform {

std::uint32_t fileAttributesOf(std::string_view name, mode_t mode)
{
    std::uint32_t bits = 0;
    if (!name.empty() && name.front() == '.') bits |= FILE_ATTRIBUTE_HIDDEN;
    if (!S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode)) bits |= FILE_ATTRIBUTE_SYSTEM;
    if (!(mode & S_IWUSR)) bits |= FILE_ATTRIBUTE_READONLY;
    if (S_ISREG(mode)) bits |= FILE_ATTRIBUTE_ARCHIVE;
    if (S_ISDIR(mode)) bits |= FILE_ATTRIBUTE_DIRECTORY;
    return bits;
}

std::optional<FindData> findFirstFile(const std::string& path)
{
    std::string_view p(path);
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const std::string_view name = p.substr(p.find_last_of('/') + 1);
    if (name.empty()) return std::nullopt;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0) return std::nullopt;
    FindData found;
    found.name = std::string(name);
    found.attributes = fileAttributesOf(name, st.st_mode);
    found.size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
    found.modifiedSeconds = st.st_mtim.tv_sec;
    return found;
}

}  // namespace quarda::platform
