#include "shell/NameSpaceCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/Locations.h"
#include "platform/shell/ShellFolder.h"
#include "shell/EnumGlobals.h"
#include "shell/NameSpaceTree.h"

#include "shell/FolderList.h"

namespace quarda::shell {

using namespace quarda::platform;
using items::OwnedPidl;

namespace {

IMalloc* allocator() { return &shellAllocator(); }

QString textOf(const std::string& name) { return QString::fromStdU16String(toWide(name)); }

bool sameTextIgnoringAsciiCase(const QString& a, const std::string& b)
{
    const std::string left = fromWide(a.toStdU16String());
    if (left.size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (low(left[i]) != low(b[i])) return false;
    }
    return true;
}

// The items of a folder (folders only, hidden ones left out), each passed to visit as an owned list.
template <class Visit>
void forEachFolder(IShellFolder* folder, QWidget* owner, const Visit& visit)
{
    com::ComPtr<IEnumIDList> list;
    if (!folder ||
        com::failed(folder->EnumObjects(owner, SHCONTF_FOLDERS, reinterpret_cast<IEnumIDList**>(list.put()))))
        return;
    Pidl raw = nullptr;
    while (list->Next(1, &raw, nullptr) == com::S_OK) {
        OwnedPidl item(raw);
        if (!visit(item.get())) return;
    }
}

}  // namespace

// Draws the entries of the open list with their icons, indented by level.
class TNameSpaceCombo::EntryDelegate final : public QStyledItemDelegate {
public:
    explicit EntryDelegate(TNameSpaceCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        combo_->drawEntry(*painter, option.rect, index.row(), selected, false,
                          (option.state & QStyle::State_HasFocus) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return {base.width(), std::max(base.height(), SystemImageList::small().iconSize() + 2)};
    }

private:
    TNameSpaceCombo* combo_;
};

TNameSpaceCombo::TNameSpaceCombo(QWidget* owner) : QComboBox(owner)
{
    setObjectName(QStringLiteral("TNameSpaceCombo"));
    setEditable(false);
    setMaxVisibleItems(10);
    setIconSize(QSize(SystemImageList::small().iconSize(), SystemImageList::small().iconSize()));
    setItemDelegate(new EntryDelegate(this));
    connect(this, &QComboBox::activated, this, [this](int) { Change(); });
    FillEntries();
}

TNameSpaceCombo::~TNameSpaceCombo()
{
    // The links point both ways; neither side may keep a pointer to a combo that is gone.
    if (auto* tree = std::exchange(tree_, nullptr)) tree->SetNameSpaceCombo(nullptr);
    if (auto* list = std::exchange(list_, nullptr)) list->SetNameSpaceCombo(nullptr);
}

bool TNameSpaceCombo::DroppedDown() const { return view() && view()->isVisible(); }

void TNameSpaceCombo::SetNameSpaceEnumerator(TNameSpaceEnumerator* tree)
{
    if (list_) list_->SetNameSpaceCombo(nullptr);
    list_ = nullptr;
    if (tree_) tree_->SetNameSpaceCombo(nullptr);
    tree_ = tree;
    if (tree_) {
        tree_->SetNameSpaceCombo(this);
        FillEntries();
    }
}

void TNameSpaceCombo::SetFolderEnumerator(TFolderEnumerator* list)
{
    if (tree_) tree_->SetNameSpaceCombo(nullptr);
    tree_ = nullptr;
    if (list_) list_->SetNameSpaceCombo(nullptr);
    list_ = list;
    if (list_) {
        list_->SetNameSpaceCombo(this);
        FillEntries();
    }
}

void TNameSpaceCombo::ShowPidl(ConstPidl absolutePidl)
{
    current_ = OwnedPidl();
    com::ComPtr<IShellFolder> desktop;
    if (com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put())))) return;
    std::string name;
    if (!absolutePidl || GetDisplayName(desktop.get(), absolutePidl, SHGDN_NORMAL, name)) {
        if (absolutePidl) current_ = OwnedPidl(ConcatPidls(nullptr, absolutePidl, allocator()));
        CurrentName = textOf(name);
        FillEntries();
    }
}

