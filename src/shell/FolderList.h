#pragma once
// The folder list TFolderEnumerator: the items of one shell folder with their icons, and in
// report view the Extension, Size, Attributes, Type and Modified columns; sorting by a header
// click, a file mask, keys, double-click, the shell's context menu, renaming in place, drag and
// drop, and a refill whenever the folder shown changes on disk. It can be linked to a namespace
// tree and a namespace combo so that the three show the same folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QWidget>

#include "platform/shell/ShellInterfaces.h"
#include "shell/AboutProperty.h"
#include "shell/FolderColumn.h"
#include "shell/FolderItemModel.h"

class QAbstractItemView;
class QMenu;
class QStackedLayout;

namespace quarda::shell {

class TNameSpaceEnumerator;  // the namespace tree
class TNameSpaceCombo;  // the namespace combo
class TChangeNotifyThread;
class TzoDropTarget;
class FolderReportView;
class FolderIconView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

class TFolderEnumerator : public QWidget {
public:
    using TFESelectionChange = std::function<void(TFolderEnumerator* Sender)>;
    using TFEDoubleClick = std::function<void(TFolderEnumerator* Sender, bool& bExecute)>;
    using TFEKeyEvent = std::function<void(TFolderEnumerator* Sender, int key, Qt::KeyboardModifiers shift)>;

    // The message the list's change watcher sends.
    static constexpr std::uint32_t kChangeMessage = 0x400 + 22;

    explicit TFolderEnumerator(QWidget* parent = nullptr);
    ~TFolderEnumerator() override;
    TFolderEnumerator(const TFolderEnumerator&) = delete;
    TFolderEnumerator& operator=(const TFolderEnumerator&) = delete;

