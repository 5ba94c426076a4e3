#include "platform/shell/ShellFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/ComObject.h"
#include "platform/shell/ContextMenu.h"
#include "platform/shell/DataObject.h"
#include "platform/shell/Enumerator.h"
#include "platform/shell/ItemFacts.h"
#include "platform/UiText.h"
#include "platform/shell/Volumes.h"

namespace quarda::platform {
namespace {

using items::Item;
using items::Kind;
using items::OwnedPidl;

int kindRank(Kind kind)
{
    switch (kind) {
    case Kind::Home: return 0;
    case Kind::Computer: return 1;
    case Kind::Network: return 2;
    case Kind::Trash: return 3;
    case Kind::Volume: return 4;
    case Kind::Entry: return 5;
    }
    return 6;
}

HResult setWide(StrRet* out, std::string_view text)
{
    const std::u16string wide = toWide(text);
    auto* block = static_cast<char16_t*>(shellAllocator().Alloc((wide.size() + 1) * sizeof(char16_t)));
    if (!block) return com::E_OUTOFMEMORY;
    std::memcpy(block, wide.data(), wide.size() * sizeof(char16_t));
    block[wide.size()] = 0;
    out->uType = STRRET_WSTR;
    out->pOleStr = block;
    return com::S_OK;
}

HResult setShort(StrRet* out, std::string_view text)
{
    out->uType = STRRET_CSTR;
    const std::size_t n = std::min(text.size(), kMaxPath - 1);
    std::memcpy(out->cStr, text.data(), n);
    out->cStr[n] = 0;
    return com::S_OK;
}

bool validNewName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.size() <= 255 &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

int renameWithoutReplacing(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without the flag: a link makes the new name only when it is free.
    struct stat st {};
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

class ShellFolder final : public ComObject<IShellFolder, IID_IShellFolder> {
public:
    ShellFolder(std::string absolute, Resolved at) : absolute_(std::move(absolute)), at_(std::move(at)) {}

    ConstPidl absolute() const { return reinterpret_cast<ConstPidl>(absolute_.data()); }

    HResult ParseDisplayName(WindowHandle, void*, const char16_t* name, std::uint32_t* eaten, Pidl* pidl,
                             std::uint32_t* attributes) override
    {
        if (!name || !pidl) return com::E_INVALIDARG;
        *pidl = nullptr;
        const std::u16string_view wide(name);
        if (eaten) *eaten = static_cast<std::uint32_t>(wide.size());
        const std::string text = fromWide(wide);
        OwnedPidl relative(parseRelative(text));
        if (!relative) return HRESULT_FILE_NOT_FOUND;
        OwnedPidl full(items::join(absolute(), relative.get()));
        auto at = resolve(full.get());
        if (!at) return com::E_INVALIDARG;
        struct stat st {};
        if (at->place == Place::Path && lstat(at->path.c_str(), &st) != 0) return HRESULT_FILE_NOT_FOUND;
        if (attributes && *attributes) attributesOfAbsolute(full.get(), attributes);
        *pidl = relative.release();
        return com::S_OK;
    }

    HResult EnumObjects(WindowHandle, std::uint32_t flags, IEnumIDList** out) override
    {
        if (!out) return com::E_POINTER;
        *out = nullptr;
        std::vector<FixedItem> fixed;
        std::string folder;
        switch (at_.place) {
        case Place::Desktop: {
            for (Kind k : {Kind::Home, Kind::Computer, Kind::Network, Kind::Trash}) {
                const Item item{k, {}};
                fixed.push_back({k, {}, *itemAttributes(at_, item, 0)});
            }
            struct stat st {};
            if (at_.path != homeFolder() && stat(at_.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folder = at_.path;
            break;
        }
        case Place::Computer:
        case Place::Network:
            for (const auto& v : mountedVolumes()) {
                if (at_.place == Place::Network && !v.network) continue;
                fixed.push_back({Kind::Volume, v.mountPoint, *itemAttributes(at_, {Kind::Volume, v.mountPoint}, 0)});
            }
            break;
        case Place::Trash: {
            struct stat st {};
            if (stat(at_.path.c_str(), &st) == 0) folder = at_.path;  // no trash yet: empty
            break;
        }
        case Place::Path: folder = at_.path; break;
        }
        return makeEnumerator(std::move(fixed), folder, flags, out);
    }

    HResult BindToObject(ConstPidl pidl, void*, const Guid& iid, void** object) override
    {
        if (!object) return com::E_POINTER;
        *object = nullptr;
        if (iid != IID_IShellFolder && iid != com::IID_IUnknown) return com::E_NOINTERFACE;
        if (!pidl || items::listSize(pidl) <= 2) return com::E_INVALIDARG;
        OwnedPidl full(items::join(absolute(), pidl));
        return bindFolder(full.get(), reinterpret_cast<IShellFolder**>(object));
    }

    HResult BindToStorage(ConstPidl, void*, const Guid&, void** object) override
    {
        if (object) *object = nullptr;
        return com::E_NOTIMPL;
    }

    HResult CompareIDs(std::intptr_t, ConstPidl a, ConstPidl b) override
    {
        auto left = items::parse(a);
        auto right = items::parse(b);
        if (!left || !right) return com::E_INVALIDARG;
        const std::size_t n = std::min(left->size(), right->size());
        for (std::size_t i = 0; i < n; ++i) {
            const Item& x = (*left)[i];
            const Item& y = (*right)[i];
            if (kindRank(x.kind) != kindRank(y.kind))
                return compareResult(kindRank(x.kind) < kindRank(y.kind) ? -1 : 1);
            if (const int d = items::compareNames(x.name, y.name)) return compareResult(d);
        }
        if (left->size() != right->size()) return compareResult(left->size() < right->size() ? -1 : 1);
        return compareResult(0);
    }

    HResult CreateViewObject(WindowHandle, const Guid&, void** object) override
    {
        if (object) *object = nullptr;
        return com::E_NOTIMPL;
    }

    HResult GetAttributesOf(std::uint32_t count, const ConstPidl* list, std::uint32_t* attributes) override
    {
        if (!attributes || (count && !list)) return com::E_INVALIDARG;
        const std::uint32_t wanted = *attributes;
        std::uint32_t common = ~0u;
        if (count == 0) {  // the folder itself
            std::uint32_t own = wanted;
            if (com::failed(attributesOfAbsolute(absolute(), &own))) return com::E_FAIL;
            *attributes = own;
            return com::S_OK;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t one = wanted;
            const HResult hr = attributesOfChild(list[i], &one);
            if (com::failed(hr)) return hr;
            common &= one;
        }
        *attributes = common & wanted;
        return com::S_OK;
    }

    HResult GetUIObjectOf(WindowHandle owner, std::uint32_t count, const ConstPidl* list, const Guid& iid,
                          std::uint32_t*, void** object) override
    {
        if (!object) return com::E_POINTER;
        *object = nullptr;
        if (count == 0 || !list) return com::E_INVALIDARG;
        std::vector<std::string> relative;
        std::vector<std::string> paths;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!items::parse(list[i])) return com::E_INVALIDARG;
            relative.push_back(items::bytes(list[i]));
            OwnedPidl full(items::join(absolute(), list[i]));
            std::string path;
            if (SHGetPathFromIDList(full.get(), &path)) paths.push_back(path);
        }
        if (iid == IID_IDataObject) {
            if (paths.empty()) return com::E_FAIL;
            return handOut(makeFileDataObject(paths), object);
        }
        if (iid == IID_IContextMenu) {
            this->AddRef();
            auto self = com::ComPtr<IShellFolder>::adopt(this);
            return handOut(makeContextMenu(self, absolute_, relative), object);
        }
        return com::E_NOINTERFACE;
    }

    HResult GetDisplayNameOf(ConstPidl pidl, std::uint32_t flags, StrRet* name) override
    {
        if (!name || !pidl) return com::E_INVALIDARG;
        auto parsed = items::parse(pidl);
        if (!parsed) return com::E_INVALIDARG;
        const bool parsing = (flags & SHGDN_FORPARSING) && !(flags & SHGDN_INFOLDER);
        OwnedPidl full(items::join(absolute(), pidl));
        auto at = resolve(full.get());
        if (!at) return com::E_INVALIDARG;
        auto lastItem = items::last(full.get());
        if (!lastItem) return parsing ? setWide(name, at->path) : setShort(name, "Desktop");
        switch (lastItem->kind) {
        case Kind::Home: return parsing ? setWide(name, at->path) : setShort(name, "Home");
        case Kind::Computer: return setShort(name, parsing ? "computer:///" : "Computer");
        case Kind::Network: return setShort(name, parsing ? "network:///" : "Network");
        case Kind::Trash: return setShort(name, parsing ? "trash:///" : "Trash");
        case Kind::Volume: {
            if (parsing || (flags & SHGDN_FOREDITING)) return setWide(name, lastItem->name);
            auto v = volumeAt(lastItem->name);
            return setWide(name, volumeDisplayName(v ? *v
                                                     : Volume{.mountPoint = std::string(lastItem->name),
                                                              .source = {},
                                                              .fsType = {},
                                                              .label = {}}));
        }
        case Kind::Entry: break;
        }
        if (parsing) return setWide(name, at->path);
        if (parsed->empty()) return setWide(name, lastItem->name);  // the folder itself
        // The name is a C string inside the caller's own list.
        name->uType = STRRET_OFFSET;
        name->uOffset = static_cast<std::uint32_t>(reinterpret_cast<const char*>(parsed->back().name.data()) -
                                                   reinterpret_cast<const char*>(pidl->bytes));
        return com::S_OK;
    }

    HResult SetNameOf(WindowHandle owner, ConstPidl pidl, const char16_t* newName, std::uint32_t,
                      Pidl* renamed) override
    {
        if (renamed) *renamed = nullptr;
        if (!pidl || !newName) return com::E_INVALIDARG;
        auto parsed = items::parse(pidl);
        if (!parsed || parsed->size() != 1 || (*parsed)[0].kind != Kind::Entry) return com::E_INVALIDARG;
        const std::string oldName((*parsed)[0].name);
        const std::string name = fromWide(newName);
        auto place = placeOfChild(at_, (*parsed)[0]);
        if (!place) return com::E_INVALIDARG;
        int error = 0;
        if (!validNewName(name)) {
            error = EINVAL;
        } else if (name != oldName) {
            const std::string folder = place->path.substr(0, place->path.size() - oldName.size());
            error = renameWithoutReplacing(place->path, folder + name);
        }
        if (error) {
            if (owner) showMessage(MessageKind::Error, Buttons::Ok, renameRefusal(oldName, name, error));
            return error == EEXIST                     ? HRESULT_ALREADY_EXISTS
                   : error == EACCES || error == EPERM ? HRESULT_ACCESS_DENIED
                   : error == ENOENT                   ? HRESULT_FILE_NOT_FOUND
                                                       : com::E_FAIL;
        }
        if (renamed) {
            *renamed = items::makeOne(Kind::Entry, name);
            if (!*renamed) return com::E_OUTOFMEMORY;
        }
        return com::S_OK;
    }

private:
    Pidl parseRelative(const std::string& text) const
    {
        std::string path = text;
        if (at_.place == Place::Desktop && absolute_.size() == 2) {
            if (text == "computer:///") return items::makeOne(Kind::Computer, {});
            if (text == "network:///") return items::makeOne(Kind::Network, {});
            if (text == "trash:///") return items::makeOne(Kind::Trash, {});
            if (text.rfind("file://", 0) == 0) path = percentDecodedPath(text);
            if (path == "~" || path.rfind("~/", 0) == 0) path = homeFolder() + path.substr(1);
            if (!path.empty() && path.front() == '/') {
                OwnedPidl list(absoluteListOfPath(path));
                std::optional<Resolved> at;
                if (list) at = resolve(list.get());
                struct stat st {};
                if (!at || lstat(at->path.c_str(), &st) != 0) return nullptr;
                return list.release();
            }
        }
        if (path.empty() || path.front() == '/' ||
            (at_.place != Place::Path && at_.place != Place::Desktop && at_.place != Place::Trash))
            return nullptr;
        std::vector<Item> parts;
        std::size_t i = 0;
        while (i <= path.size()) {
            const std::size_t slash = std::min(path.find('/', i), path.size());
            const std::string_view part = std::string_view(path).substr(i, slash - i);
            if (!part.empty() && part != ".") {
                if (part == "..") return nullptr;
                parts.push_back({Kind::Entry, part});
            }
            i = slash + 1;
        }
        if (parts.empty()) return nullptr;
        return items::make(parts);
    }

    HResult attributesOfChild(ConstPidl child, std::uint32_t* attributes) const
    {
        auto parsed = items::parse(child);
        if (!parsed || parsed->empty()) return com::E_INVALIDARG;
        if (parsed->size() == 1) {
            auto a = itemAttributes(at_, parsed->front(), *attributes);
            if (!a) return HRESULT_FILE_NOT_FOUND;
            *attributes = *a & *attributes;
            return com::S_OK;
        }
        OwnedPidl full(items::join(absolute(), child));
        return attributesOfAbsolute(full.get(), attributes);
    }

    std::string absolute_;
    Resolved at_;
};

}  // namespace

HResult bindFolder(ConstPidl absolute, IShellFolder** folder)
{
    if (!folder) return com::E_POINTER;
    *folder = nullptr;
    auto at = resolve(absolute);
    if (!at) return com::E_INVALIDARG;
    if (at->place == Place::Path) {
        struct stat st {};
        if (stat(at->path.c_str(), &st) != 0) return errno == ENOENT ? HRESULT_FILE_NOT_FOUND : HRESULT_ACCESS_DENIED;
        if (!S_ISDIR(st.st_mode)) return HRESULT_NOT_A_DIRECTORY;
    }
    auto* made = new ShellFolder(items::bytes(absolute), std::move(*at));
    made->AddRef();
    *folder = made;
    return com::S_OK;
}

HResult SHGetDesktopFolder(IShellFolder** folder)
{
    static const char kEmpty[2] = {0, 0};
    return bindFolder(reinterpret_cast<ConstPidl>(kEmpty), folder);
}

HResult attributesOfAbsolute(ConstPidl absolute, std::uint32_t* attributes)
{
    if (!attributes) return com::E_POINTER;
    auto parsed = items::parse(absolute);
    if (!parsed) return com::E_INVALIDARG;
    if (parsed->empty()) {  // the desktop itself
        *attributes &= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER | SFGAO_HASPROPSHEET;
        return com::S_OK;
    }
    Resolved parent{Place::Desktop, {}};
    for (std::size_t i = 0; i + 1 < parsed->size(); ++i) {
        auto next = placeOfChild(parent, (*parsed)[i]);
        if (!next) return com::E_INVALIDARG;
        parent = std::move(*next);
    }
    auto a = itemAttributes(parent, parsed->back(), *attributes);
    if (!a) return HRESULT_FILE_NOT_FOUND;
    *attributes &= *a;
    return com::S_OK;
}

std::string renameRefusal(const std::string& oldName, const std::string& newName, int error)
{
    std::string why;
    switch (error) {
    case EEXIST:
    case ENOTEMPTY: why = Ui::tr("There is already a file or folder with that name.").toStdString(); break;
    case EINVAL: why = Ui::tr("A name must not be empty, \".\", \"..\" or hold a \"/\".").toStdString(); break;
    case EACCES:
    case EPERM: why = Ui::tr("You do not have permission to rename it.").toStdString(); break;
    case ENOENT: why = Ui::tr("It no longer exists.").toStdString(); break;
    default: why = std::strerror(error); break;
    }
    return filled(Ui::tr("Cannot rename \"%1\" to \"%2\".\r\n\r\n%3"), {oldName, newName, why});
}

}  // namespace quarda::platform