void TNameSpaceCombo::AddEntry(IShellFolder* folder, ConstPidl relative, const QString& name, int openIcon, int icon,
                               int level, ConstPidl absolute)
{
    auto entry = std::make_unique<TItemEntry>();
    if (folder) folder->AddRef();
    entry->ParentFolder = com::ComPtr<IShellFolder>::adopt(folder);
    if (relative) entry->RelativePidl = OwnedPidl(ConcatPidls(nullptr, relative, allocator()));
    entry->AbsolutePidl = OwnedPidl(ConcatPidls(nullptr, absolute, allocator()));
    SHGetPathFromIDList(absolute, &entry->Path);
    entry->Level = level;
    entry->OpenIcon = openIcon;
    entry->Icon = icon;
    entry->DisplayName = name;
    const bool isCurrent = current_ ? (PidlsEqual(entry->AbsolutePidl.get(), current_.get()) ||
                                       sameTextIgnoringAsciiCase(CurrentName, entry->Path))
                                    : entries_.empty();
    entries_.push_back(std::move(entry));
    if (isCurrent) setCurrentIndex(static_cast<int>(entries_.size()) - 1);
}

void TNameSpaceCombo::FillEntries()
{
    entries_.clear();
    clear();
    QWidget* owner = parentWidget();
    Pidl raw = nullptr;
    if (com::succeeded(SHGetSpecialFolderLocation(owner, CSIDL_DESKTOP, &raw))) {
        const OwnedPidl desktopList(raw);
        ShFileInfo info;
        SHGetFileInfo(reinterpret_cast<const char*>(desktopList.get()), 0, &info, sizeof info,
                      SHGFI_PIDL | SHGFI_DISPLAYNAME);
        int icon = 0, open = 0;
        GetIconIndices(desktopList.get(), icon, open);
        addItem(QStringLiteral(" "));
        AddEntry(nullptr, nullptr, textOf(info.szDisplayName), open, icon, 1, desktopList.get());
    }
    com::ComPtr<IShellFolder> desktop;
    if (com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put())))) return;
    raw = nullptr;
    SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &raw);
    const OwnedPidl computer(raw);

    // The current item's second item: the volume it lies on, when it lies below the computer.
    ConstPidl pathRest = current_.get();
    OwnedPidl skipped(TakeFirstItem(pathRest, allocator()));
    OwnedPidl currentVolume(TakeFirstItem(pathRest, allocator()));

    forEachFolder(desktop.get(), owner, [&](ConstPidl item) {
        std::string name;
        GetDisplayName(desktop.get(), item, SHGDN_NORMAL, name);
        int icon = 0, open = 0;
        GetIconIndices(item, icon, open);
        addItem(QStringLiteral(" "));
        AddEntry(desktop.get(), item, textOf(name), open, icon, 2, item);
        if (!PidlsEqual(item, computer.get())) return true;
        com::ComPtr<IShellFolder> computerFolder;
        BindAbsoluteFolder(computer.get(), computerFolder);
        if (!computerFolder) return true;
        forEachFolder(computerFolder.get(), owner, [&](ConstPidl volume) {
            const OwnedPidl absolute(ConcatPidls(computer.get(), volume, allocator()));
            std::string volumeName;
            GetDisplayName(computerFolder.get(), volume, SHGDN_NORMAL, volumeName);
            int vIcon = 0, vOpen = 0;
            GetIconIndices(absolute.get(), vIcon, vOpen);
            addItem(QStringLiteral(" "));
            AddEntry(computerFolder.get(), volume, textOf(volumeName), vOpen, vIcon, 4, absolute.get());
            if (!skipped || !currentVolume || !PidlsEqual(currentVolume.get(), volume)) return true;
            // The folders of the current path below its volume.
            com::ComPtr<IShellFolder> parent = computerFolder;
            OwnedPidl matched(ConcatPidls(nullptr, volume, allocator()));
            OwnedPidl matchedAbsolute(ConcatPidls(nullptr, absolute.get(), allocator()));
            ConstPidl rest = pathRest;
            for (int counter = 3;; ++counter) {
                OwnedPidl next(TakeFirstItem(rest, allocator()));
                if (!next) break;
                com::ComPtr<IShellFolder> folder;
                BindSubFolder(matched.get(), parent.get(), folder);
                if (!folder) break;
                bool found = false;
                forEachFolder(folder.get(), owner, [&](ConstPidl child) {
                    if (!PidlsEqual(child, next.get())) return true;
                    OwnedPidl childAbsolute(ConcatPidls(matchedAbsolute.get(), child, allocator()));
                    std::string childName;
                    GetDisplayName(folder.get(), child, SHGDN_NORMAL, childName);
                    int cIcon = 0, cOpen = 0;
                    GetIconIndices(childAbsolute.get(), cIcon, cOpen);
                    addItem(QStringLiteral(" "));
                    AddEntry(folder.get(), child, textOf(childName), cOpen, cIcon, 2 * counter, childAbsolute.get());
                    matched = OwnedPidl(ConcatPidls(nullptr, child, allocator()));
                    matchedAbsolute = std::move(childAbsolute);
                    found = true;
                    return false;
                });
                if (!found) break;
                parent = folder;
            }
            return true;
        });
        return true;
    });
}