    // Published properties.
    bool AllowRename() const { return allowRename_; }
    void SetAllowRename(bool allow) { allowRename_ = allow; }
    bool ShowVirtualFolders() const { return showVirtualFolders_; }
    void SetShowVirtualFolders(bool show);
    bool ShowFolders() const { return showFolders_; }
    void SetShowFolders(bool show);
    bool ShowHidden() const { return showHidden_; }
    void SetShowHidden(bool show);
    TColumnName SortColumn() const;
    void SetSortColumn(TColumnName column);
    TColumnSortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(TColumnSortOrder order);
    // The text last assigned, not the folder shown after later navigation.
    const std::string& Folder() const { return folderText_; }
    void SetFolder(const std::string& folder);
    bool ShellContextMenu() const { return shellContextMenu_; }
    void SetShellContextMenu(bool on) { shellContextMenu_ = on; }
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool on) { autoRefresh_ = on; }
    bool AllowOLEDrop() const { return allowOLEDrop_; }
    void SetAllowOLEDrop(bool allow) { allowOLEDrop_ = allow; }
    bool AllowOLEDrag() const { return allowOLEDrag_; }
    void SetAllowOLEDrag(bool allow) { allowOLEDrag_ = allow; }
    const std::string& FileMask() const { return fileMask_; }
    void SetFileMask(const std::string& mask);
    TFolderColumn& FolderColumns() { return columns_; }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool on) { columnClick_ = on; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    // For the form designer's about box; nothing at run time.
    TAbout About() const { return taAbout; }
    void SetAbout(TAbout) {}
    // Shown on a right click when ShellContextMenu is false.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    TFESelectionChange OnSelectionChange;
    TFEDoubleClick OnDoubleClick;
    TFEKeyEvent OnKeyUp;

    // Operations.
    void RefreshList();
    void EnumerateFolder(platform::ConstPidl parentPidl);
    void RebuildColumns();
    // The file-system path of the n-th selected item, from 1, in item order; empty when there
    // are fewer or it has none.
    std::string GetSelectedPath(int n) const;
    int GetSelectedCount() const;
    // The selected items' relative lists, in item order, into the caller's array; they stay the
    // items' own. Answers how many were written.
    int GetSelectedPidls(platform::ConstPidl* pidls) const;
    // Called by the linked tree and combo when they navigate.
    void ShowFolder(TNameSpaceEnumerator* sender, platform::IShellFolder* folder, bool isFileSystemFolder,
                    platform::ConstPidl absolutePidl);
    void ShowFolder(TNameSpaceCombo* sender, platform::IShellFolder* folder, bool isFileSystemFolder,
                    platform::ConstPidl absolutePidl);
    // The back-links, set only by the tree and the combo themselves.
    void SetNameSpaceEnumerator(TNameSpaceEnumerator* tree) { tree_ = tree; }
    void SetNameSpaceCombo(TNameSpaceCombo* combo) { combo_ = combo; }
    TNameSpaceEnumerator* NameSpaceEnumerator() const { return tree_; }
    TNameSpaceCombo* NameSpaceCombo() const { return combo_; }
    // Negative when row1 goes first, by the sort column and order and the group rules.
    int CompareItems(int row1, int row2) const;

    // What the list holds.
    platform::ConstPidl FolderPidl() const { return folderPidl_.get(); }
    platform::IShellFolder* BoundFolder() const { return folder_.get(); }
    int Count() const { return model_->Count(); }
    const TFolderItemRec& ItemData(int row) const { return model_->Item(row).Data; }
    QString ItemCaption(int row) const { return model_->Item(row).Caption; }
    QString ItemText(int row, TColumnName column) const;
    // The column index a column is shown at, -1 when hidden.
    int ColumnIndex(TColumnName column) const { return columnIndex_[column]; }
    int SortColumnIndex() const { return sortColumnIndex_; }
    std::vector<int> SelectedRows() const;
    void SetSelectedRows(const std::vector<int>& rows);
    // The row a point of the current view's viewport lies on, -1 for the background.
    int ItemAt(const QPoint& viewportPoint) const;
    QAbstractItemView* View() const;
    FolderReportView* ReportView() const { return report_; }
    FolderIconView* IconView() const { return icons_; }
    FolderItemModel* Model() const { return model_; }
    bool Dragging() const { return dragging_; }
    int DropHighlighted() const { return model_->DropHighlight(); }
    TzoDropTarget* DropTarget() const { return dropTarget_; }
    const TChangeNotifyThread* ChangeWatcher() const { return watcher_.get(); }
    // The folders the watcher is asked to watch (the folder shown, when it has a path).
    std::vector<std::string> WatchedFolders() const;

    // The toolkit's events, served by the list.
    void ListColumnClick(int column);
    // Key release; false when the key is left to the view.
    bool KeyCommand(int key, Qt::KeyboardModifiers modifiers);
    void ListDblClick(const QPoint& viewportPoint);
    void ListContextMenu(const QPoint& viewportPoint, const QPoint& screenPoint);
    bool ListEditing(int row) const;
    bool ListEdited(int row, QString& newText);
    void ListBeginDrag();
    void OleDragEnter(TzoDropTarget* sender, std::uint32_t keyState, platform::Point point, std::uint32_t& effect);
    void OleDragOver(TzoDropTarget* sender, std::uint32_t keyState, platform::Point point, std::uint32_t& effect);
    void OleDragLeave(TzoDropTarget* sender);
    void OleDrop(TzoDropTarget* sender, std::uint32_t keyState, platform::Point point, std::uint32_t& effect);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Listed;
    using TypeNames = std::unordered_map<std::string, int>;
    void lookUp(Listed& listed, platform::ConstPidl absolute, const std::string& folderPath) const;
    void dress(FolderItem& item, const Listed& listed, TypeNames& types);
    void initShellFolder();
    void bindFolder(com::ComPtr<platform::IShellFolder> folder, platform::items::OwnedPidl folderPidl);
    void showFolder(platform::IShellFolder* folder, platform::ConstPidl absolutePidl);
    void upOneFolder();
    void sortNow();
    int compareItems(const FolderItem& a, const FolderItem& b) const;
    void selectionChanged();
    void moveWatch();
    void changeNotified();
    void showDeferredChange();
    std::string itemPath(int row) const;
    std::string dropPathAt(const platform::Point& screen, int* row) const;
    platform::IMalloc* allocator() const;
    QWidget* ownerWindow() const;
    std::vector<platform::ConstPidl> selectedPidls() const;
    // The linked controls' operations.
    void tellTreeNavigateTo();
    void tellTreeSelectParent();
    void tellComboShowPidl();
    void unlinkTreeAndCombo();

    FolderItemModel* model_;
    FolderReportView* report_;
    FolderIconView* icons_;
    QStackedLayout* stack_;
    TFolderColumn columns_;
    int columnIndex_[kColumnNames] = {0, -1, 1, -1, 2, 3};
    int sortColumnIndex_ = 0;
    TColumnSortOrder sortOrder_ = soAscending;

    com::ComPtr<platform::IShellFolder> folder_;
    platform::items::OwnedPidl folderPidl_;
    std::string folderText_;
    std::string fileMask_ = "*.*";
    TNameSpaceEnumerator* tree_ = nullptr;
    TNameSpaceCombo* combo_ = nullptr;
    std::unique_ptr<TChangeNotifyThread> watcher_;
    TzoDropTarget* dropTarget_ = nullptr;
    QMenu* popupMenu_ = nullptr;

    bool constructing_ = true;
    bool allowRename_ = true;
    bool showVirtualFolders_ = true;
    bool showFolders_ = true;
    bool showHidden_ = false;
    bool shellContextMenu_ = true;
    bool autoRefresh_ = true;
    bool allowOLEDrop_ = true;
    bool allowOLEDrag_ = true;
    bool multiSelect_ = false;
    bool columnClick_ = true;
    bool hideSelection_ = true;
    bool dragging_ = false;
    bool changedWhileDragging_ = false;
    bool changedWhileEditing_ = false;
    bool renaming_ = false;  // the item being renamed must not be refilled away meanwhile
    TViewStyle viewStyle_ = vsIcon;
};

}  // namespace quarda::shell
