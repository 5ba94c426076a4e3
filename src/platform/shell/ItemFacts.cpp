#include "platform/shell/ItemFacts.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "platform/shell/Volumes.h"

namespace quarda::platform {

bool writableFolder(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool hasSubfolder(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    if (!dir) {
        close(fd);
        return false;
    }
    while (dirent* e = readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (e->d_type == DT_DIR) return true;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (fstatat(dirfd(dir.get()), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) return true;
        }
    }
    return false;
}

std::uint32_t entryAttributes(std::string_view name, const struct stat& target, bool isLink, bool targetReachable,
                              bool writableParent, const std::string& path, std::uint32_t wanted)
{
    std::uint32_t a = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_HASPROPSHEET;
    if (writableParent) a |= SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
    if (isLink) a |= SFGAO_LINK;
    if (!name.empty() && name.front() == '.') a |= SFGAO_HIDDEN;
    if (targetReachable) {
        if ((target.st_mode & 0222) == 0) a |= SFGAO_READONLY;
        if (S_ISDIR(target.st_mode)) {
            a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
            if ((wanted & SFGAO_HASSUBFOLDER) && hasSubfolder(path)) a |= SFGAO_HASSUBFOLDER;
        }
    }
    return a;
}

std::optional<std::uint32_t> itemAttributes(const Resolved& parent, const items::Item& item, std::uint32_t wanted)
{
    using items::Kind;
    constexpr std::uint32_t kBrowsable = SFGAO_FOLDER | SFGAO_HASPROPSHEET | SFGAO_CANLINK;
    switch (item.kind) {
    case Kind::Home:
        return kBrowsable | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER | SFGAO_DROPTARGET |
               SFGAO_CANCOPY;
    case Kind::Computer: return kBrowsable | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER;
    case Kind::Network: {
        std::uint32_t a = kBrowsable | SFGAO_FILESYSANCESTOR;
        if (wanted & SFGAO_HASSUBFOLDER)
            for (const auto& v : mountedVolumes())
                if (v.network) a |= SFGAO_HASSUBFOLDER;
        return a;
    }
    case Kind::Trash: {
        std::uint32_t a = SFGAO_FOLDER | SFGAO_DROPTARGET | SFGAO_HASPROPSHEET;
        if ((wanted & SFGAO_HASSUBFOLDER) && hasSubfolder(trashFilesFolder())) a |= SFGAO_HASSUBFOLDER;
        return a;
    }
    case Kind::Volume: {
        std::uint32_t a = kBrowsable | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET | SFGAO_CANCOPY |
                          SFGAO_HASSUBFOLDER;
        if (wanted & SFGAO_REMOVABLE)
            if (auto v = volumeAt(item.name); v && v->removable) a |= SFGAO_REMOVABLE;
        return a;
    }
    case Kind::Entry: break;
    }
    const auto place = placeOfChild(parent, item);
    if (!place) return std::nullopt;
    struct stat own {};
    if (lstat(place->path.c_str(), &own) != 0) return std::nullopt;
    const bool isLink = S_ISLNK(own.st_mode);
    struct stat target = own;
    const bool reachable = !isLink || stat(place->path.c_str(), &target) == 0;
    const bool writable = (wanted & (SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANMOVE)) &&
                          writableFolder(place->path.substr(0, place->path.find_last_of('/') + 1));
    return entryAttributes(item.name, target, isLink, reachable, writable, place->path, wanted);
}

}  // namespace quarda::platform
