// Filling the folder list from its folder, its columns and its order.
#include <sys/stat.h>

#include <unordered_map>

#include <QHeaderView>
#include <QScrollBar>

#include "platform/shell/FileFind.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/Locations.h"
#include "shell/BusyControl.h"
#include "shell/EnumGlobals.h"
#include "shell/FolderColumnTexts.h"
#include "shell/FolderList.h"
#include "shell/FolderViews.h"

namespace quarda::shell {

using namespace platform;
using items::OwnedPidl;

namespace {

// The attributes the list asks of an item it adds.
constexpr std::uint32_t kAskedAttributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_CANRENAME |
                                           SFGAO_CANDELETE | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_SHARE | SFGAO_LINK |
                                           SFGAO_HIDDEN | SFGAO_READONLY;

std::vector<std::string> maskParts(const std::string& mask)
{
    std::vector<std::string> parts;
    int position = 1;
    for (std::string part = NextToken(mask, ";", position); !part.empty(); part = NextToken(mask, ";", position))
        parts.push_back(part);
    return parts;
}

// CompareText: letter case of A to Z aside, other characters by their code.
int compareText(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        const char16_t x = fold(a[i].unicode()), y = fold(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

template <class T>
int sign(T a, T b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// One item as the folder's enumerator handed it out, with what the list learns of it on disk.
struct TFolderEnumerator::Listed {
    Pidl relative = nullptr;
    ItemDetails details;
    bool haveDetails = false;
    bool entry = false;  // an entry of a file-system folder, named by its own bytes
    std::string_view name;  // an entry's name
    std::string path;  // empty without a file-system path
    std::optional<FindData> found;  // the file search
};

void TFolderEnumerator::EnumerateFolder(ConstPidl parentPidl)
{
    if (!folder_) return;
    const BusyControl busy(*this);
    std::vector<FolderItem> items;
    com::ComPtr<IEnumIDList> listing;
    const std::uint32_t flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | (showHidden_ ? SHCONTF_INCLUDEHIDDEN : 0);
    if (com::succeeded(folder_->EnumObjects(this, flags, reinterpret_cast<IEnumIDList**>(listing.put()))) && listing) {
        // The namespace's own enumerators tell each item's details with the item.
        com::ComPtr<IEnumIDListDetails> detailed;
        listing->QueryInterface(IID_IEnumIDListDetails, reinterpret_cast<void**>(detailed.put()));
        std::string folderPath;
        SHGetPathFromIDList(parentPidl, &folderPath);
        const bool everyName = fileMask_ == "*.*";
        const std::vector<std::string> masks = everyName ? std::vector<std::string>{} : maskParts(fileMask_);
        TypeNames types;
        for (;;) {
            Listed listed;
            listed.haveDetails = static_cast<bool>(detailed);
            if (listed.haveDetails) {
                if (detailed->NextWithDetails(&listed.relative, &listed.details) != com::S_OK) break;
            } else {
                std::uint32_t fetched = 0;
                if (listing->Next(1, &listed.relative, &fetched) != com::S_OK || !listed.relative) break;
            }
            FolderItem item;
            item.Data.RelativePidl = OwnedPidl(listed.relative);  // the item owns it from here on
            std::uint32_t attributes = kAskedAttributes;
            if (listed.haveDetails) {
                attributes = listed.details.attributes;
            } else {
                ConstPidl one = listed.relative;
                if (com::failed(folder_->GetAttributesOf(1, &one, &attributes))) attributes = 0;
            }
            if (!showVirtualFolders_ && !(attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR))) continue;
            if (!showFolders_ && (attributes & SFGAO_FOLDER)) continue;
            item.Data.AbsolutePidl = OwnedPidl(ConcatPidls(parentPidl, listed.relative, allocator()));
            item.Data.Attributes = attributes;
            lookUp(listed, item.Data.AbsolutePidl.get(), folderPath);
            if (!everyName && (attributes & SFGAO_FILESYSTEM) && listed.found) {
                bool matches = false;
                for (const auto& m : masks) matches = matches || MatchWildcard(listed.found->name, m);
                if (!matches) continue;
            }
            dress(item, listed, types);
            items.push_back(std::move(item));
        }
    }
    model_->Fill(std::move(items));
    // A fresh listing is in the folder's own order until the next sort: no column's arrow.
    report_->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void TFolderEnumerator::lookUp(Listed& listed, ConstPidl absolute, const std::string& folderPath) const
{
    const auto own = items::first(listed.relative);
    listed.entry = own && own->kind == items::Kind::Entry &&
                   items::listSize(listed.relative) == own->name.size() + items::kNameOffset + 1 + 2;
    if (listed.entry) listed.name = own->name;
    if (listed.entry && !folderPath.empty()) listed.path = childPath(folderPath, listed.name);
    else SHGetPathFromIDList(absolute, &listed.path);
    // What an entry's details already tell, else a look on disk.
    const ItemDetails& d = listed.details;
    if (listed.entry && listed.haveDetails)
        listed.found = FindData{fileAttributesOf(listed.name, d.mode), std::string(listed.name),
                                S_ISDIR(d.mode) ? 0 : d.size, d.modifiedSeconds};
    else if (!listed.path.empty()) listed.found = findFirstFile(listed.path);
}

void TFolderEnumerator::dress(FolderItem& item, const Listed& listed, TypeNames& types)
{
    const std::uint32_t attributes = item.Data.Attributes;
    if (listed.entry) {
        item.Caption = QString::fromUtf8(listed.name.data(), static_cast<qsizetype>(listed.name.size()));
    } else {
        std::string caption;
        GetDisplayName(folder_.get(), listed.relative, SHGDN_NORMAL, caption);
        item.Caption = QString::fromStdString(caption);
    }
    std::string typeName;
    if (listed.entry && listed.haveDetails && !S_ISLNK(listed.details.mode)) {
        // Icon and type from the name alone: a listing opens no file.
        ShFileInfo info;
        SHGetFileInfo(listed.path.c_str(), S_ISDIR(listed.details.mode) ? FILE_ATTRIBUTE_DIRECTORY : 0, &info,
                      sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_TYPENAME);
        item.Image = info.iIcon;
        typeName = info.szTypeName;
    } else {
        item.Image = GetNormalIconIndex(item.Data.AbsolutePidl.get());
        if (attributes & SFGAO_FILESYSTEM) GetTypeName(item.Data.AbsolutePidl.get(), typeName);
    }
    if (attributes & SFGAO_FILESYSTEM) {
        auto t = types.find(typeName);
        if (t == types.end())
            t = types.emplace(typeName, model_->InternTypeName(QString::fromStdString(typeName))).first;
        item.TypeName = t->second;
    } else {
        item.TypeName = model_->InternTypeName(VirtualTypeText(item.Caption));
    }
    if (attributes & SFGAO_SHARE) item.Overlay = kOverlayShare;
    if (attributes & SFGAO_LINK) item.Overlay = kOverlayLink;
    if (listed.found) {
        item.Found = true;
        item.FileAttributes = static_cast<std::uint8_t>(listed.found->attributes);
        item.Detailed = true;
        item.Data.Size = listed.found->size;
        item.Data.Modified = listed.found->modifiedSeconds;
    }
}

void TFolderEnumerator::RefreshList()
{
    const auto selected = SelectedRows();
    const bool hadSelection = !selected.empty();
    const QString remembered = hadSelection ? ItemCaption(selected.front()) : QString();
    QScrollBar* bar = View()->verticalScrollBar();
    const int scrolled = bar ? bar->value() : 0;
    EnumerateFolder(folderPidl_.get());
    if (bar) bar->setValue(scrolled);
    if (!hadSelection || Count() == 0) return;
    int row = 0;
    for (int i = 0; i < Count(); ++i) {
        if (ItemCaption(i) == remembered) {
            row = i;
            break;
        }
    }
    SetSelectedRows({row});
}

void TFolderEnumerator::RebuildColumns()
{
    if (constructing_) return;
    const bool changed = columns_.Changed();
    if (changed)
        for (int c = cnExtension; c < kColumnNames; ++c) columnIndex_[c] = -1;
    std::vector<TColumnName> shown{cnName};
    for (int c = cnExtension; c < kColumnNames; ++c) {
        const auto column = static_cast<TColumnName>(c);
        if (!columns_.GetVisible(column)) continue;
        if (changed) columnIndex_[c] = static_cast<int>(shown.size());
        if (columnIndex_[c] >= 0) shown.push_back(column);
    }
    model_->SetColumns(shown, &columns_);
    for (std::size_t i = 0; i < shown.size(); ++i)
        report_->setColumnWidth(static_cast<int>(i), columns_.GetWidth(shown[i]));
    columns_.SetChanged(false);
    RefreshList();
    update();
}

// Sorting.

TColumnName TFolderEnumerator::SortColumn() const
{
    for (int c = 0; c < kColumnNames; ++c)
        if (columnIndex_[c] == sortColumnIndex_) return static_cast<TColumnName>(c);
    return cnName;
}

void TFolderEnumerator::SetSortColumn(TColumnName column)
{
    if (column == cnName) {
        sortColumnIndex_ = 0;
        sortNow();
        return;
    }
    if (!columns_.GetVisible(column)) return;
    int count = 0;
    for (int c = cnExtension; c <= column; ++c)
        if (columns_.GetVisible(static_cast<TColumnName>(c))) ++count;
    sortColumnIndex_ = count;
    sortNow();
}

void TFolderEnumerator::SetSortOrder(TColumnSortOrder order)
{
    sortOrder_ = order;
    sortNow();
}

void TFolderEnumerator::ListColumnClick(int column)
{
    if (!columnClick_) return;
    if (column == sortColumnIndex_) sortOrder_ = sortOrder_ == soDescending ? soAscending : soDescending;
    else sortOrder_ = soAscending;
    sortColumnIndex_ = column;
    sortNow();
}

int TFolderEnumerator::compareItems(const FolderItem& a, const FolderItem& b) const
{
    if (sortOrder_ == soUnSorted) return 0;
    int result = 0;
    if (sortColumnIndex_ >= 0 && sortColumnIndex_ < model_->columnCount()) {
        switch (const TColumnName column = model_->ColumnAt(sortColumnIndex_)) {
        case cnName: result = compareText(a.Caption, b.Caption); break;
        case cnExtension:
        case cnAttributes:
        case cnType:
            result = model_->ColumnText(a, column).compare(model_->ColumnText(b, column), Qt::CaseInsensitive);
            break;
        case cnSize: result = sign(b.Data.Size, a.Data.Size); break;  // larger first
        case cnModified: result = sign(a.Data.Modified, b.Data.Modified); break;
        }
    }
    // Non-file-system items first, then folders, then files.
    const bool folder1 = a.Data.Attributes & SFGAO_FOLDER, folder2 = b.Data.Attributes & SFGAO_FOLDER;
    const bool fs1 = a.Data.Attributes & SFGAO_FILESYSTEM, fs2 = b.Data.Attributes & SFGAO_FILESYSTEM;
    if (folder1 && !folder2) result = -1;
    if (folder2 && !folder1) result = 1;
    if (!fs1 && fs2) result = -1;
    if (!fs2 && fs1) result = 1;
    return sortOrder_ == soDescending ? -result : result;
}

void TFolderEnumerator::sortNow()
{
    model_->SortBy([this](const FolderItem& a, const FolderItem& b) { return compareItems(a, b); });
    if (sortOrder_ != soUnSorted)
        report_->header()->setSortIndicator(sortColumnIndex_,
                                            sortOrder_ == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int TFolderEnumerator::CompareItems(int row1, int row2) const
{
    if (row1 < 0 || row2 < 0 || row1 >= Count() || row2 >= Count()) return 0;
    return compareItems(model_->Item(row1), model_->Item(row2));
}

}  // namespace quarda::shell
