// What the namespace tree does for the person using it: the mouse buttons, the keys, the
// shell's context menu, renaming in place, dragging a node out and dropping files onto a node.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/DragDrop.h"
#include "platform/shell/Locations.h"
#include "platform/shell/PopupMenu.h"
#include "shell/BusyControl.h"
#include "shell/DropSource.h"
#include "shell/DropTarget.h"
#include "shell/EnumGlobals.h"
#include "shell/FileCommands.h"
#include "shell/NameSpaceTree.h"
#include "shell/OleGlobals.h"
#include "shell/ShortcutName.h"

namespace quarda::shell {

using namespace quarda::platform;
using items::OwnedPidl;
using TTreeNode = TNameSpaceEnumerator::TTreeNode;

namespace {

Rect rectOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

Point pointOf(const QPoint& p) { return {p.x(), p.y()}; }

}  // namespace

TTreeNode* TNameSpaceEnumerator::nodeAt(const QPoint& viewportPoint) const
{
    return model_->nodeOf(indexAt(viewportPoint));
}

// The node's text as drawn, not the whole width of its row.
QRect TNameSpaceEnumerator::textRect(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.text = index.data().toString();
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.decorationSize = iconSize();
    const QRect area = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int width = std::min(area.width(), option.fontMetrics.horizontalAdvance(option.text) + 2 * margin);
    return {area.left(), area.top(), width, area.height()};
}

void TNameSpaceEnumerator::mousePressEvent(QMouseEvent* event)
{
    // The right button marks nothing; its release decides.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QTreeView::mousePressEvent(event);
}

void TNameSpaceEnumerator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) WMLButtonUp(event);
    else if (event->button() == Qt::RightButton) WMRButtonUp(event);
    else QTreeView::mouseReleaseEvent(event);
}

void TNameSpaceEnumerator::WMLButtonUp(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    TTreeNode* node = nodeAt(at);
    QTreeView::mouseReleaseEvent(event);
    if (!node) return;
    QRect hit = textRect(model_->indexOf(node));
    hit.setLeft(hit.left() - iconSize().width());  // the icon counts
    if (PointInRect(rectOf(hit), pointOf(at))) {
        Select(node);
        UpdateLinkedControls(node);
    }
}

void TNameSpaceEnumerator::WMRButtonUp(QMouseEvent* event)
{
    if (!shellContextMenu_) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    const QPersistentModelIndex remembered(currentIndex());
    const QPoint cursor = QCursor::pos();
    TTreeNode* node = nodeAt(event->position().toPoint());
    Select(node);
    if (node && node->data) {
        const TNodeData& d = *node->data;
        com::ComPtr<IContextMenu> menu;
        ConstPidl item = d.RelativePidl.get();
        if (item &&
            com::succeeded(d.ParentFolder->GetUIObjectOf(this, 1, &item, IID_IContextMenu, nullptr, menu.put()))) {
            PopupMenu* popup = CreatePopupMenu();
            menu->QueryContextMenu(popup, 0, 0, 0x7FFF, CMF_EXPLORE);
            if (const std::uint32_t command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x(),
                                                             cursor.y(), this)) {
                CmInvokeCommandInfo info;
                info.hwnd = this;
                info.lpVerb = command;
                info.nShow = SW_SHOWNORMAL;
                menu->InvokeCommand(&info);
            }
            DestroyMenu(popup);
        }
    }
    Select(model_->nodeOf(remembered));
}

// ---- keys -------------------------------------------------------------------------------------

TTreeNode* TNameSpaceEnumerator::previousInTreeOrder(TTreeNode* node) const
{
    if (!node || node->row == 0) {
        if (!node || !node->parent || node == RootNode()) return nullptr;
        return node->parent->data ? node->parent : nullptr;
    }
    TTreeNode* n = node->parent->children[static_cast<std::size_t>(node->row - 1)].get();
    while (!n->children.empty()) n = n->children.back().get();
    return n;
}

