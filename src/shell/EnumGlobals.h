#pragma once
// The free functions the shell controls share: arithmetic on item identifier lists, access to
// shell folders, icons and type names, commands on items, and small text helpers. None keeps
// state; every list returned is a new block from the given allocator, owned by the caller.
#include <cstdint>
#include <string>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::shell {

using platform::ConstPidl;
using platform::IMalloc;
using platform::IShellFolder;
using platform::Pidl;
using platform::WindowHandle;

// List arithmetic.
int GetPidlSize(ConstPidl pidl);
void* AllocPidl(int size, IMalloc* allocator);
Pidl ConcatPidls(ConstPidl first, ConstPidl second, IMalloc* allocator);
Pidl TruncateToParent(Pidl pidl, IMalloc* allocator);
Pidl TakeFirstItem(ConstPidl& pidl, IMalloc* allocator);
bool PidlsEqual(ConstPidl a, ConstPidl b);
int ComparePidls(ConstPidl a, ConstPidl b);

// Shell folder access.
bool GetDisplayName(IShellFolder* folder, ConstPidl relativePidl, std::uint32_t flags, std::string& text);
bool ItemHasAttributes(IShellFolder* folder, ConstPidl relativePidl, std::uint32_t mask);
void BindAbsoluteFolder(ConstPidl absolutePidl, com::ComPtr<IShellFolder>& folder);
void BindSubFolder(ConstPidl relativePidl, IShellFolder* parentFolder, com::ComPtr<IShellFolder>& folder);

// Icons and type names.
int GetSysIconIndex(ConstPidl absolutePidl, std::uint32_t flags);
int GetNormalIconIndex(ConstPidl absolutePidl);
int GetOpenIconIndex(ConstPidl absolutePidl);
void GetIconIndices(ConstPidl absolutePidl, int& normal, int& open);
void GetTypeName(ConstPidl absolutePidl, std::string& text);

// Commands on items.
void InvokeDefaultCommand(WindowHandle ownerWindow, IShellFolder* folder, const ConstPidl* relativePidls, int count);
void InvokeVerb(WindowHandle ownerWindow, IShellFolder* folder, const ConstPidl* relativePidls, const std::string& verb,
                int count);

// Text operations. Paths use '/' where the shell used a backslash.
std::string AppendBackslash(const std::string& path);
std::string NextToken(const std::string& text, const std::string& separator, int& position);
bool MatchWildcard(const std::string& fileName, const std::string& mask);

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
bool PointInRect(const Rect& rect, const platform::Point& point);

}  // namespace quarda::shell
