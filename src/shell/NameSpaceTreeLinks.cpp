// The tree's side of the links to a folder list and a namespace combo.
#include <utility>

#include "shell/FolderList.h"
#include "shell/NameSpaceCombo.h"
#include "shell/NameSpaceTree.h"

namespace quarda::shell {

void TNameSpaceEnumerator::SetFolderEnumerator(TFolderEnumerator* list)
{
    if (auto* previous = std::exchange(folderList_, nullptr)) previous->SetNameSpaceEnumerator(nullptr);
    folderList_ = list;
    if (TTreeNode* node = Selected()) UpdateLinkedControls(node);
    if (list) list->SetNameSpaceEnumerator(this);
}

void TNameSpaceEnumerator::tellLinked(platform::IShellFolder* folder, bool isFileSystemFolder,
                                      platform::ConstPidl absolutePidl)
{
    if (folderList_) folderList_->ShowFolder(this, folder, isFileSystemFolder, absolutePidl);
    if (combo_) combo_->ShowPidl(absolutePidl);
}

void TNameSpaceEnumerator::unlinkAll()
{
    // The links point both ways; neither side may keep a pointer to a tree that is gone.
    if (auto* list = std::exchange(folderList_, nullptr)) list->SetNameSpaceEnumerator(nullptr);
    if (auto* combo = std::exchange(combo_, nullptr)) combo->SetNameSpaceEnumerator(nullptr);
}

}  // namespace quarda::shell