TTreeNode* TNameSpaceEnumerator::nextInTreeOrder(TTreeNode* node) const
{
    if (!node) return nullptr;
    if (!node->children.empty()) return node->children.front().get();
    for (TTreeNode* n = node; n && n->data; n = n->parent) {
        TTreeNode* parent = n->parent;
        if (parent && static_cast<std::size_t>(n->row + 1) < parent->children.size())
            return parent->children[static_cast<std::size_t>(n->row + 1)].get();
    }
    return nullptr;
}

void TNameSpaceEnumerator::keyPressEvent(QKeyEvent* event)
{
    if (!WMKeyDown(event)) QTreeView::keyPressEvent(event);
}

bool TNameSpaceEnumerator::WMKeyDown(QKeyEvent* event)
{
    TTreeNode* selected = Selected();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!selected) return false;
        TTreeNode* to = event->key() == Qt::Key_Up ? previousInTreeOrder(selected) : nextInTreeOrder(selected);
        if (!to) return false;
        Select(to);
        UpdateLinkedControls(to);
        return true;
    }
    case Qt::Key_Delete: {
        if (!selected) return false;
        TTreeNode* parent = selected == RootNode() ? nullptr : selected->parent;
        Select(parent);
        const TNodeData& d = *selected->data;
        if (d.AbsolutePidl && ItemHasAttributes(d.ParentFolder.get(), d.RelativePidl.get(), SFGAO_CANDELETE)) {
            // The shell asks, and the Trash takes it; the tree learns of it when it refreshes.
            ConstPidl item = d.RelativePidl.get();
            const com::ComPtr<IShellFolder> folder = d.ParentFolder;
            InvokeVerb(ownerWindow(), folder.get(), &item, "Delete", 1);
            UpdateLinkedControls(Selected());
        }
        return true;
    }
    case Qt::Key_F5: RefreshTree(); return false;
    default: return false;
    }
}

// ---- renaming in place ------------------------------------------------------------------------

bool TNameSpaceEnumerator::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!TreeEditing(model_->nodeOf(index))) return false;
    return QTreeView::edit(index, trigger, event);
}

bool TNameSpaceEnumerator::TreeEditing(TTreeNode* node)
{
    // The root is the place the tree shows, never a folder to rename from here.
    if (!allowRename_ || !node || node == RootNode() || !node->data || !node->data->AbsolutePidl) return false;
    return ItemHasAttributes(node->data->ParentFolder.get(), node->data->RelativePidl.get(), SFGAO_CANRENAME);
}

bool TNameSpaceEnumerator::TreeEdited(TTreeNode* node, const QString& text)
{
    if (!TreeEditing(node)) return false;
    TNodeData& d = *node->data;
    const std::u16string wide = text.toStdU16String();
    const BusyControl busy(*this);
    Pidl renamed = nullptr;
    const HResult hr = d.ParentFolder->SetNameOf(ownerWindow(), d.RelativePidl.get(), wide.c_str(), SHGDN_NORMAL,
                                                 &renamed);
    OwnedPidl newItem(renamed);
    const bool done = com::succeeded(hr) && newItem;
    if (done) {
        d.RelativePidl = OwnedPidl(ConcatPidls(nullptr, newItem.get(), &shellAllocator()));
        const OwnedPidl parentList(TruncateToParent(d.AbsolutePidl.get(), &shellAllocator()));
        d.AbsolutePidl = OwnedPidl(ConcatPidls(parentList.get(), newItem.get(), &shellAllocator()));
        // What lies below still names the old folder: read it again under its new name. The
        // watches follow, so the tree keeps refreshing by itself.
        if (d.Enumerated) RefreshNode(node);
        updateWatches();
    }
    return done;
}

// ---- dragging a node out ----------------------------------------------------------------------

