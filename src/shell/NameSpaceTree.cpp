#include "shell/NameSpaceTree.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include <QHash>
#include <QItemSelectionModel>

#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/DragDrop.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/Locations.h"
#include "platform/shell/ShellFolder.h"
#include "shell/BusyControl.h"
#include "shell/ChangeNotifyThread.h"
#include "shell/DropTarget.h"
#include "shell/EnumGlobals.h"
#include "shell/FocusFrame.h"

namespace quarda::shell {

using namespace quarda::platform;
using items::OwnedPidl;
using TTreeNode = TNameSpaceEnumerator::TTreeNode;

namespace {

constexpr std::uint32_t kWatchFilter = 0x1F;

IMalloc* allocator() { return &shellAllocator(); }

QString textOf(const std::string& name) { return QString::fromStdU16String(toWide(name)); }

com::ComPtr<IShellFolder> desktopFolderObject()
{
    com::ComPtr<IShellFolder> desktop;
    if (com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put())))) desktop.reset();
    return desktop;
}

// The bound folder of a node's own item.
com::ComPtr<IShellFolder> folderOf(const TNodeData& d)
{
    if (!d.AbsolutePidl) return d.ParentFolder;
    com::ComPtr<IShellFolder> folder;
    BindSubFolder(d.RelativePidl.get(), d.ParentFolder.get(), folder);
    return folder;
}

}  // namespace

TNameSpaceEnumerator::TNameSpaceEnumerator(QWidget* owner) : QTreeView(owner), model_(new NameSpaceTreeModel(this))
{
    setObjectName(QStringLiteral("TNameSpaceEnumerator"));
    setHeaderHidden(true);
    setUniformRowHeights(true);  // a view that measured every row would look at every folder
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked);  // no key starts a rename
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);  // the shell's menu comes on the button's release

    // The process-wide list of small icons, shared and never destroyed here.
    ShFileInfo info;
    const auto handle = SHGetFileInfo("", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    if (auto* list = SystemImageList::fromHandle(handle)) setIconSize(QSize(list->iconSize(), list->iconSize()));

    model_->lookUp = [this](TTreeNode* node) { lookUp(node); };
    model_->rename = [this](TTreeNode* node, const QString& text) { return TreeEdited(node, text); };
    setModel(model_);
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { TreeExpanding(model_->nodeOf(index)); });

    BuildRoot();

    watcher_ = std::make_unique<TChangeNotifyThread>(watched_, this, kChangeMessage, kWatchFilter);

    dropTarget_ = new TzoDropTarget;
    {
        const auto hold = owned<com::IUnknown>(static_cast<com::IUnknown*>(dropTarget_));
        CoLockObjectExternal(hold.get(), true, false);
        RegisterDragDrop(viewport(), dropTarget_);
    }
    dropTarget_->OwnerWindow = this;
    dropTarget_->OnDragEnter = [this](TzoDropTarget*, std::uint32_t keys, Point p, std::uint32_t&) {
        OleDragEnter(keys, p);
    };
    dropTarget_->OnDragOver = [this](TzoDropTarget*, std::uint32_t keys, Point p, std::uint32_t&) {
        OleDragOver(keys, p);
    };
    dropTarget_->OnDragLeave = [this](TzoDropTarget*) { OleDragLeave(); };
    dropTarget_->OnDrop = [this](TzoDropTarget*, std::uint32_t keys, Point p, std::uint32_t&) { OleDrop(keys, p); };
}

TNameSpaceEnumerator::~TNameSpaceEnumerator()
{
    RevokeDragDrop(viewport());
    CoLockObjectExternal(static_cast<com::IUnknown*>(dropTarget_), false, true);
    dropTarget_ = nullptr;
    watcher_.reset();  // asks the worker to end and forgets it
    unlinkAll();
}

// ---- properties -------------------------------------------------------------------------------

void TNameSpaceEnumerator::SetShowVirtualFolders(bool value)
{
    showVirtualFolders_ = value;
    RefreshTree();
}

void TNameSpaceEnumerator::SetRootedAt(TRootedAt value)
{
    rootedAt_ = value;
    BuildRoot();
}

void TNameSpaceEnumerator::SetRootFolder(const std::string& value)
{
    rootFolder_ = value;
    BuildRoot();
}

void TNameSpaceEnumerator::SetExpandAll(bool value)
{
    expandAll_ = value;
    if (value && rootedAt_ != raDesktop && rootedAt_ != raNetworkNeighbourhood) ExpandAllBelow(RootNode());
}

// ---- nodes ------------------------------------------------------------------------------------

