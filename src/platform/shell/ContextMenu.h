#pragma once
// The context menu of items in a folder. Its entries, in order: Open (the default command),
// Open With, Cut, Copy, Paste, Rename, Delete, Properties. The file commands go through the
// shell's file operations (confirmations, progress, errors and the Trash are theirs).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

// Command offsets, in menu order.
enum class ShellCommand : std::uint32_t { Open = 0, OpenWith, Cut, Copy, Paste, Rename, Delete, Properties };

com::ComPtr<IContextMenu> makeContextMenu(com::ComPtr<IShellFolder> folder, std::string folderList,
                                          std::vector<std::string> itemLists);

// What the menu asks a person: a new name, and which application opens a file. Qt dialogs by
// default; tests install their own answers.
struct ShellPrompts {
    std::function<std::optional<std::string>(WindowHandle, const std::string& current)> newName;
    std::function<std::optional<std::size_t>(WindowHandle, const std::vector<std::string>& names)> chooseApplication;
};

class ScopedShellPrompts {
public:
    explicit ScopedShellPrompts(ShellPrompts prompts);
    ~ScopedShellPrompts();
    ScopedShellPrompts(const ScopedShellPrompts&) = delete;
    ScopedShellPrompts& operator=(const ScopedShellPrompts&) = delete;

private:
    ShellPrompts previous_;
};

}  // namespace quarda::platform