void TNameSpaceEnumerator::startDrag(Qt::DropActions)
{
    // Where the drag began: the button went down there, the cursor has moved on since.
    const QPoint at = pressedAt_;
    TTreeNode* node = nodeAt(at);
    if (!node || !node->data) return;
    if (PointInRect(rectOf(textRect(model_->indexOf(node))), pointOf(at))) {
        Select(node);
        UpdateLinkedControls(node);
    }
    if (!allowOleDrag_) return;
    const TNodeData& d = *node->data;
    ConstPidl item = d.RelativePidl.get();
    com::ComPtr<IDataObject> dragged;
    if (!item ||
        com::failed(d.ParentFolder->GetUIObjectOf(ownerWindow(), 1, &item, IID_IDataObject, nullptr, dragged.put())))
        return;
    const auto source = owned<IDropSource>(new TzoDropSource);
    std::uint32_t effect = DROPEFFECT_NONE;
    DoDragDrop(dragged.get(), source.get(), DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
}

// ---- drops onto a node ------------------------------------------------------------------------

void TNameSpaceEnumerator::setDropHighlight(TTreeNode* node)
{
    TTreeNode* old = model_->nodeOf(dropHighlight_);
    if (old == node && dropHighlight_.isValid() == (node != nullptr)) return;
    if (old && dropHighlight_.isValid()) {
        old->dropHighlighted = false;
        model_->nodeChanged(old);
    }
    dropHighlight_ = node ? QPersistentModelIndex(model_->indexOf(node)) : QPersistentModelIndex();
    if (node) {
        node->dropHighlighted = true;
        model_->nodeChanged(node);
    }
}

TTreeNode* TNameSpaceEnumerator::dropNodeAt(Point screen, std::string* path)
{
    path->clear();
    TTreeNode* node = nodeAt(viewport()->mapFromGlobal(QPoint(screen.x, screen.y)));
    setDropHighlight(node);
    if (!node || !node->data || !SHGetPathFromIDList(node->data->AbsolutePidl.get(), path) || path->empty()) {
        dropTarget_->Effect = DROPEFFECT_NONE;
        return nullptr;
    }
    return node;
}

bool TNameSpaceEnumerator::offersFiles() const
{
    FormatEtc format;
    InitFormatEtc(format, CF_HDROP, TYMED_HGLOBAL);
    return dropTarget_->DataObject && dropTarget_->DataObject->QueryGetData(&format) == com::S_OK;
}

void TNameSpaceEnumerator::OleDragEnter(std::uint32_t, Point point)
{
    if (!allowOleDrop_) {
        dropTarget_->Effect = DROPEFFECT_NONE;
        return;
    }
    std::string path;
    dropNodeAt(point, &path);
}

void TNameSpaceEnumerator::OleDragOver(std::uint32_t, Point point)
{
    if (!allowOleDrop_) {
        dropTarget_->Effect = DROPEFFECT_NONE;
        return;
    }
    std::string path;
    // Files dropped into the folder they come from would go nowhere, and data that holds no
    // files gives nothing to drop.
    if (dropNodeAt(point, &path) && (AppendBackslash(path) == dropTarget_->SourceFolder || !offersFiles()))
        dropTarget_->Effect = DROPEFFECT_NONE;
}

void TNameSpaceEnumerator::OleDragLeave()
{
    if (allowOleDrop_) setDropHighlight(nullptr);
}

void TNameSpaceEnumerator::OleDrop(std::uint32_t, Point)
{
    TTreeNode* node = model_->nodeOf(dropHighlight_);
    if (dropTarget_->Effect == DROPEFFECT_NONE || !dropHighlight_.isValid() || !node) return;
    std::string folder;
    if (!SHGetPathFromIDList(node->data->AbsolutePidl.get(), &folder) || folder.empty()) return;
    folder = AppendBackslash(folder);
    std::vector<std::string> files;
    if (dropTarget_->GetFiles(files)) {
        switch (dropTarget_->Effect) {
        case DROPEFFECT_LINK:
            // Each under a free name: a drop never replaces a file already there.
            for (const auto& file : files) {
                std::string written;
                CreateShortcutUnderFreeName(folder, file, &written);
            }
            break;
        case DROPEFFECT_MOVE: ShellFileOperation(ownerWindow(), FO_MOVE, files, folder); break;
        default: ShellFileOperation(ownerWindow(), FO_COPY, files, folder); break;
        }
    }
    setDropHighlight(nullptr);
}

}  // namespace quarda::shell