void TNameSpaceCombo::Change()
{
    // Moving through the open list chooses nothing; the choice counts when the list closes.
    if (DroppedDown() || currentIndex() < 0 || currentIndex() >= static_cast<int>(entries_.size())) return;
    const TItemEntry& entry = *entries_[static_cast<std::size_t>(currentIndex())];
    if (tree_) {
        const OwnedPidl target(ConcatPidls(nullptr, entry.AbsolutePidl.get(), allocator()));
        tree_->NavigateTo(this, target.get());
        return;
    }
    if (list_ && entry.ParentFolder) {
        com::ComPtr<IShellFolder> folder;
        if (com::failed(
                entry.ParentFolder->BindToObject(entry.RelativePidl.get(), nullptr, IID_IShellFolder, folder.put())))
            return;
        std::uint32_t attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER;
        ConstPidl item = entry.RelativePidl.get();
        if (com::failed(entry.ParentFolder->GetAttributesOf(1, &item, &attributes))) attributes = 0;
        const OwnedPidl target(ConcatPidls(nullptr, entry.AbsolutePidl.get(), allocator()));
        list_->ShowFolder(this, folder.get(),
                          (attributes & (SFGAO_FILESYSTEM | SFGAO_FOLDER)) == (SFGAO_FILESYSTEM | SFGAO_FOLDER),
                          target.get());
    }
}

void TNameSpaceCombo::drawEntry(QPainter& painter, const QRect& rect, int number, bool selected, bool editPart,
                                bool focused) const
{
    const QPalette& pal = palette();
    if (number < 0 || number >= static_cast<int>(entries_.size())) {
        painter.fillRect(rect, pal.brush(QPalette::Base));
        return;
    }
    const TItemEntry& entry = *entries_[static_cast<std::size_t>(number)];
    painter.fillRect(rect, selected ? pal.brush(QPalette::Highlight) : pal.brush(QPalette::Base));
    const int indent = (!DroppedDown() || editPart) ? 1 : entry.Level * 10;
    auto& list = SystemImageList::small();
    const int size = list.iconSize();
    const QIcon icon = list.icon(selected ? entry.OpenIcon : entry.Icon);
    icon.paint(&painter, QRect(rect.left() + indent, rect.top() + (rect.height() - size) / 2, size, size),
               Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
    const int x = rect.left() + indent + size + 4;
    if (focused) {
        // The focus is shown on the text alone, as the indentation is no part of the entry.
        const QSize text = painter.fontMetrics().size(Qt::TextSingleLine, entry.DisplayName);
        const QRect marked(x, rect.top() + (rect.height() - text.height()) / 2, text.width(), text.height());
        painter.fillRect(marked, pal.brush(QPalette::Highlight));
        QStyleOptionFocusRect focus;
        focus.rect = marked;
        focus.palette = pal;
        focus.backgroundColor = pal.color(QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.setPen(selected || focused ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter.drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     entry.DisplayName);
}

void TNameSpaceCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    drawEntry(painter, field, currentIndex(), false, true);
}

}  // namespace quarda::shell
