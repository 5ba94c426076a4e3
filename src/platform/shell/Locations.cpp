#include "platform/shell/Locations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/XdgDirs.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/Volumes.h"

namespace quarda::platform {
namespace {

bool isFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// XDG_DESKTOP_DIR="$HOME/Desktop" in user-dirs.dirs.
std::string userDirsDesktop(const std::string& home)
{
    std::ifstream in(xdg::configHome() / "user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_DESKTOP_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return normalizePath(value);
    }
    return {};
}

}  // namespace

std::string homeFolder()
{
    const std::string home = normalizePath(xdg::homeFolder().string());
    return home.empty() ? std::string("/") : home;
}

std::string desktopFolder()
{
    const std::string home = homeFolder();
    std::string desktop = userDirsDesktop(home);
    return desktop.empty() ? childPath(home, "Desktop") : desktop;
}

std::string dataHome()
{
    const std::string data = normalizePath(xdg::dataHome().string());
    return data.empty() ? childPath(homeFolder(), ".local/share") : data;
}

std::string trashFilesFolder() { return childPath(dataHome(), "Trash/files"); }

std::string startMenuFolder() { return childPath(dataHome(), "applications"); }

std::string programsFolder()
{
    for (const auto& dir : xdg::dataDirs()) {
        const std::string apps = childPath(normalizePath(dir.string()), "applications");
        if (isFolder(apps)) return apps;
    }
    return "/usr/share/applications";
}

std::string normalizePath(std::string_view path)
{
    if (path.empty() || path.front() != '/') return {};
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t next = std::min(path.find('/', i), path.size());
        const std::string_view part = path.substr(i, next - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = next + 1;
    }
    std::string out;
    for (auto part : parts) (out += '/') += part;
    return out.empty() ? std::string("/") : out;
}

std::string childPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (out.empty() || out.back() != '/') out += '/';
    return out += name;
}

std::optional<Resolved> placeOfChild(const Resolved& parent, const items::Item& item)
{
    using items::Kind;
    switch (parent.place) {
    case Place::Desktop:
        if (item.kind == Kind::Home) return Resolved{Place::Path, homeFolder()};
        if (item.kind == Kind::Computer) return Resolved{Place::Computer, {}};
        if (item.kind == Kind::Network) return Resolved{Place::Network, {}};
        if (item.kind == Kind::Trash) return Resolved{Place::Trash, trashFilesFolder()};
        break;
    case Place::Computer:
    case Place::Network:
        if (item.kind == Kind::Volume && normalizePath(item.name) == item.name)
            return Resolved{Place::Path, std::string(item.name)};
        return std::nullopt;
    case Place::Trash:
    case Place::Path: break;
    }
    if (item.kind != Kind::Entry || item.name.empty() || item.name == "." || item.name == ".." ||
        item.name.find('/') != std::string_view::npos)
        return std::nullopt;
    const std::string folder = parent.place == Place::Desktop && parent.path.empty() ? desktopFolder() : parent.path;
    return Resolved{Place::Path, childPath(folder, item.name)};
}

std::optional<Resolved> resolve(ConstPidl absolute)
{
    auto parsed = items::parse(absolute);
    if (!parsed) return std::nullopt;
    // The desktop's folder is looked up only when an answer needs it.
    Resolved at{Place::Desktop, {}};
    for (const auto& item : *parsed) {
        auto next = placeOfChild(at, item);
        if (!next) return std::nullopt;
        at = std::move(*next);
    }
    if (at.place == Place::Desktop) at.path = desktopFolder();
    return at;
}

Pidl absoluteListOfPath(std::string_view path)
{
    const std::string clean = normalizePath(path);
    if (clean.empty()) return nullptr;
    const std::string volume = volumeHolding(clean, mountedVolumes());
    std::vector<items::Item> list{{items::Kind::Computer, {}}, {items::Kind::Volume, volume}};
    std::string_view rest = std::string_view(clean).substr(volume.size());
    while (!rest.empty()) {
        if (rest.front() == '/') {
            rest.remove_prefix(1);
            continue;
        }
        const std::size_t slash = std::min(rest.find('/'), rest.size());
        list.push_back({items::Kind::Entry, rest.substr(0, slash)});
        rest.remove_prefix(slash);
    }
    return items::make(list);
}

HResult SHGetSpecialFolderLocation(WindowHandle, int folder, Pidl* list)
{
    if (!list) return com::E_INVALIDARG;
    *list = nullptr;
    using items::Kind;
    switch (folder) {
    case CSIDL_DESKTOP: *list = items::make({}); break;
    case CSIDL_DRIVES: *list = items::makeOne(Kind::Computer, {}); break;
    case CSIDL_NETWORK: *list = items::makeOne(Kind::Network, {}); break;
    case CSIDL_BITBUCKET: *list = items::makeOne(Kind::Trash, {}); break;
    case CSIDL_PERSONAL: *list = items::makeOne(Kind::Home, {}); break;
    case CSIDL_DESKTOPDIRECTORY: *list = absoluteListOfPath(desktopFolder()); break;
    case CSIDL_STARTMENU: *list = absoluteListOfPath(startMenuFolder()); break;
    case CSIDL_PROGRAMS: *list = absoluteListOfPath(programsFolder()); break;
    default: return com::E_INVALIDARG;
    }
    return *list ? com::S_OK : com::E_OUTOFMEMORY;
}

bool SHGetPathFromIDList(ConstPidl list, std::string* path)
{
    if (path) path->clear();
    auto at = resolve(list);
    if (!at || !path) return false;
    // The desktop's own list names the folder its file entries live in.
    if (at->place != Place::Path && at->place != Place::Desktop) return false;
    *path = at->path;
    return true;
}

}  // namespace quarda::platform
