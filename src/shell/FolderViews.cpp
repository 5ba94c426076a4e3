#include "shell/FolderViews.h"

#include <QHeaderView>

namespace quarda::shell {
namespace {

void commonSettings(QAbstractItemView* view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setTextElideMode(Qt::ElideRight);
}

}  // namespace

FolderReportView::FolderReportView(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("ReportView"));
    commonSettings(this);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // One height for every row: the view lays out 100,000 rows without measuring each.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(true);
}

void FolderReportView::startDrag(Qt::DropActions)
{
    if (BeginDrag) BeginDrag();
}

FolderIconView::FolderIconView(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("IconView"));
    commonSettings(this);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::Batched);
}

void FolderIconView::startDrag(Qt::DropActions)
{
    if (BeginDrag) BeginDrag();
}

}  // namespace quarda::shell
