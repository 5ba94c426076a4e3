#include "shell/NameSpaceTreeModel.h"

#include <algorithm>

#include <QPainter>
#include <QPalette>

#include "platform/shell/ImageList.h"

namespace quarda::shell {

using Node = NameSpaceTreeModel::Node;

NameSpaceTreeModel::NameSpaceTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

NameSpaceTreeModel::~NameSpaceTreeModel() = default;

std::unique_ptr<Node> NameSpaceTreeModel::makeNode(const QString& text, std::unique_ptr<TNodeData> data)
{
    auto node = std::make_unique<Node>();
    setText(node.get(), text);
    node->data = std::move(data);
    return node;
}

void NameSpaceTreeModel::setText(Node* node, const QString& text)
{
    node->text = text;
    node->sortKey = text.toCaseFolded();
}

Node* NameSpaceTreeModel::topLevel() const
{
    return invisible_.children.empty() ? nullptr : invisible_.children.front().get();
}

Node* NameSpaceTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex NameSpaceTreeModel::indexOf(const Node* node) const
{
    if (!node || node == &invisible_) return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

void NameSpaceTreeModel::ensureLooked(Node* node) const
{
    if (node->looked) return;
    node->looked = true;
    if (lookUp) lookUp(node);
}

void NameSpaceTreeModel::renumber(Node* parent, int from)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < parent->children.size(); ++i)
        parent->children[i]->row = static_cast<int>(i);
}

void NameSpaceTreeModel::clear()
{
    beginResetModel();
    invisible_.children.clear();
    endResetModel();
}

Node* NameSpaceTreeModel::addTopLevel(std::unique_ptr<Node> node)
{
    std::vector<std::unique_ptr<Node>> one;
    one.push_back(std::move(node));
    Node* added = one.front().get();
    appendChildren(&invisible_, std::move(one));
    return added;
}

void NameSpaceTreeModel::appendChildren(Node* parent, std::vector<std::unique_ptr<Node>> nodes)
{
    if (nodes.empty()) return;
    const int first = static_cast<int>(parent->children.size());
    beginInsertRows(indexOf(parent), first, first + static_cast<int>(nodes.size()) - 1);
    parent->children.reserve(parent->children.size() + nodes.size());
    for (auto& n : nodes) {
        n->parent = parent;
        parent->children.push_back(std::move(n));
    }
    renumber(parent, first);
    endInsertRows();
}

void NameSpaceTreeModel::removeChildren(Node* parent, const std::function<bool(const Node*)>& remove)
{
    auto& kids = parent->children;
    int end = static_cast<int>(kids.size());
    // From the end, so the rows of the runs still to come stay as they are.
    while (end > 0) {
        if (!remove(kids[static_cast<std::size_t>(end - 1)].get())) {
            --end;
            continue;
        }
        int begin = end - 1;
        while (begin > 0 && remove(kids[static_cast<std::size_t>(begin - 1)].get())) --begin;
        beginRemoveRows(indexOf(parent), begin, end - 1);
        std::vector<std::unique_ptr<Node>> gone(std::make_move_iterator(kids.begin() + begin),
                                                std::make_move_iterator(kids.begin() + end));
        kids.erase(kids.begin() + begin, kids.begin() + end);
        renumber(parent, begin);
        endRemoveRows();
        end = begin;
    }
}

void NameSpaceTreeModel::sortChildren(Node* parent)
{
    auto& kids = parent->children;
    const auto before = [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
        return a->sortKey < b->sortKey;
    };
    if (kids.size() < 2 || std::is_sorted(kids.begin(), kids.end(), before)) return;
    const QModelIndex parentIndex = indexOf(parent);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(kids.begin(), kids.end(), before);
    // Persistent indexes of the direct children follow their nodes; those below keep their rows.
    const QModelIndexList persistent = persistentIndexList();
    renumber(parent);
    for (const QModelIndex& old : persistent) {
        Node* n = nodeOf(old);
        if (n && n->parent == parent && n->row != old.row()) changePersistentIndex(old, createIndex(n->row, 0, n));
    }
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

void NameSpaceTreeModel::childrenChanged(Node* parent)
{
    if (parent->children.empty()) return;
    emit dataChanged(indexOf(parent->children.front().get()), indexOf(parent->children.back().get()));
}

void NameSpaceTreeModel::nodeChanged(Node* node)
{
    const QModelIndex i = indexOf(node);
    emit dataChanged(i, i);
}

QModelIndex NameSpaceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* p = parent.isValid() ? nodeOf(parent) : &invisible_;
    if (column != 0 || row < 0 || row >= static_cast<int>(p->children.size())) return {};
    return createIndex(row, 0, p->children[static_cast<std::size_t>(row)].get());
}

