#pragma once
// The shell's object interfaces as the controls call them: the allocator, folders and their
// enumerators, context menus, data objects and the two drag-and-drop roles. Slot order follows
// the shell's own interfaces; every object is reference counted (platform/Com.h).
#include <cstdint>

#include "platform/Com.h"
#include "platform/shell/ShellTypes.h"

namespace quarda::platform {

using com::Guid;
using com::HResult;

// Result codes the namespace answers with beyond those of Com.h.
inline constexpr HResult HRESULT_FILE_NOT_FOUND = static_cast<HResult>(0x80070002u);
inline constexpr HResult HRESULT_PATH_NOT_FOUND = static_cast<HResult>(0x80070003u);
inline constexpr HResult HRESULT_ACCESS_DENIED = static_cast<HResult>(0x80070005u);
inline constexpr HResult HRESULT_ALREADY_EXISTS = static_cast<HResult>(0x800700B7u);
inline constexpr HResult HRESULT_NOT_A_DIRECTORY = static_cast<HResult>(0x8007010Bu);
inline constexpr HResult DV_E_FORMATETC = static_cast<HResult>(0x80040064u);
inline constexpr HResult DV_E_TYMED = static_cast<HResult>(0x80040069u);
inline constexpr HResult DRAGDROP_E_NOTREGISTERED = static_cast<HResult>(0x80040100u);
inline constexpr HResult DRAGDROP_E_ALREADYREGISTERED = static_cast<HResult>(0x80040101u);
inline constexpr HResult DRAGDROP_E_INVALIDHWND = static_cast<HResult>(0x80040102u);
inline constexpr HResult DRAGDROP_S_DROP = 0x00040100;
inline constexpr HResult DRAGDROP_S_CANCEL = 0x00040101;
inline constexpr HResult DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;

// The result of CompareIDs: the short comparison value carried in the low 16 bits.
constexpr HResult compareResult(int order)
{
    return static_cast<HResult>(static_cast<std::uint16_t>(static_cast<std::int16_t>(order)));
}
constexpr int compareOrder(HResult hr) { return static_cast<std::int16_t>(hr & 0xFFFF); }

struct IMalloc : com::IUnknown {
    virtual void* Alloc(std::size_t size) = 0;
    virtual void* Realloc(void* block, std::size_t size) = 0;
    virtual void Free(void* block) = 0;
    virtual std::size_t GetSize(void* block) = 0;
    virtual int DidAlloc(void* block) = 0;
    virtual void HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};

struct IEnumIDList : com::IUnknown {
    // Hands out up to count relative lists (each from the allocator, owned by the caller).
    // S_OK when count were given, S_FALSE when fewer (none at the end).
    virtual HResult Next(std::uint32_t count, Pidl* items, std::uint32_t* fetched) = 0;
    virtual HResult Skip(std::uint32_t count) = 0;
    virtual HResult Reset() = 0;
    virtual HResult Clone(IEnumIDList** copy) = 0;

protected:
    ~IEnumIDList() = default;
};

// What a folder's enumerator learned about an item while listing it, so a listing needs no
// second look at each file.
struct ItemDetails {
    std::uint32_t attributes = 0;  // SFGAO_* bits, all but SFGAO_HASSUBFOLDER
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;  // since 1970, UTC
    std::int32_t modifiedNanoseconds = 0;
    std::uint32_t mode = 0;  // of the item a link leads to, when it leads anywhere
};

// Offered by every enumerator of the namespace, found through QueryInterface.
struct IEnumIDListDetails : IEnumIDList {
    // The next item with its details; S_FALSE at the end.
    virtual HResult NextWithDetails(Pidl* item, ItemDetails* details) = 0;

protected:
    ~IEnumIDListDetails() = default;
};

struct IShellFolder : com::IUnknown {
    virtual HResult ParseDisplayName(WindowHandle owner, void* bindContext, const char16_t* name, std::uint32_t* eaten,
                                     Pidl* pidl, std::uint32_t* attributes) = 0;
    virtual HResult EnumObjects(WindowHandle owner, std::uint32_t flags, IEnumIDList** items) = 0;
    virtual HResult BindToObject(ConstPidl pidl, void* bindContext, const Guid& iid, void** object) = 0;
    virtual HResult BindToStorage(ConstPidl pidl, void* bindContext, const Guid& iid, void** object) = 0;
    virtual HResult CompareIDs(std::intptr_t column, ConstPidl a, ConstPidl b) = 0;
    virtual HResult CreateViewObject(WindowHandle owner, const Guid& iid, void** object) = 0;
    // In: the attributes asked for; out: those of them that every item has.
    virtual HResult GetAttributesOf(std::uint32_t count, const ConstPidl* items, std::uint32_t* attributes) = 0;
    virtual HResult GetUIObjectOf(WindowHandle owner, std::uint32_t count, const ConstPidl* items, const Guid& iid,
                                  std::uint32_t* reserved, void** object) = 0;
    virtual HResult GetDisplayNameOf(ConstPidl pidl, std::uint32_t flags, StrRet* name) = 0;
    virtual HResult SetNameOf(WindowHandle owner, ConstPidl pidl, const char16_t* name, std::uint32_t flags,
                              Pidl* renamed) = 0;

protected:
    ~IShellFolder() = default;
};

class PopupMenu;

struct IContextMenu : com::IUnknown {
    // Adds the commands at position index with identifiers from first to last; answers the
    // number of identifiers used (the largest offset + 1) as the code of a success result.
    virtual HResult QueryContextMenu(PopupMenu* menu, std::uint32_t index, std::uint32_t first, std::uint32_t last,
                                     std::uint32_t flags) = 0;
    virtual HResult InvokeCommand(const CmInvokeCommandInfo* info) = 0;
    virtual HResult GetCommandString(std::uintptr_t command, std::uint32_t type, std::uint32_t* reserved, char* name,
                                     std::uint32_t size) = 0;

protected:
    ~IContextMenu() = default;
};

struct IDataObject : com::IUnknown {
    virtual HResult GetData(const FormatEtc* format, StgMedium* medium) = 0;
    virtual HResult GetDataHere(const FormatEtc* format, StgMedium* medium) = 0;
    virtual HResult QueryGetData(const FormatEtc* format) = 0;
    virtual HResult GetCanonicalFormatEtc(const FormatEtc* in, FormatEtc* out) = 0;
    virtual HResult SetData(const FormatEtc* format, StgMedium* medium, bool release) = 0;
    virtual HResult EnumFormatEtc(std::uint32_t direction, void** formats) = 0;
    virtual HResult DAdvise(FormatEtc* format, std::uint32_t flags, void* sink, std::uint32_t* connection) = 0;
    virtual HResult DUnadvise(std::uint32_t connection) = 0;
    virtual HResult EnumDAdvise(void** advises) = 0;

protected:
    ~IDataObject() = default;
};

struct IDropTarget : com::IUnknown {
    virtual HResult DragEnter(IDataObject* data, std::uint32_t keyState, Point point, std::uint32_t* effect) = 0;
    virtual HResult DragOver(std::uint32_t keyState, Point point, std::uint32_t* effect) = 0;
    virtual HResult DragLeave() = 0;
    virtual HResult Drop(IDataObject* data, std::uint32_t keyState, Point point, std::uint32_t* effect) = 0;

protected:
    ~IDropTarget() = default;
};

struct IDropSource : com::IUnknown {
    virtual HResult QueryContinueDrag(bool escapePressed, std::uint32_t keyState) = 0;
    virtual HResult GiveFeedback(std::uint32_t effect) = 0;

protected:
    ~IDropSource() = default;
};

// Interface identifiers: the shell's values where the controls name them.
inline constexpr Guid IID_IMalloc = com::guid("{00000002-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IEnumIDList = com::guid("{000214F2-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IEnumIDListDetails = com::guid("{6B3C7D9E-2F41-4B8A-9C55-0D7E3A1F8B24}");
inline constexpr Guid IID_IShellFolder = com::guid("{000214E6-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IContextMenu = com::guid("{000214E4-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDataObject = com::guid("{0000010E-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDropTarget = com::guid("{00000122-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDropSource = com::guid("{00000121-0000-0000-C000-000000000046}");

}  // namespace quarda::platform
