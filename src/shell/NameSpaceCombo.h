#pragma once
// The namespace combo: an owner-drawn drop-down list of where the current folder lies in the
// namespace (the desktop, its items, the volumes of the computer and the folders from the
// current folder's volume down to it), each with its small icon, indented by depth. Picking an
// entry navigates a linked namespace tree or, without one, a linked folder list.
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>

#include "platform/shell/ItemData.h"
#include "platform/shell/ShellInterfaces.h"
#include "shell/AboutProperty.h"

namespace quarda::shell {

class TFolderEnumerator;
class TNameSpaceEnumerator;

struct TItemEntry {
    com::ComPtr<platform::IShellFolder> ParentFolder;  // none for the desktop entry
    platform::items::OwnedPidl RelativePidl;  // none for the desktop entry
    platform::items::OwnedPidl AbsolutePidl;
    int Level = 0;
    int OpenIcon = 0;
    int Icon = 0;
    std::string Path;  // empty for a virtual item
    QString DisplayName;
};

class TNameSpaceCombo : public QComboBox {
public:
    explicit TNameSpaceCombo(QWidget* owner);
    ~TNameSpaceCombo() override;

    TNameSpaceEnumerator* NameSpaceEnumerator() const { return tree_; }
    void SetNameSpaceEnumerator(TNameSpaceEnumerator* tree);
    TFolderEnumerator* FolderEnumerator() const { return list_; }
    void SetFolderEnumerator(TFolderEnumerator* list);
    TAbout About() const { return taAbout; }
    void SetAbout(TAbout) {}

    // Makes the item current (none: the desktop) and rebuilds the entries.
    void ShowPidl(platform::ConstPidl absolutePidl);

    const std::vector<std::unique_ptr<TItemEntry>>& Entries() const { return entries_; }
    platform::ConstPidl CurrentItem() const { return current_.get(); }
    bool DroppedDown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class EntryDelegate;

    void FillEntries();
    void AddEntry(platform::IShellFolder* folder, platform::ConstPidl relative, const QString& name, int openIcon,
                  int icon, int level, platform::ConstPidl absolute);
    void Change();
    void drawEntry(QPainter& painter, const QRect& rect, int entry, bool selected, bool editPart,
                   bool focused = false) const;

    std::vector<std::unique_ptr<TItemEntry>> entries_;
    platform::items::OwnedPidl current_;
    QString CurrentName;
    TNameSpaceEnumerator* tree_ = nullptr;
    TFolderEnumerator* list_ = nullptr;
};

}  // namespace quarda::shell
