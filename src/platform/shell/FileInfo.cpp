#include "platform/shell/FileInfo.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/ItemFacts.h"
#include "platform/shell/Locations.h"
#include "platform/shell/ShellFolder.h"
#include "platform/UiText.h"
#include "platform/shell/Volumes.h"

namespace quarda::platform {
namespace {

template <std::size_t N>
void putText(char (&field)[N], std::string_view text)
{
    // Cut at a character boundary so a UTF-8 sequence is never split.
    std::size_t n = std::min(text.size(), N - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

bool folderHasEntries(const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    bool any = false;
    while (dirent* e = readdir(dir)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") {
            any = true;
            break;
        }
    }
    closedir(dir);
    return any;
}

struct Look {
    std::string typeName;
    int icon = 0;
    int openIcon = 0;
};

Look lookOfName(std::string_view name, bool folder)
{
    const FileType t = folder ? folderType() : fileTypeForName(name);
    return {t.typeName, t.iconIndex, t.openIconIndex};
}

Look virtualLook(const char* icon)
{
    const int i = iconIndexFor(icon, "folder");
    return {Ui::tr("System Folder").toStdString(), i, i};
}

std::optional<Look> lookOf(ConstPidl absolute)
{
    auto at = resolve(absolute);
    auto last = items::last(absolute);
    if (!at) return std::nullopt;
    if (!last) return virtualLook("user-desktop");
    switch (last->kind) {
    case items::Kind::Computer: return virtualLook("computer");
    case items::Kind::Network: return virtualLook("network-workgroup");
    case items::Kind::Trash: return virtualLook(folderHasEntries(at->path) ? "user-trash-full" : "user-trash");
    case items::Kind::Volume: {
        const auto v = volumeAt(last->name);
        const Volume volume =
            v ? *v : Volume{.mountPoint = std::string(last->name), .source = {}, .fsType = {}, .label = {}};
        const int i = iconIndexFor(volumeIconName(volume), "drive-harddisk");
        return Look{volumeTypeName(volume), i, i};
    }
    case items::Kind::Home: {
        const int i = iconIndexFor("user-home", "folder");
        return Look{Ui::tr("Folder").toStdString(), i, i};
    }
    case items::Kind::Entry: break;
    }
    struct stat st {};
    if (stat(at->path.c_str(), &st) != 0) {
        if (lstat(at->path.c_str(), &st) != 0) return std::nullopt;
        const FileType t = linkType();
        return Look{t.typeName, t.iconIndex, t.openIconIndex};
    }
    return lookOfName(last->name, S_ISDIR(st.st_mode));
}

}  // namespace

std::string strRetText(StrRet& name, ConstPidl relative)
{
    switch (name.uType) {
    case STRRET_WSTR: {
        std::string text = name.pOleStr ? fromWide(name.pOleStr) : std::string();
        shellAllocator().Free(name.pOleStr);
        name.pOleStr = nullptr;
        return text;
    }
    case STRRET_OFFSET:
        return relative ? std::string(reinterpret_cast<const char*>(relative->bytes) + name.uOffset) : std::string();
    case STRRET_CSTR: return std::string(name.cStr, strnlen(name.cStr, kMaxPath));
    default: return {};
    }
}

std::uintptr_t SHGetFileInfo(const char* path, std::uint32_t fileAttributes, ShFileInfo* info, std::uint32_t infoSize,
                             std::uint32_t flags)
{
    SystemImageList& list = (flags & SHGFI_SMALLICON) ? SystemImageList::small() : SystemImageList::large();
    const bool wantsList = (flags & SHGFI_SYSICONINDEX) != 0;
    if (info && infoSize >= sizeof(ShFileInfo)) *info = ShFileInfo{};
    if (!path) return 0;
    if (!(flags & SHGFI_PIDL) && *path == 0) return wantsList ? list.handle() : 0;
    if (!info || infoSize < sizeof(ShFileInfo)) return 0;

    if (!(flags & SHGFI_PIDL) && (flags & SHGFI_USEFILEATTRIBUTES)) {
        // Decided from the name and the given attributes alone; the disk is not asked.
        std::string_view name(path);
        name = name.substr(name.find_last_of('/') + 1);
        const Look look = lookOfName(name, (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        info->iIcon = (flags & SHGFI_OPENICON) ? look.openIcon : look.icon;
        if (flags & SHGFI_TYPENAME) putText(info->szTypeName, look.typeName);
        if (flags & SHGFI_DISPLAYNAME) putText(info->szDisplayName, name);
        return wantsList ? list.handle() : 1;
    }

    items::OwnedPidl parsed;
    ConstPidl absolute = reinterpret_cast<ConstPidl>(path);
    if (!(flags & SHGFI_PIDL)) {
        parsed = items::OwnedPidl(absoluteListOfPath(path));
        if (!parsed) return 0;
        absolute = parsed.get();
    }
    if (!items::parse(absolute)) return 0;
    if (flags & (SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_ICON)) {
        const auto look = lookOf(absolute);
        if (!look) return 0;
        info->iIcon = (flags & SHGFI_OPENICON) ? look->openIcon : look->icon;
        if (flags & SHGFI_TYPENAME) putText(info->szTypeName, look->typeName);
    }
    if (flags & SHGFI_DISPLAYNAME) {
        IShellFolder* desktop = nullptr;
        if (com::failed(SHGetDesktopFolder(&desktop))) return 0;
        StrRet name;
        const HResult hr = desktop->GetDisplayNameOf(absolute, SHGDN_NORMAL, &name);
        desktop->Release();
        if (com::failed(hr)) return 0;
        putText(info->szDisplayName, strRetText(name, absolute));
    }
    if (flags & SHGFI_ATTRIBUTES) {
        std::uint32_t attributes = ~0u;
        if (com::failed(attributesOfAbsolute(absolute, &attributes))) return 0;
        info->dwAttributes = attributes;
    }
    return wantsList ? list.handle() : 1;
}

}  // namespace quarda::platform
