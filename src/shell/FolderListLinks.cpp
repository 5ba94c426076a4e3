// The folder list's calls on the namespace tree and combo it is linked to, so that the three
// show the same folder.
#include <utility>

#include "shell/FolderList.h"
#include "shell/NameSpaceCombo.h"
#include "shell/NameSpaceTree.h"

namespace quarda::shell {

void TFolderEnumerator::tellTreeNavigateTo()
{
    if (tree_) tree_->NavigateTo(this, folderPidl_.get());
}

void TFolderEnumerator::tellTreeSelectParent()
{
    if (tree_) tree_->SelectParentFolder();
}

void TFolderEnumerator::tellComboShowPidl()
{
    if (combo_) combo_->ShowPidl(folderPidl_.get());
}

void TFolderEnumerator::unlinkTreeAndCombo()
{
    // Each side clears its own link and calls back here, which finds nothing left to clear.
    if (auto* tree = std::exchange(tree_, nullptr)) tree->SetFolderEnumerator(nullptr);
    if (auto* combo = std::exchange(combo_, nullptr)) combo->SetFolderEnumerator(nullptr);
}

}  // namespace quarda::shell