TTreeNode* TNameSpaceEnumerator::Selected() const { return model_->nodeOf(currentIndex()); }

void TNameSpaceEnumerator::Select(TTreeNode* node)
{
    if (!node) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    // A node inside a collapsed branch is shown first, as the native tree does.
    for (TTreeNode* up = node->parent; up && up->data; up = up->parent)
        if (!isExpanded(model_->indexOf(up))) expand(model_->indexOf(up));
    selectionModel()->setCurrentIndex(model_->indexOf(node), QItemSelectionModel::ClearAndSelect);
}

void TNameSpaceEnumerator::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (OnSelectionChange) OnSelectionChange(this);
}

void TNameSpaceEnumerator::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    drawFocusFrame(*painter, *this, index, visualRect(index));
}

QWidget* TNameSpaceEnumerator::ownerWindow() const
{
    return parentWidget() ? parentWidget() : const_cast<TNameSpaceEnumerator*>(this);
}

void TNameSpaceEnumerator::lookUp(TTreeNode* node)
{
    TNodeData* d = node->data.get();
    if (!d || !d->AbsolutePidl) return;
    std::uint32_t attributes = SFGAO_HASSUBFOLDER | SFGAO_SHARE | SFGAO_LINK;
    ConstPidl item = d->RelativePidl.get();
    if (com::failed(d->ParentFolder->GetAttributesOf(1, &item, &attributes))) attributes = 0;
    node->hasChildren = (attributes & SFGAO_HASSUBFOLDER) != 0;
    d->HasChildren = node->hasChildren;
    node->image = GetNormalIconIndex(d->AbsolutePidl.get());
    node->selectedImage = GetOpenIconIndex(d->AbsolutePidl.get());
    node->overlay = (attributes & SFGAO_LINK) ? 1 : (attributes & SFGAO_SHARE) ? 0 : -1;
}

void TNameSpaceEnumerator::BuildRoot()
{
    const auto desktop = desktopFolderObject();
    if (!desktop) return;
    Pidl list = nullptr;
    static constexpr int kFolders[] = {CSIDL_DESKTOP, CSIDL_DRIVES, CSIDL_NETWORK, CSIDL_STARTMENU, CSIDL_PROGRAMS};
    if (rootedAt_ == raFileSystem) {
        const std::u16string wide = toWide(rootFolder_);
        if (com::failed(desktop->ParseDisplayName(this, nullptr, wide.c_str(), nullptr, &list, nullptr))) {
            list = nullptr;
            rootedAt_ = raMyComputer;
        }
    }
    if (!list) SHGetSpecialFolderLocation(this, kFolders[rootedAt_ == raFileSystem ? raMyComputer : rootedAt_], &list);
    OwnedPidl root(list);
    if (!root) return;

    setDropHighlight(nullptr);
    model_->clear();
    ShFileInfo info;
    SHGetFileInfo(reinterpret_cast<const char*>(root.get()), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME);
    auto nodeData = std::make_unique<TNodeData>();
    nodeData->ParentFolder = desktop;
    if (rootedAt_ != raDesktop) nodeData->AbsolutePidl = OwnedPidl(ConcatPidls(nullptr, root.get(), allocator()));
    nodeData->RelativePidl = OwnedPidl(ConcatPidls(nullptr, root.get(), allocator()));
    nodeData->HasChildren = true;
    auto node = NameSpaceTreeModel::makeNode(textOf(info.szDisplayName), std::move(nodeData));
    node->image = GetNormalIconIndex(root.get());
    node->selectedImage = GetOpenIconIndex(root.get());
    node->hasChildren = true;
    node->looked = true;
    Select(model_->addTopLevel(std::move(node)));
    updateWatches();
}

void TNameSpaceEnumerator::TreeExpanding(TTreeNode* node)
{
    if (!node || !node->data) return;
    TNodeData& d = *node->data;
    if (d.Enumerated || !d.RelativePidl) return;
    if (rootedAt_ != raDesktop || d.AbsolutePidl) {
        com::ComPtr<IShellFolder> own;
        BindSubFolder(d.RelativePidl.get(), d.ParentFolder.get(), own);
        if (own) EnumerateChildren(node, own.get());
    } else {
        EnumerateChildren(node, d.ParentFolder.get());
    }
}

void TNameSpaceEnumerator::ExpandNode(TTreeNode* node)
{
    if (!node) return;
    TreeExpanding(node);  // before the view expands it, so it opens on its children
    expand(model_->indexOf(node));
}

