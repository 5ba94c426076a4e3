// What the folder list does on the user's input: keys, double-click, the shell's context menu,
// renaming in place and dragging items out.
#include <algorithm>

#include <QPersistentModelIndex>

#include "platform/WideText.h"
#include "platform/shell/DragDrop.h"
#include "platform/shell/PopupMenu.h"
#include "shell/BusyControl.h"
#include "shell/DropSource.h"
#include "shell/EnumGlobals.h"
#include "shell/FolderList.h"
#include "shell/FolderViews.h"

namespace quarda::shell {

using namespace platform;
using items::OwnedPidl;

namespace {

// The first command identifier of the context menu. The platform's menus answer 0 for "no
// choice", so the first command must not be 0, or the default command could never be chosen.
constexpr std::uint32_t kFirstCommand = 1;

}  // namespace

bool TFolderEnumerator::KeyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace: upOneFolder(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const auto pidls = selectedPidls();
        if (!pidls.empty())
            InvokeDefaultCommand(ownerWindow(), folder_.get(), pidls.data(), static_cast<int>(pidls.size()));
        return true;
    }
    case Qt::Key_Delete: {
        const auto pidls = selectedPidls();
        if (!pidls.empty())
            InvokeVerb(ownerWindow(), folder_.get(), pidls.data(), "Delete", static_cast<int>(pidls.size()));
        return true;
    }
    case Qt::Key_A:
        if (modifiers & Qt::ControlModifier) {
            std::vector<int> all(static_cast<std::size_t>(Count()));
            for (int i = 0; i < Count(); ++i) all[static_cast<std::size_t>(i)] = i;
            if (!multiSelect_) all.resize(std::min<std::size_t>(all.size(), 1));
            SetSelectedRows(all);
        }
        return true;
    case Qt::Key_F5: RefreshList(); return true;
    default: return false;
    }
}

void TFolderEnumerator::ListDblClick(const QPoint& viewportPoint)
{
    bool execute = true;
    if (OnDoubleClick) OnDoubleClick(this, execute);
    if (!execute) return;
    const int row = ItemAt(viewportPoint);
    if (row < 0) return;
    // The first click of a double-click selects the item it lands on.
    const auto rows = SelectedRows();
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) SetSelectedRows({row});
    const FolderItem& item = model_->Item(row);
    if (ItemHasAttributes(folder_.get(), item.Data.RelativePidl.get(), SFGAO_FOLDER)) {
        com::ComPtr<IShellFolder> child;
        BindSubFolder(item.Data.RelativePidl.get(), folder_.get(), child);
        if (!child) return;
        bindFolder(child, OwnedPidl(ConcatPidls(nullptr, item.Data.AbsolutePidl.get(), allocator())));
        EnumerateFolder(folderPidl_.get());
        tellTreeNavigateTo();
        tellComboShowPidl();
        return;
    }
    const auto pidls = selectedPidls();
    InvokeDefaultCommand(ownerWindow(), folder_.get(), pidls.data(), static_cast<int>(pidls.size()));
}

void TFolderEnumerator::ListContextMenu(const QPoint& viewportPoint, const QPoint& screenPoint)
{
    const auto before = SelectedRows();
    // Kept by the model through a sort; lost (and nothing reselected) when the list is refilled.
    const QPersistentModelIndex remembered = before.empty() ? QPersistentModelIndex()
                                                            : QPersistentModelIndex(model_->index(before.front(), 0));
    const int row = ItemAt(viewportPoint);
    SetSelectedRows(row >= 0 ? std::vector<int>{row} : std::vector<int>{});
    const auto pidls = selectedPidls();
    if (!pidls.empty()) {
        com::ComPtr<IContextMenu> menu;
        if (com::succeeded(folder_->GetUIObjectOf(this, static_cast<std::uint32_t>(pidls.size()), pidls.data(),
                                                  IID_IContextMenu, nullptr, reinterpret_cast<void**>(menu.put()))) &&
            menu) {
            platform::PopupMenu* popup = CreatePopupMenu();
            menu->QueryContextMenu(popup, 0, kFirstCommand, 0x7FFF, CMF_EXPLORE);
            const std::uint32_t chosen = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x(),
                                                        screenPoint.y(), this);
            if (chosen >= kFirstCommand) {
                CmInvokeCommandInfo info;
                info.hwnd = this;
                info.lpVerb = chosen - kFirstCommand;
                menu->InvokeCommand(&info);
            }
            DestroyMenu(popup);
        }
    }
    if (before.empty()) SetSelectedRows({});
    else if (remembered.isValid()) SetSelectedRows({remembered.row()});
}

bool TFolderEnumerator::ListEditing(int row) const
{
    // The attributes asked when the item was added: the views ask this for every row they draw.
    return allowRename_ && row >= 0 && row < Count() && (model_->Item(row).Data.Attributes & SFGAO_CANRENAME);
}

bool TFolderEnumerator::ListEdited(int row, QString& newText)
{
    if (row < 0 || row >= Count()) return false;
    FolderItem& item = model_->Item(row);
    const QString old = item.Caption;
    // An unchanged caption renames nothing (a name shown with stand-ins for bytes that are not
    // UTF-8 would otherwise be renamed to the stand-ins).
    if (newText == old) return false;
    // The shell's refusal is a message box with a loop of its own: no refill may run under it.
    // Whatever ends the rename, the change it held back is shown after.
    struct Renaming {
        TFolderEnumerator& list;
        explicit Renaming(TFolderEnumerator& l) : list(l) { list.renaming_ = true; }
        ~Renaming()
        {
            list.renaming_ = false;
            list.showDeferredChange();
        }
    } renaming(*this);
    bool done = false;
    {
        const BusyControl busy(*this);
        const std::u16string wide = toWide(newText.toStdString());
        Pidl renamedList = nullptr;
        const HResult hr = folder_->SetNameOf(ownerWindow(), item.Data.RelativePidl.get(), wide.c_str(), SHGDN_NORMAL,
                                              &renamedList);
        OwnedPidl renamed(renamedList);
        if (com::succeeded(hr) && renamed) {
            const OwnedPidl parent(TruncateToParent(item.Data.AbsolutePidl.get(), allocator()));
            item.Data.AbsolutePidl = OwnedPidl(ConcatPidls(parent.get(), renamed.get(), allocator()));
            item.Data.RelativePidl = std::move(renamed);
            item.Caption = newText;
            done = true;
        } else {
            newText = old;
        }
    }
    model_->ItemChanged(row);
    return done;
}

void TFolderEnumerator::ListBeginDrag()
{
    dragging_ = true;
    const auto pidls = selectedPidls();
    if (allowOLEDrag_ && !pidls.empty()) {
        com::ComPtr<IDataObject> dragged;
        if (com::succeeded(folder_->GetUIObjectOf(ownerWindow(), static_cast<std::uint32_t>(pidls.size()), pidls.data(),
                                                  IID_IDataObject, nullptr, reinterpret_cast<void**>(dragged.put()))) &&
            dragged) {
            std::uint32_t effect = DROPEFFECT_NONE;
            DoDragDrop(dragged.get(), new TzoDropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
        }
    }
    dragging_ = false;
    // The changes that came in meanwhile are shown once.
    if (changedWhileDragging_) {
        changedWhileDragging_ = false;
        changeNotified();
    }
}

}  // namespace quarda::shell
