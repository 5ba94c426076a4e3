// The folder list's calls on the namespace tree and combo it is linked to, so that the three
// show the same folder. Built with the calls once those controls are part of the build.
#include <utility>

#include "shell/FolderList.h"

#if __has_include("shell/NameSpaceEnumerator.h")
#include "shell/NameSpaceEnumerator.h"
#define QUARDA_HAVE_NAMESPACE_TREE 1
#endif
#if __has_include("shell/NameSpaceCombo.h")
#include "shell/NameSpaceCombo.h"
#define QUARDA_HAVE_NAMESPACE_COMBO 1
#endif

namespace quarda::shell {

void TFolderEnumerator::tellTreeNavigateTo()
{
#ifdef QUARDA_HAVE_NAMESPACE_TREE
    if (tree_) tree_->NavigateTo(this, folderPidl_);
#endif
}

void TFolderEnumerator::tellTreeSelectParent()
{
#ifdef QUARDA_HAVE_NAMESPACE_TREE
    if (tree_) tree_->SelectParentFolder();
#endif
}

void TFolderEnumerator::tellComboShowPidl()
{
#ifdef QUARDA_HAVE_NAMESPACE_COMBO
    if (combo_) combo_->ShowPidl(folderPidl_);
#endif
}

void TFolderEnumerator::unlinkTreeAndCombo()
{
    // Each side clears its own link and calls back here, which finds nothing left to clear.
#ifdef QUARDA_HAVE_NAMESPACE_TREE
    if (auto* tree = std::exchange(tree_, nullptr)) tree->SetFolderEnumerator(nullptr);
#endif
#ifdef QUARDA_HAVE_NAMESPACE_COMBO
    if (auto* combo = std::exchange(combo_, nullptr)) combo->SetFolderEnumerator(nullptr);
#endif
    tree_ = nullptr;
    combo_ = nullptr;
}

}  // namespace quarda::shell
