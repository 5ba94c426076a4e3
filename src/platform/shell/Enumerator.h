#pragma once
// Enumerators of the namespace's folders: a fixed list of virtual items followed, where the
// place has a real folder, by that folder's entries read as the listing goes (readdir with one
// fstatat per entry when details are wanted, nothing more).
#include <string>
#include <vector>

#include "platform/shell/ItemData.h"
#include "platform/shell/ShellInterfaces.h"

namespace quarda::platform {

struct FixedItem {
    items::Kind kind;
    std::string name;
    std::uint32_t attributes;
};

// folder may be empty (no real entries); a folder that cannot be opened fails with its reason.
HResult makeEnumerator(std::vector<FixedItem> fixed, const std::string& folder, std::uint32_t flags, IEnumIDList** out);

}  // namespace quarda::platform
