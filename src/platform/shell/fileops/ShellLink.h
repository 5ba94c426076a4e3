#pragma once
// The shell-link object: a shortcut to a file or folder that can be saved to and loaded from a
// shortcut file (a Desktop Entry of Type=Link, see DesktopEntry.h). Offered through the same
// object model as the engines, created in-process by class identifier.
#include <cstdint>
#include <string>

#include "platform/Com.h"

namespace quarda::platform {

inline constexpr com::Guid CLSID_ShellLink = com::guid("{00021401-0000-0000-C000-000000000046}");
inline constexpr com::Guid IID_IShellLinkA = com::guid("{000214EE-0000-0000-C000-000000000046}");
inline constexpr com::Guid IID_IPersistFile = com::guid("{0000010B-0000-0000-C000-000000000046}");

inline constexpr com::HResult E_ACCESSDENIED = static_cast<com::HResult>(0x80070005u);
inline constexpr com::HResult E_PATHNOTFOUND = static_cast<com::HResult>(0x80070003u);

// Texts are single-byte (UTF-8 here).
struct IShellLinkA : com::IUnknown {
    virtual com::HResult SetPath(const char* path) = 0;
    virtual com::HResult GetPath(std::string* path) = 0;
    virtual com::HResult SetDescription(const char* description) = 0;
    virtual com::HResult GetDescription(std::string* description) = 0;

protected:
    ~IShellLinkA() = default;
};

struct IPersistFile : com::IUnknown {
    virtual com::HResult GetClassID(com::Guid* clsid) = 0;
    virtual com::HResult IsDirty() = 0;  // S_OK when changed since the last save or load, else S_FALSE
    virtual com::HResult Load(const char16_t* fileName, std::uint32_t mode) = 0;
    virtual com::HResult Save(const char16_t* fileName, bool remember) = 0;
    virtual com::HResult SaveCompleted(const char16_t* fileName) = 0;
    virtual com::HResult GetCurFile(std::u16string* fileName) = 0;

protected:
    ~IPersistFile() = default;
};

// Makes an object of an in-process shell class; CLSID_ShellLink is the only one.
com::HResult createShellObject(const com::Guid& clsid, const com::Guid& iid, void** object);

}  // namespace quarda::platform
