// The tree's side of the links to a folder list and a namespace combo.
#include "shell/NameSpaceCombo.h"
#include "shell/NameSpaceEnumerator.h"

#if __has_include("shell/FolderList.h")
#include "shell/FolderList.h"
#define QUARDA_HAS_FOLDER_LIST 1
#endif

namespace quarda::shell {

void TNameSpaceEnumerator::SetFolderEnumerator(TFolderEnumerator* list)
{
#ifdef QUARDA_HAS_FOLDER_LIST
    if (folderList_) folderList_->SetNameSpaceEnumerator(nullptr);
#endif
    folderList_ = list;
    if (TTreeNode* node = Selected()) UpdateLinkedControls(node);
#ifdef QUARDA_HAS_FOLDER_LIST
    if (list) list->SetNameSpaceEnumerator(this);
#endif
}

void TNameSpaceEnumerator::tellLinked(platform::IShellFolder* folder, bool isFileSystemFolder,
                                      platform::ConstPidl absolutePidl)
{
#ifdef QUARDA_HAS_FOLDER_LIST
    if (folderList_) folderList_->ShowFolder(this, folder, isFileSystemFolder, absolutePidl);
#else
    (void)folder;
    (void)isFileSystemFolder;
#endif
    if (combo_) combo_->ShowPidl(absolutePidl);
}

void TNameSpaceEnumerator::unlinkAll()
{
    // The links point both ways; neither side may keep a pointer to a tree that is gone.
#ifdef QUARDA_HAS_FOLDER_LIST
    if (auto* list = std::exchange(folderList_, nullptr)) list->SetNameSpaceEnumerator(nullptr);
#endif
    if (auto* combo = std::exchange(combo_, nullptr)) combo->SetNameSpaceEnumerator(nullptr);
}

}  // namespace quarda::shell
