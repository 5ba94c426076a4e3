#pragma once
// The nodes of the namespace tree as a Qt item model: one column, each node with its text, its
// TNodeData, the indexes of its normal, open and overlay images in the process-wide image list
// and its has-children flag. Images and the has-children flag of a node that was never looked
// at are found when a view first asks for them, so an expansion costs one read of the folder.
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include "shell/FolderStamp.h"
#include "shell/NodeData.h"

namespace quarda::shell {

class NameSpaceTreeModel final : public QAbstractItemModel {
public:
    struct Node {
        Node* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Node>> children;
        QString text;
        QString sortKey;  // the text case-folded
        std::unique_ptr<TNodeData> data;
        int image = -1;
        int selectedImage = -1;
        int overlay = -1;  // 0: the share overlay, 1: the link overlay
        bool hasChildren = false;
        bool looked = false;  // images, overlay and has-children are known
        bool dropHighlighted = false;
        std::vector<FolderStamp> stamps;  // of the watched folders, when last enumerated
    };

    enum Role { ImageIndexRole = Qt::UserRole + 1, SelectedIndexRole, OverlayIndexRole };

    explicit NameSpaceTreeModel(QObject* parent);
    ~NameSpaceTreeModel() override;

    // Fills a node's images, overlay and has-children flag the first time they are wanted.
    std::function<void(Node*)> lookUp;
    // A name typed in place; false keeps the old text.
    std::function<bool(Node*, const QString&)> rename;

    static std::unique_ptr<Node> makeNode(const QString& text, std::unique_ptr<TNodeData> data);
    static void setText(Node* node, const QString& text);

    Node* topLevel() const;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    void ensureLooked(Node* node) const;

    void clear();
    Node* addTopLevel(std::unique_ptr<Node> node);
    void appendChildren(Node* parent, std::vector<std::unique_ptr<Node>> nodes);
    // Deletes the direct children the predicate picks, in runs of neighbours.
    void removeChildren(Node* parent, const std::function<bool(const Node*)>& remove);
    // Orders the direct children by their case-folded text (one stable sort).
    void sortChildren(Node* parent);
    void childrenChanged(Node* parent);
    void nodeChanged(Node* node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static void renumber(Node* parent, int from = 0);
    QIcon iconFor(int image, int selectedImage, int overlay) const;

    Node invisible_;
    mutable QHash<quint64, QIcon> icons_;
};

}  // namespace quarda::shell
