#pragma once
// The records and constants the shell namespace speaks in: item identifier lists, the display-name
// result, file information, the data-transfer records and the flag values the controls pass.
// Values are those the shell controls are written against, so their tables read the same here.
#include <cstddef>
#include <cstdint>

#include "platform/Com.h"

class QWidget;

namespace quarda::platform {

// A window handle: the owner of any window the shell shows (confirmations, errors). May be null.
using WindowHandle = QWidget*;

// An item identifier list is a raw byte run: items of [2-byte little-endian size counting
// itself][data], ended by a 2-byte zero. The empty list (just the terminator) is the desktop.
struct ItemIdList {
    std::uint8_t bytes[2];  // the first item's size word; the rest follows in the same block
};
using Pidl = ItemIdList*;
using ConstPidl = const ItemIdList*;

// GetAttributesOf bits.
inline constexpr std::uint32_t SFGAO_CANCOPY = 0x1;
inline constexpr std::uint32_t SFGAO_CANMOVE = 0x2;
inline constexpr std::uint32_t SFGAO_CANLINK = 0x4;
inline constexpr std::uint32_t SFGAO_CANRENAME = 0x10;
inline constexpr std::uint32_t SFGAO_CANDELETE = 0x20;
inline constexpr std::uint32_t SFGAO_HASPROPSHEET = 0x40;
inline constexpr std::uint32_t SFGAO_DROPTARGET = 0x100;
inline constexpr std::uint32_t SFGAO_LINK = 0x10000;
inline constexpr std::uint32_t SFGAO_SHARE = 0x20000;
inline constexpr std::uint32_t SFGAO_READONLY = 0x40000;
inline constexpr std::uint32_t SFGAO_HIDDEN = 0x80000;
inline constexpr std::uint32_t SFGAO_REMOVABLE = 0x02000000;
inline constexpr std::uint32_t SFGAO_FILESYSANCESTOR = 0x10000000;
inline constexpr std::uint32_t SFGAO_FOLDER = 0x20000000;
inline constexpr std::uint32_t SFGAO_FILESYSTEM = 0x40000000;
inline constexpr std::uint32_t SFGAO_HASSUBFOLDER = 0x80000000;

// EnumObjects flags.
inline constexpr std::uint32_t SHCONTF_FOLDERS = 0x20;
inline constexpr std::uint32_t SHCONTF_NONFOLDERS = 0x40;
inline constexpr std::uint32_t SHCONTF_INCLUDEHIDDEN = 0x80;

// GetDisplayNameOf flags.
inline constexpr std::uint32_t SHGDN_NORMAL = 0;
inline constexpr std::uint32_t SHGDN_INFOLDER = 0x1;
inline constexpr std::uint32_t SHGDN_FOREDITING = 0x1000;
inline constexpr std::uint32_t SHGDN_FORADDRESSBAR = 0x4000;
inline constexpr std::uint32_t SHGDN_FORPARSING = 0x8000;

// The display-name result in its three kinds.
inline constexpr std::uint32_t STRRET_WSTR = 0;
inline constexpr std::uint32_t STRRET_OFFSET = 1;
inline constexpr std::uint32_t STRRET_CSTR = 2;
inline constexpr std::size_t kMaxPath = 260;  // the buffers the shell records carry

struct StrRet {
    std::uint32_t uType = STRRET_CSTR;
    union {
        char16_t* pOleStr;  // STRRET_WSTR: zero-terminated, from the shell allocator
        std::uint32_t uOffset;  // STRRET_OFFSET: byte offset into the relative list
        char cStr[kMaxPath];  // STRRET_CSTR: zero-terminated
    };
    StrRet() : cStr{} {}
};

// Special folder locations.
inline constexpr int CSIDL_DESKTOP = 0;
inline constexpr int CSIDL_PROGRAMS = 2;
inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_BITBUCKET = 10;
inline constexpr int CSIDL_STARTMENU = 11;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_DRIVES = 17;
inline constexpr int CSIDL_NETWORK = 18;

// File information.
inline constexpr std::uint32_t SHGFI_LARGEICON = 0x0;
inline constexpr std::uint32_t SHGFI_SMALLICON = 0x1;
inline constexpr std::uint32_t SHGFI_OPENICON = 0x2;
inline constexpr std::uint32_t SHGFI_PIDL = 0x8;
inline constexpr std::uint32_t SHGFI_USEFILEATTRIBUTES = 0x10;
inline constexpr std::uint32_t SHGFI_ICON = 0x100;
inline constexpr std::uint32_t SHGFI_DISPLAYNAME = 0x200;
inline constexpr std::uint32_t SHGFI_TYPENAME = 0x400;
inline constexpr std::uint32_t SHGFI_ATTRIBUTES = 0x800;
inline constexpr std::uint32_t SHGFI_SYSICONINDEX = 0x4000;

struct ShFileInfo {
    int iIcon = 0;
    std::uint32_t dwAttributes = 0;
    char szDisplayName[kMaxPath] = {};
    char szTypeName[80] = {};
};

// Context menus.
inline constexpr std::uint32_t CMF_NORMAL = 0x0;
inline constexpr std::uint32_t CMF_DEFAULTONLY = 0x1;
inline constexpr std::uint32_t CMF_EXPLORE = 0x4;
inline constexpr int SW_SHOWNORMAL = 1;

struct CmInvokeCommandInfo {
    std::uint32_t cbSize = 36;
    std::uint32_t fMask = 0;
    WindowHandle hwnd = nullptr;
    // A command identifier (offset from the first identifier) when at most 0xFFFF, else a
    // pointer to a zero-terminated verb text, as the shell's own record carries it.
    std::uintptr_t lpVerb = 0;
    const char* lpParameters = nullptr;
    const char* lpDirectory = nullptr;
    int nShow = SW_SHOWNORMAL;
    std::uint32_t dwHotKey = 0;
    void* hIcon = nullptr;
};
constexpr bool isVerbIdentifier(std::uintptr_t verb) { return verb <= 0xFFFF; }

// Data transfer.
inline constexpr std::uint16_t CF_HDROP = 15;
inline constexpr std::uint32_t DVASPECT_CONTENT = 1;
inline constexpr std::uint32_t TYMED_HGLOBAL = 1;
inline constexpr std::uint32_t TYMED_NULL = 0;

struct FormatEtc {
    std::uint16_t cfFormat = 0;
    void* ptd = nullptr;
    std::uint32_t dwAspect = DVASPECT_CONTENT;
    std::int32_t lindex = -1;
    std::uint32_t tymed = TYMED_NULL;
};

// A drop handle: a global block holding a file-drop list (see DataObject.h for its layout).
using DropHandle = void*;

struct StgMedium {
    std::uint32_t tymed = TYMED_NULL;
    void* hGlobal = nullptr;
    com::IUnknown* pUnkForRelease = nullptr;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Drag and drop.
inline constexpr std::uint32_t DROPEFFECT_NONE = 0;
inline constexpr std::uint32_t DROPEFFECT_COPY = 1;
inline constexpr std::uint32_t DROPEFFECT_MOVE = 2;
inline constexpr std::uint32_t DROPEFFECT_LINK = 4;
inline constexpr std::uint32_t MK_LBUTTON = 0x1;
inline constexpr std::uint32_t MK_RBUTTON = 0x2;
inline constexpr std::uint32_t MK_SHIFT = 0x4;
inline constexpr std::uint32_t MK_CONTROL = 0x8;
inline constexpr std::uint32_t MK_MBUTTON = 0x10;
inline constexpr std::uint32_t MK_ALT = 0x20;

}  // namespace quarda::platform