QModelIndex NameSpaceTreeModel::parent(const QModelIndex& child) const
{
    const Node* n = nodeOf(child);
    if (!n || !n->parent || n->parent == &invisible_) return {};
    return indexOf(n->parent);
}

int NameSpaceTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0) return 0;
    const Node* p = parent.isValid() ? nodeOf(parent) : &invisible_;
    return static_cast<int>(p->children.size());
}

int NameSpaceTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool NameSpaceTreeModel::hasChildren(const QModelIndex& parent) const
{
    Node* p = parent.isValid() ? nodeOf(parent) : const_cast<Node*>(&invisible_);
    if (!p->children.empty()) return true;
    // An enumerated node shows what it holds; the others what the shell said of them.
    if (p == &invisible_ || (p->data && p->data->Enumerated)) return false;
    ensureLooked(p);
    return p->hasChildren;
}

QIcon NameSpaceTreeModel::iconFor(int image, int selectedImage, int overlay) const
{
    const quint64 key = (quint64(quint32(image)) << 34) | (quint64(quint32(selectedImage) & 0xFFFFFFu) << 2) |
                        quint64(overlay + 1);
    if (auto it = icons_.constFind(key); it != icons_.cend()) return *it;
    auto& list = platform::SystemImageList::small();
    const int size = list.iconSize();
    const QIcon emblem = overlay < 0 ? QIcon()
                                     : list.overlay(overlay == 0 ? platform::kOverlayShare : platform::kOverlayLink);
    auto compose = [&](int at) {
        QPixmap pixmap = list.icon(at).pixmap(size, size);
        if (pixmap.isNull()) {
            pixmap = QPixmap(size, size);
            pixmap.fill(Qt::transparent);
        }
        if (!emblem.isNull()) {
            QPainter painter(&pixmap);
            const int half = size / 2;
            painter.drawPixmap(0, size - half, emblem.pixmap(half, half));
        }
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(compose(image), QIcon::Normal);
    icon.addPixmap(compose(selectedImage), QIcon::Selected);
    icons_.insert(key, icon);
    return icon;
}

QVariant NameSpaceTreeModel::data(const QModelIndex& index, int role) const
{
    Node* n = nodeOf(index);
    if (!n) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return n->text;
    case Qt::DecorationRole:
        ensureLooked(n);
        return n->image < 0 ? QVariant() : QVariant(iconFor(n->image, n->selectedImage, n->overlay));
    case ImageIndexRole: ensureLooked(n); return n->image;
    case SelectedIndexRole: ensureLooked(n); return n->selectedImage;
    case OverlayIndexRole: ensureLooked(n); return n->overlay;
    case Qt::BackgroundRole: return n->dropHighlighted ? QVariant(QPalette().brush(QPalette::Highlight)) : QVariant();
    case Qt::ForegroundRole:
        return n->dropHighlighted ? QVariant(QPalette().brush(QPalette::HighlightedText)) : QVariant();
    default: return {};
    }
}

bool NameSpaceTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Node* n = nodeOf(index);
    if (!n || role != Qt::EditRole || !rename) return false;
    const QString text = value.toString();
    if (text == n->text) return false;
    // The shell may show a message meanwhile, and a refresh may take the node away.
    const QPersistentModelIndex kept(index);
    const bool renamed = rename(n, text);
    if (!kept.isValid()) return false;
    n = nodeOf(kept);
    if (renamed) setText(n, text);
    nodeChanged(n);  // after a refusal the editor's text goes back to the node's own
    return renamed;
}

Qt::ItemFlags NameSpaceTreeModel::flags(const QModelIndex& index) const
{
    Node* n = nodeOf(index);
    if (!n) return Qt::NoItemFlags;
    // Whether a node may really be renamed is asked when editing starts, not for every row.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
}

}  // namespace quarda::shell
