#pragma once
// What the namespace tree keeps for each node: the folder that enumerated the item, the item's
// lists (owned, from the shell allocator) and three flags.
#include "platform/shell/ItemData.h"
#include "platform/shell/ShellInterfaces.h"

namespace quarda::shell {

struct TNodeData {
    TNodeData() = default;
    TNodeData(const TNodeData&) = delete;
    TNodeData& operator=(const TNodeData&) = delete;

    com::ComPtr<platform::IShellFolder> ParentFolder;  // for the root: the desktop
    platform::items::OwnedPidl AbsolutePidl;  // none for a desktop-rooted tree's root
    platform::items::OwnedPidl RelativePidl;  // relative to ParentFolder
    bool Marked = false;  // seen in the latest enumeration of the parent
    bool HasChildren = false;  // the has-children flag last given to the node
    bool Enumerated = false;  // the children were enumerated successfully
};

}  // namespace quarda::shell