void TNameSpaceEnumerator::EnumerateChildren(TTreeNode* node, IShellFolder* folder)
{
    TNodeData& d = *node->data;
    const BusyControl busy(*this, BusyControl::HoldPainting);
    for (auto& child : node->children) child->data->Marked = false;
    node->stamps.clear();
    for (const auto& path : watchPathsOf(node)) node->stamps.push_back(FolderStamp::of(path));

    const bool desktopRoot = node == RootNode() && rootedAt_ == raDesktop;
    const bool fileSystem = !desktopRoot &&
                            ItemHasAttributes(d.ParentFolder.get(), d.RelativePidl.get(), SFGAO_FILESYSTEM);
    std::vector<std::unique_ptr<TTreeNode>> added;
    com::ComPtr<IEnumIDList> items;
    if (com::failed(folder->EnumObjects(ownerWindow(), SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN,
                                        reinterpret_cast<IEnumIDList**>(items.put())))) {
        d.Enumerated = false;
    } else {
        // The children there were before, by text; the Trash is new after every enumeration, so
        // its icon can show whether it is full. Each old child is taken over by one item at most,
        // so two folders of the same name stay two nodes.
        Pidl trashList = nullptr;
        SHGetSpecialFolderLocation(this, CSIDL_BITBUCKET, &trashList);
        const OwnedPidl trash(trashList);
        QHash<QString, int> byText;
        byText.reserve(static_cast<qsizetype>(node->children.size()));
        std::vector<bool> taken(node->children.size(), false);
        for (int i = static_cast<int>(node->children.size()) - 1; i >= 0; --i) {
            const TTreeNode* child = node->children[static_cast<std::size_t>(i)].get();
            if (PidlsEqual(child->data->AbsolutePidl.get(), trash.get())) taken[static_cast<std::size_t>(i)] = true;
            else byText.insert(child->text, i);
        }
        auto findChildByName = [&](const QString& text) -> TTreeNode* {
            auto it = byText.constFind(text);
            if (it == byText.cend()) return nullptr;
            for (std::size_t i = static_cast<std::size_t>(*it); i < node->children.size(); ++i) {
                if (taken[i] || node->children[i]->text != text) continue;
                taken[i] = true;
                return node->children[i].get();
            }
            return nullptr;
        };
        // Below a file-system folder every item is a file-system item.
        const bool filterVirtual = !showVirtualFolders_ && !fileSystem;
        Pidl raw = nullptr;
        while (items->Next(1, &raw, nullptr) == com::S_OK) {
            OwnedPidl item(raw);
            if (filterVirtual && !ItemHasAttributes(folder, item.get(), SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR))
                continue;
            std::string name;
            if (!GetDisplayName(folder, item.get(), SHGDN_NORMAL, name)) continue;
            auto nodeData = std::make_unique<TNodeData>();
            folder->AddRef();
            nodeData->ParentFolder = com::ComPtr<IShellFolder>::adopt(folder);
            nodeData->AbsolutePidl = OwnedPidl(ConcatPidls(d.AbsolutePidl.get(), item.get(), allocator()));
            nodeData->RelativePidl = std::move(item);
            nodeData->Marked = true;
            const QString text = textOf(name);
            if (TTreeNode* old = findChildByName(text)) {
                nodeData->Enumerated = old->data->Enumerated;
                old->data = std::move(nodeData);
                old->looked = false;  // its icons and has-children flag are asked for again
            } else {
                added.push_back(NameSpaceTreeModel::makeNode(text, std::move(nodeData)));
            }
        }
        if (node->children.empty() && added.empty()) {
            node->hasChildren = false;
            d.HasChildren = false;
        }
        d.Enumerated = true;
    }
    // A selection inside a child that went moves up to this node.
    for (TTreeNode* s = Selected(); s && s != node; s = s->parent) {
        if (s->parent == node) {
            if (!s->data->Marked) Select(node);
            break;
        }
    }
    if (dropHighlight_.isValid()) {
        TTreeNode* h = model_->nodeOf(dropHighlight_);
        for (TTreeNode* s = h; s && s != node; s = s->parent)
            if (s->parent == node && !s->data->Marked) setDropHighlight(nullptr);
    }
    model_->removeChildren(node, [](const TTreeNode* child) { return !child->data->Marked; });
    model_->childrenChanged(node);
    model_->appendChildren(node, std::move(added));
    if (fileSystem) model_->sortChildren(node);
    updateWatches();
}

void TNameSpaceEnumerator::RefreshTree()
{
    const WatchBatch batch(this);
    if (TTreeNode* root = RootNode()) RefreshNode(root);
}

