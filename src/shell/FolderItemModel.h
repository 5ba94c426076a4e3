#pragma once
// The folder list's items behind its views: one compact row per item, the column texts made
// only when a view asks for them, so a folder of 100,000 files fills and scrolls quickly.
#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include "platform/shell/ItemData.h"
#include "platform/shell/ShellInterfaces.h"
#include "shell/FolderColumn.h"

namespace quarda::shell {

// The allocator every list of the controls comes from and goes back to: the module's, or the
// namespace's own before the module has started.
platform::IMalloc* ListAllocator();

// The record each item carries; it owns its lists.
struct TFolderItemRec {
    platform::items::OwnedPidl AbsolutePidl;  // from the desktop down
    platform::items::OwnedPidl RelativePidl;  // inside the shown folder
    std::uint32_t Attributes = 0;  // SFGAO_* bits when the item was added
    std::int64_t Size = 0;  // whole size in bytes; 0 without a file
    std::int64_t Modified = 0;  // last write, seconds since 1970 UTC; 0 without a file
};

// One row: the record and what the row shows.
struct FolderItem {
    TFolderItemRec Data;
    QString Caption;
    std::int32_t Image = 0;
    std::int32_t TypeName = -1;  // index into the model's type names
    std::uint8_t FileAttributes = 0;  // the file search's FILE_ATTRIBUTE_* bits
    std::uint8_t Overlay = 0;  // 0, or the image list's overlay number
    bool Found = false;  // the file search found the item (Extension, Attributes)
    bool Detailed = false;  // size and time known (Size, Modified)
};

class FolderItemModel final : public QAbstractTableModel {
public:
    explicit FolderItemModel(QObject* parent = nullptr);
    ~FolderItemModel() override;

    // The column each view column shows, and the settings they are shown with.
    void SetColumns(std::vector<TColumnName> shown, const TFolderColumn* settings);
    TColumnName ColumnAt(int column) const { return shown_[static_cast<std::size_t>(column)]; }
    void SetLargeIcons(bool large);

    // Filling: the rows are replaced as one reset.
    void Fill(std::vector<FolderItem> items);
    int Count() const { return static_cast<int>(items_.size()); }
    const FolderItem& Item(int row) const { return items_[static_cast<std::size_t>(row)]; }
    FolderItem& Item(int row) { return items_[static_cast<std::size_t>(row)]; }
    void ItemChanged(int row);

    int InternTypeName(const QString& name);
    const QString& TypeNameText(int index) const;
    QString ColumnText(const FolderItem& item, TColumnName column) const;

    // Puts the rows in the order of compare (negative: first before second), keeping the
    // selection with its items.
    void SortBy(const std::function<int(const FolderItem&, const FolderItem&)>& compare);

    void SetDropHighlight(int row);
    int DropHighlight() const { return dropHighlight_; }

    // Renaming in place: whether a row may be edited, and the edit's end (false: refused).
    std::function<bool(int row)> CanEdit;
    std::function<bool(int row, const QString& text)> Edited;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QIcon iconOf(const FolderItem& item) const;

    std::vector<FolderItem> items_;
    std::vector<TColumnName> shown_{cnName};
    const TFolderColumn* settings_ = nullptr;
    QStringList typeNames_;
    QHash<QString, int> typeIndex_;
    bool large_ = false;
    int dropHighlight_ = -1;
    mutable QHash<std::uint32_t, QIcon> icons_;
};

}  // namespace quarda::shell
