#include "platform/shell/PopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QMenu>

namespace quarda::platform {

void PopupMenu::insert(std::uint32_t position, MenuEntry entry)
{
    const auto at = std::min<std::size_t>(position, entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

PopupMenu* CreatePopupMenu() { return new PopupMenu; }

bool DestroyMenu(PopupMenu* menu)
{
    if (!menu) return false;
    delete menu;
    return true;
}

int GetMenuItemCount(const PopupMenu* menu) { return menu ? static_cast<int>(menu->entries().size()) : -1; }

std::uint32_t GetMenuItemID(const PopupMenu* menu, int position)
{
    if (!menu || position < 0 || position >= GetMenuItemCount(menu)) return kNoMenuItem;
    const MenuEntry& e = menu->entries()[static_cast<std::size_t>(position)];
    return e.separator ? kNoMenuItem : e.id;
}

std::uint32_t TrackPopupMenu(const PopupMenu* menu, std::uint32_t, int x, int y, WindowHandle owner)
{
    if (!menu) return 0;
    QMenu shown(owner);
    shown.setObjectName(QStringLiteral("ShellContextMenu"));
    for (const MenuEntry& e : menu->entries()) {
        if (e.separator) {
            shown.addSeparator();
            continue;
        }
        // The shell's own commands are marked for translation; other entries (programs' names) show as they are.
        QAction* action = shown.addAction(QCoreApplication::translate("Ui", e.text.c_str()));
        action->setData(e.id);
        action->setEnabled(e.enabled);
        if (e.isDefault) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            shown.setDefaultAction(action);
        }
    }
    QAction* chosen = shown.exec(QPoint(x, y));
    return chosen ? chosen->data().toUInt() : 0;
}

}  // namespace quarda::platform
