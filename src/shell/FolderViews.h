#pragma once
// The two views of the folder list over its one model: the report view (a header with columns)
// and the icon view (large icons, small icons or a list). Both hand the start of a drag to the
// list, which runs the shell's drag; everything else the list takes through an event filter.
#include <functional>

#include <QListView>
#include <QTreeView>

namespace quarda::shell {

class FolderReportView final : public QTreeView {
public:
    explicit FolderReportView(QWidget* parent = nullptr);
    bool Editing() const { return state() == EditingState; }
    std::function<void()> BeginDrag;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class FolderIconView final : public QListView {
public:
    explicit FolderIconView(QWidget* parent = nullptr);
    bool Editing() const { return state() == EditingState; }
    std::function<void()> BeginDrag;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

}  // namespace quarda::shell
