#include "shell/EnumGlobals.h"

#include <cstring>

#include "platform/shell/FileInfo.h"
#include "platform/shell/PopupMenu.h"
#include "platform/shell/ShellFolder.h"

namespace quarda::shell {
namespace {

using namespace quarda::platform;

std::uint16_t sizeWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

com::ComPtr<IContextMenu> contextMenuOf(WindowHandle owner, IShellFolder* folder, const ConstPidl* pidls, int count)
{
    com::ComPtr<IContextMenu> menu;
    if (!folder || !pidls || count <= 0) return menu;
    if (com::failed(folder->GetUIObjectOf(owner, static_cast<std::uint32_t>(count), pidls, IID_IContextMenu, nullptr,
                                          menu.put())))
        menu.reset();
    return menu;
}

void invoke(WindowHandle owner, IContextMenu* menu, std::uintptr_t verb)
{
    CmInvokeCommandInfo info;  // size 36, no mask, no parameters, no directory, shown normally
    info.hwnd = owner;
    info.lpVerb = verb;
    info.nShow = SW_SHOWNORMAL;
    menu->InvokeCommand(&info);
}

}  // namespace

int GetPidlSize(ConstPidl pidl)
{
    if (!pidl) return 0;
    const auto* p = pidl->bytes;
    int total = 0;
    while (const std::uint16_t size = sizeWord(p + total)) total += size;
    return total + 2;
}

void* AllocPidl(int size, IMalloc* allocator)
{
    if (!allocator || size < 0) return nullptr;
    void* block = allocator->Alloc(static_cast<std::size_t>(size));
    if (block) std::memset(block, 0, static_cast<std::size_t>(size));
    return block;
}

Pidl ConcatPidls(ConstPidl first, ConstPidl second, IMalloc* allocator)
{
    if (!second) return nullptr;
    const int firstSize = first ? GetPidlSize(first) - 2 : 0;
    const int secondSize = GetPidlSize(second);
    auto* block = static_cast<std::uint8_t*>(AllocPidl(firstSize + secondSize, allocator));
    if (!block) return nullptr;
    if (firstSize > 0) std::memcpy(block, first->bytes, static_cast<std::size_t>(firstSize));
    std::memcpy(block + firstSize, second->bytes, static_cast<std::size_t>(secondSize));
    return reinterpret_cast<Pidl>(block);
}

Pidl TruncateToParent(Pidl pidl, IMalloc* allocator)
{
    if (!pidl || sizeWord(pidl->bytes) == 0) return nullptr;
    std::uint8_t* p = pidl->bytes;
    std::uint8_t* lastItem = p;
    while (const std::uint16_t size = sizeWord(p)) {
        lastItem = p;
        p += size;
    }
    lastItem[0] = lastItem[1] = 0;  // the caller's list now ends one item earlier
    return ConcatPidls(nullptr, pidl, allocator);
}

Pidl TakeFirstItem(ConstPidl& pidl, IMalloc* allocator)
{
    if (!pidl) return nullptr;
    const std::uint16_t size = sizeWord(pidl->bytes);
    if (size == 0) return nullptr;
    auto* block = static_cast<std::uint8_t*>(AllocPidl(size + 5, allocator));
    if (!block) return nullptr;
    std::memcpy(block, pidl->bytes, size);
    block[size] = block[size + 1] = 0;
    pidl = reinterpret_cast<ConstPidl>(pidl->bytes + size);
    return reinterpret_cast<Pidl>(block);
}

bool PidlsEqual(ConstPidl a, ConstPidl b)
{
    if (!a || !b) return a == b;
    const int size = GetPidlSize(a);
    if (size != GetPidlSize(b)) return false;
    // Same total size: equal bytes mean the same item sizes in the same order and equal data.
    return std::memcmp(a->bytes, b->bytes, static_cast<std::size_t>(size)) == 0;
}

int ComparePidls(ConstPidl a, ConstPidl b)
{
    if (!a || !b) return 0;
    IShellFolder* desktop = nullptr;
    if (com::failed(SHGetDesktopFolder(&desktop)) || !desktop) return 0;
    const HResult result = desktop->CompareIDs(0, a, b);
    desktop->Release();
    return result;
}

bool GetDisplayName(IShellFolder* folder, ConstPidl relativePidl, std::uint32_t flags, std::string& text)
{
    text.clear();
    if (!folder || !relativePidl) return false;
    StrRet name;
    if (com::failed(folder->GetDisplayNameOf(relativePidl, flags, &name))) return false;
    if (name.uType != STRRET_WSTR && name.uType != STRRET_OFFSET && name.uType != STRRET_CSTR) return false;
    text = strRetText(name, relativePidl);
    return true;
}

bool ItemHasAttributes(IShellFolder* folder, ConstPidl relativePidl, std::uint32_t mask)
{
    if (!folder || !relativePidl) return false;
    std::uint32_t attributes = mask;
    if (com::failed(folder->GetAttributesOf(1, &relativePidl, &attributes))) return false;
    return (attributes & mask) != 0;
}

void BindAbsoluteFolder(ConstPidl absolutePidl, com::ComPtr<IShellFolder>& folder)
{
    folder.reset();
    if (!absolutePidl) return;
    com::ComPtr<IShellFolder> desktop;
    if (com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put()))) || !desktop) return;
    com::ComPtr<IShellFolder> bound;
    if (com::succeeded(desktop->BindToObject(absolutePidl, nullptr, IID_IShellFolder, bound.put()))) folder = bound;
}