bool TNameSpaceEnumerator::refreshOne(TTreeNode* node)
{
    const auto folder = folderOf(*node->data);
    if (!folder) return false;
    EnumerateChildren(node, folder.get());
    return true;
}

void TNameSpaceEnumerator::RefreshNode(TTreeNode* node)
{
    if (!node || !node->data) return;
    const WatchBatch batch(this);
    refreshOne(node);
    for (std::size_t i = 0; i < node->children.size(); ++i) {
        TTreeNode* child = node->children[i].get();
        if (child->data->Enumerated) RefreshNode(child);
    }
}

// ---- links ------------------------------------------------------------------------------------

void TNameSpaceEnumerator::NavigateTo(TFolderEnumerator*, ConstPidl absolutePidl)
{
    navigate(Sender::FolderList, absolutePidl);
}

void TNameSpaceEnumerator::NavigateTo(TNameSpaceCombo*, ConstPidl absolutePidl)
{
    navigate(Sender::Combo, absolutePidl);
}

void TNameSpaceEnumerator::navigate(Sender sender, ConstPidl absolutePidl)
{
    TTreeNode* node = RootNode();
    if (!node) return;
    const WatchBatch batch(this);
    ExpandNode(node);
    ConstPidl rest = absolutePidl;
    while (rest && GetPidlSize(rest) > 2) {
        const int size = rest->bytes[0] | (rest->bytes[1] << 8);
        OwnedPidl one(static_cast<Pidl>(AllocPidl(size + 5, allocator())));
        if (!one) break;
        std::copy_n(rest->bytes, size, one.get()->bytes);
        TTreeNode* match = nullptr;
        for (auto& child : node->children)
            if (PidlsEqual(child->data->RelativePidl.get(), one.get())) {
                match = child.get();
                break;
            }
        if (!match) break;
        ExpandNode(match);
        node = match;
        rest = reinterpret_cast<ConstPidl>(rest->bytes + size);
    }
    Select(node);
    if ((folderList_ && sender == Sender::Combo) || (combo_ && sender == Sender::FolderList))
        UpdateLinkedControls(Selected());
}

void TNameSpaceEnumerator::SelectParentFolder()
{
    TTreeNode* selected = Selected();
    if (!selected || selected == RootNode()) return;
    Select(selected->parent);
    if (folderList_ || combo_) UpdateLinkedControls(selected->parent);
}

void TNameSpaceEnumerator::UpdateLinkedControls(TTreeNode* node)
{
    if (!node || !node->data) return;
    const TNodeData& d = *node->data;
    Pidl desktopList = nullptr;
    SHGetSpecialFolderLocation(this, CSIDL_DESKTOP, &desktopList);
    const OwnedPidl desktop(desktopList);
    if (ComparePidls(desktop.get(), d.RelativePidl.get()) != 0) {
        com::ComPtr<IShellFolder> bound;
        if (d.RelativePidl && com::succeeded(d.ParentFolder->BindToObject(d.RelativePidl.get(), nullptr,
                                                                          IID_IShellFolder, bound.put()))) {
            std::uint32_t attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER;
            ConstPidl item = d.RelativePidl.get();
            if (com::failed(d.ParentFolder->GetAttributesOf(1, &item, &attributes))) attributes = 0;
            const bool fileSystemFolder = (attributes & (SFGAO_FILESYSTEM | SFGAO_FOLDER)) ==
                                          (SFGAO_FILESYSTEM | SFGAO_FOLDER);
            tellLinked(bound.get(), fileSystemFolder, d.AbsolutePidl.get());
        }
    } else {
        tellLinked(d.ParentFolder.get(), false, nullptr);
    }
}

// ---- expanding everything ---------------------------------------------------------------------

void TNameSpaceEnumerator::ExpandAllBelow(TTreeNode* root)
{
    // A link back to a folder above would make the tree endless: each real folder opens once.
    const WatchBatch batch(this);
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<QPersistentModelIndex> pending{model_->indexOf(root)};
    while (!pending.empty()) {
        const QPersistentModelIndex index = pending.back();
        pending.pop_back();
        TTreeNode* node = model_->nodeOf(index);
        if (!index.isValid() || !node) continue;
        for (const auto& path : watchPathsOf(node)) {
            struct stat st {};
            if (node->data->AbsolutePidl && stat(path.c_str(), &st) == 0 &&
                !seen.insert({st.st_dev, st.st_ino}).second) {
                node = nullptr;
                break;
            }
        }
        if (!node) continue;
        ExpandNode(node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.emplace_back(model_->indexOf(it->get()));
    }
}

}  // namespace quarda::shell
