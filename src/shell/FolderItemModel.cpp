#include "shell/FolderItemModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPalette>

#include "platform/shell/Allocator.h"
#include "platform/shell/ImageList.h"
#include "shell/FolderColumnTexts.h"
#include "shell/OleGlobals.h"

namespace quarda::shell {
namespace {

Qt::Alignment alignmentOf(int alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A name may hold line breaks and other control characters; a row shows them as one visible
// mark each, so every name stays on its one line.
QString shownName(const QString& caption)
{
    const auto control = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    if (std::none_of(caption.begin(), caption.end(), control)) return caption;
    QString shown = caption;
    for (QChar& c : shown)
        if (control(c)) c = c == u'\n' ? QChar(0x2424) : QChar(0xFFFD);
    return shown;
}

}  // namespace

platform::IMalloc* ListAllocator()
{
    if (platform::IMalloc* held = ShellMalloc()) return held;
    return &platform::shellAllocator();
}

FolderItemModel::FolderItemModel(QObject* parent) : QAbstractTableModel(parent) {}

FolderItemModel::~FolderItemModel() = default;

void FolderItemModel::SetColumns(std::vector<TColumnName> shown, const TFolderColumn* settings)
{
    const bool reshaped = shown != shown_;
    if (reshaped) beginResetModel();
    shown_ = std::move(shown);
    settings_ = settings;
    if (reshaped) endResetModel();
    else if (!shown_.empty()) emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(shown_.size()) - 1);
}

void FolderItemModel::SetLargeIcons(bool large)
{
    if (large_ == large) return;
    large_ = large;
    if (!items_.empty()) emit dataChanged(index(0, 0), index(Count() - 1, 0), {Qt::DecorationRole});
}

void FolderItemModel::Fill(std::vector<FolderItem> items)
{
    beginResetModel();
    items_ = std::move(items);
    dropHighlight_ = -1;
    endResetModel();
}

void FolderItemModel::ItemChanged(int row)
{
    if (row < 0 || row >= Count()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int FolderItemModel::InternTypeName(const QString& name)
{
    if (auto it = typeIndex_.constFind(name); it != typeIndex_.constEnd()) return it.value();
    const int at = static_cast<int>(typeNames_.size());
    typeNames_.push_back(name);
    typeIndex_.insert(name, at);
    return at;
}

const QString& FolderItemModel::TypeNameText(int index) const
{
    static const QString none;
    return index < 0 || index >= typeNames_.size() ? none : typeNames_[index];
}

QString FolderItemModel::ColumnText(const FolderItem& item, TColumnName column) const
{
    switch (column) {
    case cnName: return item.Caption;
    case cnExtension: return item.Found ? ExtensionText(item.Caption) : QString();
    case cnSize:
        if (!item.Detailed || (item.Data.Attributes & platform::SFGAO_FOLDER)) return {};
        return SizeText(item.Data.Size);
    case cnAttributes: return AttributesText(item.Found ? item.FileAttributes : 0);
    case cnType: return TypeNameText(item.TypeName);
    case cnModified: return item.Detailed ? ModifiedText(item.Data.Modified) : QString();
    }
    return {};
}

void FolderItemModel::SortBy(const std::function<int(const FolderItem&, const FolderItem&)>& compare)
{
    if (items_.size() < 2) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]) < 0;
    });
    std::vector<int> newRow(items_.size());
    std::vector<FolderItem> sorted;
    sorted.reserve(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newRow[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        sorted.push_back(std::move(items_[static_cast<std::size_t>(order[i])]));
    }
    items_ = std::move(sorted);
    if (dropHighlight_ >= 0) dropHighlight_ = newRow[static_cast<std::size_t>(dropHighlight_)];
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from) to.push_back(index(newRow[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FolderItemModel::SetDropHighlight(int row)
{
    if (row == dropHighlight_) return;
    const int old = dropHighlight_;
    dropHighlight_ = row;
    ItemChanged(old);
    ItemChanged(row);
}

int FolderItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int FolderItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QIcon FolderItemModel::iconOf(const FolderItem& item) const
{
    const std::uint32_t key = (static_cast<std::uint32_t>(item.Image) << 3) | (item.Overlay << 1) | (large_ ? 1 : 0);
    if (auto it = icons_.constFind(key); it != icons_.constEnd()) return it.value();
    const platform::SystemImageList& list = large_ ? platform::SystemImageList::large()
                                                   : platform::SystemImageList::small();
    QIcon icon = list.icon(item.Image);
    if (item.Overlay) {
        // The emblem in the lower left quarter, as the shell draws its overlays.
        const int size = list.iconSize();
        QPixmap drawn = icon.pixmap(size, size);
        if (drawn.isNull()) {
            drawn = QPixmap(size, size);
            drawn.fill(Qt::transparent);
        }
        QPainter painter(&drawn);
        const int emblem = std::max(8, size / 2);
        list.overlay(item.Overlay).paint(&painter, QRect(0, size - emblem, emblem, emblem));
        painter.end();
        icon = QIcon(drawn);
    }
    icons_.insert(key, icon);
    return icon;
}

QVariant FolderItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count() || index.column() >= columnCount()) return {};
    const FolderItem& item = Item(index.row());
    const TColumnName column = ColumnAt(index.column());
    switch (role) {
    case Qt::DisplayRole: return column == cnName ? shownName(item.Caption) : ColumnText(item, column);
    case Qt::EditRole: return column == cnName ? item.Caption : QVariant();
    case Qt::DecorationRole: return column == cnName ? QVariant(iconOf(item)) : QVariant();
    case Qt::TextAlignmentRole: return settings_ ? QVariant(alignmentOf(settings_->GetAlignment(column))) : QVariant();
    case Qt::BackgroundRole:
        if (index.row() == dropHighlight_) {
            QColor c = QPalette().color(QPalette::Highlight);
            c.setAlpha(96);
            return QBrush(c);
        }
        return {};
    default: return {};
    }
}

QVariant FolderItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() || !settings_) return {};
    const TColumnName column = ColumnAt(section);
    if (role == Qt::DisplayRole) return QCoreApplication::translate("Ui", settings_->GetCaption(column).c_str());
    if (role == Qt::TextAlignmentRole) return QVariant(alignmentOf(settings_->GetAlignment(column)));
    return {};
}

Qt::ItemFlags FolderItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && CanEdit && CanEdit(index.row())) f |= Qt::ItemIsEditable;
    return f;
}

bool FolderItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || !Edited) return false;
    return Edited(index.row(), value.toString());
}

}  // namespace quarda::shell
