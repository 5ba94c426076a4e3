#include "shell/FolderViews.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "shell/FocusFrame.h"

namespace quarda::shell {
namespace {

// Every cell of the report view is as high as a row with an icon and a line of text. The view
// measures the one row height it uses from the columns in view, and a column without an icon
// (the name scrolled out of sight) would make every row too low to hold its icon.
class ReportRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem row = option;
        row.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        row.text = QStringLiteral("Xg");
        row.icon = QIcon();
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        size.setHeight(
            std::max(size.height(), style->sizeFromContents(QStyle::CT_ItemViewItem, &row, {}, view).height()));
        return size;
    }
};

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
    setItemDelegate(new ReportRowDelegate(this));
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

void FolderReportView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    // The whole row is the current item (all its columns show the focus).
    const QRect row(-horizontalOffset(), option.rect.top(), header()->length(), option.rect.height());
    drawFocusFrame(*painter, *this, index, row);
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
