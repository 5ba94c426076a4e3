#pragma once
// A popup menu the shell fills and a control shows: entries with numeric identifiers, the first
// one the default command. Shown with Qt when tracked; otherwise plain data that tests can read.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell/ShellTypes.h"

namespace quarda::platform {

struct MenuEntry {
    std::uint32_t id = 0;
    std::string text;  // '&' marks the access key
    bool isDefault = false;
    bool enabled = true;
    bool separator = false;
};

class PopupMenu {
public:
    // Inserts before position (at the end when beyond it).
    void insert(std::uint32_t position, MenuEntry entry);
    const std::vector<MenuEntry>& entries() const { return entries_; }

private:
    std::vector<MenuEntry> entries_;
};

inline constexpr std::uint32_t TPM_RIGHTBUTTON = 0x2;
inline constexpr std::uint32_t TPM_RETURNCMD = 0x100;
inline constexpr std::uint32_t kNoMenuItem = 0xFFFFFFFF;

PopupMenu* CreatePopupMenu();
bool DestroyMenu(PopupMenu* menu);
int GetMenuItemCount(const PopupMenu* menu);
// The identifier of the entry at position; kNoMenuItem for a separator or no entry.
std::uint32_t GetMenuItemID(const PopupMenu* menu, int position);
// Shows the menu at the screen point and answers the chosen identifier, 0 when none.
std::uint32_t TrackPopupMenu(const PopupMenu* menu, std::uint32_t flags, int x, int y, WindowHandle owner);

}  // namespace quarda::platform