void BindSubFolder(ConstPidl relativePidl, IShellFolder* parentFolder, com::ComPtr<IShellFolder>& folder)
{
    folder.reset();
    if (!relativePidl || !parentFolder) return;
    com::ComPtr<IShellFolder> bound;
    if (com::succeeded(parentFolder->BindToObject(relativePidl, nullptr, IID_IShellFolder, bound.put())))
        folder = bound;
}

int GetSysIconIndex(ConstPidl absolutePidl, std::uint32_t flags)
{
    ShFileInfo info;
    SHGetFileInfo(reinterpret_cast<const char*>(absolutePidl), 0, &info, sizeof info, flags);
    return info.iIcon;
}

int GetNormalIconIndex(ConstPidl absolutePidl) { return GetSysIconIndex(absolutePidl, 0x4009); }

int GetOpenIconIndex(ConstPidl absolutePidl) { return GetSysIconIndex(absolutePidl, 0x400B); }

void GetIconIndices(ConstPidl absolutePidl, int& normal, int& open)
{
    normal = GetNormalIconIndex(absolutePidl);
    open = GetOpenIconIndex(absolutePidl);
}

void GetTypeName(ConstPidl absolutePidl, std::string& text)
{
    ShFileInfo info;
    SHGetFileInfo(reinterpret_cast<const char*>(absolutePidl), 0, &info, sizeof info, 0x408);
    text.assign(info.szTypeName, strnlen(info.szTypeName, sizeof info.szTypeName));
}

void InvokeDefaultCommand(WindowHandle ownerWindow, IShellFolder* folder, const ConstPidl* relativePidls, int count)
{
    auto menu = contextMenuOf(ownerWindow, folder, relativePidls, count);
    if (!menu) return;
    PopupMenu* popup = CreatePopupMenu();
    if (com::succeeded(menu->QueryContextMenu(popup, 0, 0, 0x7FFF, CMF_DEFAULTONLY))) {
        const std::uint32_t id = GetMenuItemID(popup, 0);
        if (id != kNoMenuItem) invoke(ownerWindow, menu.get(), id);
    }
    DestroyMenu(popup);
}

void InvokeVerb(WindowHandle ownerWindow, IShellFolder* folder, const ConstPidl* relativePidls, const std::string& verb,
                int count)
{
    auto menu = contextMenuOf(ownerWindow, folder, relativePidls, count);
    if (!menu) return;
    PopupMenu* popup = CreatePopupMenu();
    if (com::succeeded(menu->QueryContextMenu(popup, 0, 0, 0x7FFF, CMF_EXPLORE)))
        invoke(ownerWindow, menu.get(), reinterpret_cast<std::uintptr_t>(verb.c_str()));
    DestroyMenu(popup);
}

std::string AppendBackslash(const std::string& path)
{
    if (path.empty()) return "/";
    return path.back() == '/' ? path : path + '/';
}

std::string NextToken(const std::string& text, const std::string& separator, int& position)
{
    std::string token;
    if (position <= 0 || position > static_cast<int>(text.size())) return token;
    const std::string rest = text.substr(static_cast<std::size_t>(position - 1));
    const std::size_t found = separator.empty() ? std::string::npos : rest.find(separator);
    if (found == std::string::npos) {
        token = rest;
        position = -1;
    } else {
        token = rest.substr(0, found);
        // Advances by the 1-based index of the separator: past it for a one-character one.
        position += static_cast<int>(found) + 1;
    }
    return token;
}

bool MatchWildcard(const std::string& fileName, const std::string& mask)
{
    auto fold = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    const std::string name = fold(fileName);
    const std::string m = fold(mask);
    const std::size_t mlen = m.size();
    const std::size_t n = name.size();
    if (mlen == 0 || n == 0) return false;
    std::size_t i = 0, j = 0;
    for (;;) {
        if (m[i] == '*') {
            if (i == mlen - 1) return true;
            ++i;
            char c = m[i];
            std::size_t k = 0;
            while (c == '*' || c == '?') {
                if (i == mlen - 1) return true;
                ++i;
                ++k;
                c = m[i];
            }
            while (j < n && name[j] != c) ++j;
            if (j >= n) return false;
            if (k > 0) j += k - 1;
            if (j < n) continue;
            return false;
        }
        if (m[i] != name[j] && m[i] != '?') return false;
        ++i;
        ++j;
        if (j == n && i < mlen) {
            for (std::size_t r = i; r < mlen; ++r)
                if (m[r] != '*') return false;
            return true;
        }
        if (i < mlen) continue;
        if (j >= n) return true;
        return mlen >= 2 && m[mlen - 2] == '*' && name[n - 1] == m[mlen - 1];
    }
}

bool PointInRect(const Rect& rect, const platform::Point& point)
{
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

}  // namespace quarda::shell
