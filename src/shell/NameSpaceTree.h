#pragma once
// The namespace tree: the folders of the shell namespace below one root, enumerated when a
// node is first expanded and kept current by watching the folders of the enumerated nodes.
// It can be linked to a folder list (which shows the folder picked here) and to a namespace
// combo (which shows its path); when either navigates, the tree follows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTreeView>

#include "shell/AboutProperty.h"
#include "shell/NameSpaceTreeModel.h"

namespace quarda::shell {

class TChangeNotifyThread;
class TFolderEnumerator;
class TNameSpaceCombo;
class TzoDropTarget;

enum TRootedAt { raDesktop, raMyComputer, raNetworkNeighbourhood, raStartMenu, raProgramFiles, raFileSystem };

class TNameSpaceEnumerator : public QTreeView {
public:
    using TTreeNode = NameSpaceTreeModel::Node;
    using TNSESelectionChange = std::function<void(TNameSpaceEnumerator* Sender)>;

    // The message the watcher sends.
    static constexpr std::uint32_t kChangeMessage = 0x400 + 21;

    explicit TNameSpaceEnumerator(QWidget* owner);
    ~TNameSpaceEnumerator() override;

    // Properties.
    bool AllowRename() const { return allowRename_; }
    void SetAllowRename(bool value) { allowRename_ = value; }
    bool ShowVirtualFolders() const { return showVirtualFolders_; }
    void SetShowVirtualFolders(bool value);
    TFolderEnumerator* FolderEnumerator() const { return folderList_; }
    void SetFolderEnumerator(TFolderEnumerator* list);
    TNSESelectionChange OnSelectionChange;
    bool ShellContextMenu() const { return shellContextMenu_; }
    void SetShellContextMenu(bool value) { shellContextMenu_ = value; }
    TRootedAt RootedAt() const { return rootedAt_; }
    void SetRootedAt(TRootedAt value);
    const std::string& RootFolder() const { return rootFolder_; }
    void SetRootFolder(const std::string& value);
    bool ExpandAll() const { return expandAll_; }
    void SetExpandAll(bool value);
    TAbout About() const { return taAbout; }
    void SetAbout(TAbout) {}
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value) { autoRefresh_ = value; }
    bool AllowOLEDrop() const { return allowOleDrop_; }
    void SetAllowOLEDrop(bool value) { allowOleDrop_ = value; }
    bool AllowOLEDrag() const { return allowOleDrag_; }
    void SetAllowOLEDrag(bool value) { allowOleDrag_ = value; }

    // Links and navigation.
    // The combo's back-link, set by the combo itself; nothing else happens.
    void SetNameSpaceCombo(TNameSpaceCombo* combo) { combo_ = combo; }
    TNameSpaceCombo* NameSpaceCombo() const { return combo_; }
    // The tree follows a navigation of the list or of the combo.
    void NavigateTo(TFolderEnumerator* sender, platform::ConstPidl absolutePidl);
    void NavigateTo(TNameSpaceCombo* sender, platform::ConstPidl absolutePidl);
    void SelectParentFolder();
    void RefreshTree();
    void RefreshNode(TTreeNode* node);
    void UpdateLinkedControls(TTreeNode* node);

    // The nodes.
    NameSpaceTreeModel* Items() const { return model_; }
    TTreeNode* RootNode() const { return model_->topLevel(); }
    TTreeNode* Selected() const;
    void Select(TTreeNode* node);
    QModelIndex IndexOf(const TTreeNode* node) const { return model_->indexOf(node); }
    // Expands a node (not its children), enumerating it first when it never was.
    void ExpandNode(TTreeNode* node);
    // The folder paths the watcher is told to watch now.
    std::vector<std::string> WatchedFolders() const;
    const TChangeNotifyThread* Watcher() const { return watcher_.get(); }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void BuildRoot();
    void TreeExpanding(TTreeNode* node);
    void EnumerateChildren(TTreeNode* node, platform::IShellFolder* folder);
    bool TreeEditing(TTreeNode* node);
    bool TreeEdited(TTreeNode* node, const QString& text);
    void WMLButtonUp(QMouseEvent* event);
    void WMRButtonUp(QMouseEvent* event);
    bool WMKeyDown(QKeyEvent* event);
    void ChangeMessage();
    void ExpandAllBelow(TTreeNode* root);

    // Drops onto a node.
    void OleDragEnter(std::uint32_t keyState, platform::Point point);
    void OleDragOver(std::uint32_t keyState, platform::Point point);
    void OleDragLeave();
    void OleDrop(std::uint32_t keyState, platform::Point point);
    TTreeNode* dropNodeAt(platform::Point screen, std::string* path);
    void setDropHighlight(TTreeNode* node);
    bool offersFiles() const;

    enum class Sender { FolderList, Combo };
    void navigate(Sender sender, platform::ConstPidl absolutePidl);
    // Tells the linked list and combo what UpdateLinkedControls found.
    void tellLinked(platform::IShellFolder* folder, bool isFileSystemFolder, platform::ConstPidl absolutePidl);
    void unlinkAll();
    bool refreshOne(TTreeNode* node);
    std::vector<std::string> watchPathsOf(const TTreeNode* node) const;
    void lookUp(TTreeNode* node);
    void updateWatches();
    QRect textRect(const QModelIndex& index) const;
    TTreeNode* nodeAt(const QPoint& viewportPoint) const;
    TTreeNode* previousInTreeOrder(TTreeNode* node) const;
    TTreeNode* nextInTreeOrder(TTreeNode* node) const;
    QWidget* ownerWindow() const;

    NameSpaceTreeModel* model_;
    TFolderEnumerator* folderList_ = nullptr;
    TNameSpaceCombo* combo_ = nullptr;
    std::unique_ptr<TChangeNotifyThread> watcher_;
    std::vector<std::string> watched_;
    int watchBatch_ = 0;  // while above 0, enumerations leave the watch set to the batch's end
    bool watchesOutdated_ = false;
    // Work that reads many nodes (a refresh, expanding everything, following a path) puts the
    // watch set in order once at its end, not after every node.
    class WatchBatch {
    public:
        explicit WatchBatch(TNameSpaceEnumerator* tree) : tree_(tree) { ++tree_->watchBatch_; }
        ~WatchBatch()
        {
            if (--tree_->watchBatch_ == 0 && tree_->watchesOutdated_) tree_->updateWatches();
        }
        WatchBatch(const WatchBatch&) = delete;
        WatchBatch& operator=(const WatchBatch&) = delete;

    private:
        TNameSpaceEnumerator* tree_;
    };
    TzoDropTarget* dropTarget_ = nullptr;  // held by its external lock
    QPersistentModelIndex dropHighlight_;
    QPoint pressedAt_;
    bool allowRename_ = true;
    bool showVirtualFolders_ = true;
    bool shellContextMenu_ = true;
    TRootedAt rootedAt_ = raDesktop;
    std::string rootFolder_;
    bool expandAll_ = false;
    bool autoRefresh_ = true;
    bool allowOleDrop_ = true;
    bool allowOleDrag_ = true;
};

}  // namespace quarda::shell
