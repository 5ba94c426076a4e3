// Files dropped onto the folder list: where they go, which drops are refused, and what a drop
// does by its effect.
#include <QAbstractItemView>

#include "platform/shell/Locations.h"
#include "shell/DropTarget.h"
#include "shell/EnumGlobals.h"
#include "shell/FileCommands.h"
#include "shell/FolderList.h"
#include "shell/ShortcutName.h"

namespace quarda::shell {

using namespace platform;

std::string TFolderEnumerator::dropPathAt(const Point& screen, int* row) const
{
    const QPoint local = View()->viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
    int under = ItemAt(local);
    // Only a folder takes what is dropped on it; over a file the drop goes to the folder shown.
    if (under >= 0 && !(model_->Item(under).Data.Attributes & SFGAO_FOLDER)) under = -1;
    model_->SetDropHighlight(under);
    *row = under;
    if (under >= 0) return itemPath(under);
    std::string path;
    SHGetPathFromIDList(folderPidl_.get(), &path);
    return path;
}

void TFolderEnumerator::OleDragEnter(TzoDropTarget* sender, std::uint32_t, Point point, std::uint32_t&)
{
    if (!allowOLEDrop_) {
        sender->Effect = DROPEFFECT_NONE;
        return;
    }
    int row = -1;
    if (dropPathAt(point, &row).empty()) sender->Effect = DROPEFFECT_NONE;
}

void TFolderEnumerator::OleDragOver(TzoDropTarget* sender, std::uint32_t, Point point, std::uint32_t&)
{
    if (!allowOLEDrop_) {
        sender->Effect = DROPEFFECT_NONE;
        return;
    }
    int row = -1;
    const std::string path = dropPathAt(point, &row);
    if (path.empty()) sender->Effect = DROPEFFECT_NONE;
    // Not into the folder the dragged files come from.
    else if (row >= 0 && sender->SourceFolder == AppendBackslash(path)) sender->Effect = DROPEFFECT_NONE;
}

void TFolderEnumerator::OleDragLeave(TzoDropTarget*)
{
    if (allowOLEDrop_) model_->SetDropHighlight(-1);
}

void TFolderEnumerator::OleDrop(TzoDropTarget* sender, std::uint32_t, Point, std::uint32_t&)
{
    if (sender->Effect == DROPEFFECT_NONE) {
        model_->SetDropHighlight(-1);
        return;
    }
    std::string target;
    if (model_->DropHighlight() >= 0) target = itemPath(model_->DropHighlight());
    else SHGetPathFromIDList(folderPidl_.get(), &target);
    if (!target.empty()) {
        target = AppendBackslash(target);
        std::vector<std::string> files;
        if (sender->GetFiles(files) && !files.empty()) {
            switch (sender->Effect) {
            case DROPEFFECT_COPY: ShellFileOperation(ownerWindow(), FO_COPY, files, target); break;
            case DROPEFFECT_MOVE: ShellFileOperation(ownerWindow(), FO_MOVE, files, target); break;
            case DROPEFFECT_LINK:
                for (const auto& file : files) CreateShortcutUnderFreeName(target, file, nullptr);
                break;
            default: break;
            }
        }
    }
    model_->SetDropHighlight(-1);
}

}  // namespace quarda::shell
