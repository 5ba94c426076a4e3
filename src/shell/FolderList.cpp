#include "shell/FolderList.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>

#include "platform/ProgramEnd.h"
#include "platform/WideText.h"
#include "platform/shell/DragDrop.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/Locations.h"
#include "platform/shell/ShellFolder.h"
#include "shell/ChangeNotifyThread.h"
#include "shell/DropTarget.h"
#include "shell/EnumGlobals.h"
#include "shell/FolderViews.h"
#include "platform/InotifyTree.h"

namespace quarda::shell {

using namespace platform;
using items::OwnedPidl;

namespace {

// Changes of names, attributes, sizes and times in the folder shown.
constexpr std::uint32_t kWatchFilter = 0x1F;

bool isSpaceOrControl(unsigned char c) { return c <= ' ' || c == 0x7F; }

}  // namespace

TFolderEnumerator::TFolderEnumerator(QWidget* parent)
        : QWidget(parent), model_(new FolderItemModel(this)), report_(new FolderReportView(this)),
          icons_(new FolderIconView(this)), stack_(new QStackedLayout(this)), columns_([this] { RebuildColumns(); })
{
    setObjectName(QStringLiteral("FolderEnumerator"));
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(report_);
    stack_->addWidget(icons_);
    report_->setModel(model_);
    icons_->setModel(model_);
    // One selection for both views, so a change of view keeps it.
    QItemSelectionModel* own = icons_->selectionModel();
    icons_->setSelectionModel(report_->selectionModel());
    delete own;

    model_->CanEdit = [this](int row) { return ListEditing(row); };
    model_->Edited = [this](int row, const QString& text) {
        QString newText = text;
        return ListEdited(row, newText);
    };
    report_->BeginDrag = [this] { ListBeginDrag(); };
    icons_->BeginDrag = [this] { ListBeginDrag(); };
    connect(report_->header(), &QHeaderView::sectionClicked, this, &TFolderEnumerator::ListColumnClick);
    connect(report_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFolderEnumerator::selectionChanged);
    connect(report_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFolderEnumerator::selectionChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, &TFolderEnumerator::selectionChanged);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // A change that came in while a caption was edited is shown once the edit ends.
        connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { showDeferredChange(); });
    }
    SetViewStyle(vsIcon);
    SetMultiSelect(false);
    SetHideSelection(true);
    constructing_ = false;

    // What the window's creation does: the columns, the desktop, the watcher, the drop target.
    columns_.SetChanged(true);
    RebuildColumns();
    initShellFolder();
    watcher_ = std::make_unique<TChangeNotifyThread>(WatchedFolders(), this, kChangeMessage, kWatchFilter);
    dropTarget_ = new TzoDropTarget;
    com::ComPtr<com::IUnknown> unknown;
    dropTarget_->QueryInterface(com::IID_IUnknown, reinterpret_cast<void**>(unknown.put()));
    CoLockObjectExternal(unknown.get(), true, false);
    RegisterDragDrop(report_->viewport(), dropTarget_);
    RegisterDragDrop(icons_->viewport(), dropTarget_);
    unknown.reset();
    dropTarget_->OwnerWindow = this;
    dropTarget_->OnDragEnter = [this](TzoDropTarget* t, std::uint32_t k, Point p, std::uint32_t& e) {
        OleDragEnter(t, k, p, e);
    };
    dropTarget_->OnDragOver = [this](TzoDropTarget* t, std::uint32_t k, Point p, std::uint32_t& e) {
        OleDragOver(t, k, p, e);
    };
    dropTarget_->OnDragLeave = [this](TzoDropTarget* t) { OleDragLeave(t); };
    dropTarget_->OnDrop = [this](TzoDropTarget* t, std::uint32_t k, Point p, std::uint32_t& e) { OleDrop(t, k, p, e); };
}

TFolderEnumerator::~TFolderEnumerator()
{
    watcher_.reset();  // asks the worker to end; it does not wait
    if (dropTarget_) {
        RevokeDragDrop(report_->viewport());
        RevokeDragDrop(icons_->viewport());
        CoLockObjectExternal(dropTarget_, false, true);
        dropTarget_ = nullptr;
    }
    unlinkTreeAndCombo();
    folder_.reset();
    folderPidl_ = OwnedPidl();
    model_->Fill({});
}

void TFolderEnumerator::initShellFolder()
{
    com::ComPtr<IShellFolder> desktop;
    if (com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put())))) terminateProgram(1);
    if (folder_) return;
    Pidl desktopList = nullptr;
    SHGetSpecialFolderLocation(this, CSIDL_DESKTOP, &desktopList);
    bindFolder(desktop, OwnedPidl(desktopList));
    EnumerateFolder(folderPidl_.get());
}

IMalloc* TFolderEnumerator::allocator() const { return ListAllocator(); }

// The shell's windows for the list's commands belong to the list's parent, or to the list
// itself when it is a window of its own.
QWidget* TFolderEnumerator::ownerWindow() const
{
    return parentWidget() ? parentWidget() : const_cast<TFolderEnumerator*>(this);
}

void TFolderEnumerator::bindFolder(com::ComPtr<IShellFolder> folder, OwnedPidl folderPidl)
{
    folder_ = std::move(folder);
    folderPidl_ = std::move(folderPidl);
    moveWatch();
}

std::vector<std::string> TFolderEnumerator::WatchedFolders() const
{
    static const char kDesktop[2] = {0, 0};
    const auto at = resolve(folderPidl_ ? folderPidl_.get() : reinterpret_cast<ConstPidl>(kDesktop));
    if (!at || at->path.empty()) return {};
    return {at->path};
}

void TFolderEnumerator::moveWatch()
{
    if (watcher_) watcher_->SetFolders(WatchedFolders());
}

bool TFolderEnumerator::event(QEvent* event)
{
    if (event->type() == ChangeNotifyEvent::eventType()) {
        if (static_cast<ChangeNotifyEvent*>(event)->message() == kChangeMessage) changeNotified();
        return true;
    }
    return QWidget::event(event);
}

void TFolderEnumerator::changeNotified()
{
    if (!autoRefresh_) return;
    // Nothing refreshes under a drag or an edit in place; one refresh follows when it ends.
    if (dragging_) {
        changedWhileDragging_ = true;
        return;
    }
    if (renaming_ || report_->Editing() || icons_->Editing()) {
        changedWhileEditing_ = true;
        return;
    }
    RefreshList();
}

void TFolderEnumerator::showDeferredChange()
{
    QTimer::singleShot(0, this, [this] {
        if (!changedWhileEditing_) return;
        changedWhileEditing_ = false;
        changeNotified();
    });
}

// Properties.

void TFolderEnumerator::SetShowVirtualFolders(bool show)
{
    showVirtualFolders_ = show;
    RefreshList();
}

void TFolderEnumerator::SetShowFolders(bool show)
{
    showFolders_ = show;
    RefreshList();
}

void TFolderEnumerator::SetShowHidden(bool show)
{
    showHidden_ = show;
    EnumerateFolder(folderPidl_.get());
}

void TFolderEnumerator::SetFileMask(const std::string& mask)
{
    const bool blank = std::all_of(mask.begin(), mask.end(),
                                   [](char c) { return isSpaceOrControl(static_cast<unsigned char>(c)); });
    fileMask_ = blank ? "*.*" : mask;
    RefreshList();
}

void TFolderEnumerator::SetViewStyle(TViewStyle style)
{
    viewStyle_ = style;
    model_->SetLargeIcons(style == vsIcon);
    const int small = SystemImageList::small().iconSize();
    const int large = style == vsIcon ? SystemImageList::large().iconSize() : small;
    report_->setIconSize(QSize(small, small));
    icons_->setIconSize(QSize(large, large));
    if (style == vsReport) {
        stack_->setCurrentWidget(report_);
        return;
    }
    icons_->setViewMode(style == vsIcon ? QListView::IconMode : QListView::ListMode);
    icons_->setFlow(style == vsList ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
    stack_->setCurrentWidget(icons_);
}

void TFolderEnumerator::SetMultiSelect(bool multi)
{
    multiSelect_ = multi;
    const auto mode = multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    report_->setSelectionMode(mode);
    icons_->setSelectionMode(mode);
}

void TFolderEnumerator::SetHideSelection(bool hide)
{
    hideSelection_ = hide;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)}) {
        QPalette p = view->palette();
        const QPalette plain;
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   hide ? plain.color(QPalette::Inactive, QPalette::Base)
                        : plain.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   hide ? plain.color(QPalette::Inactive, QPalette::Text)
                        : plain.color(QPalette::Active, QPalette::HighlightedText));
        view->setPalette(p);
    }
}

QAbstractItemView* TFolderEnumerator::View() const
{
    return viewStyle_ == vsReport ? static_cast<QAbstractItemView*>(report_) : static_cast<QAbstractItemView*>(icons_);
}

// Navigation.

void TFolderEnumerator::SetFolder(const std::string& folder)
{
    folderText_ = folder;
    com::ComPtr<IShellFolder> desktop;
    if (folder.empty() || com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put())))) {
        if (!folder_ && desktop) bindFolder(desktop, OwnedPidl());
        EnumerateFolder(nullptr);
        return;
    }
    const std::u16string wide = toWide(folder);
    Pidl parsedList = nullptr;
    if (com::failed(desktop->ParseDisplayName(this, nullptr, wide.c_str(), nullptr, &parsedList, nullptr))) return;
    const OwnedPidl parsed(parsedList);
    com::ComPtr<IShellFolder> bound;
    const HResult hr = desktop->BindToObject(parsed.get(), nullptr, IID_IShellFolder,
                                             reinterpret_cast<void**>(bound.put()));
    if (com::failed(hr)) return;
    bindFolder(bound, OwnedPidl(ConcatPidls(nullptr, parsed.get(), allocator())));
    EnumerateFolder(folderPidl_.get());
    tellTreeNavigateTo();
    tellComboShowPidl();
}

void TFolderEnumerator::showFolder(IShellFolder* folder, ConstPidl absolutePidl)
{
    com::ComPtr<IShellFolder> bound;
    if (folder) {
        folder->AddRef();
        bound = com::ComPtr<IShellFolder>::adopt(folder);
    }
    bindFolder(bound, OwnedPidl(absolutePidl ? ConcatPidls(nullptr, absolutePidl, allocator()) : nullptr));
    EnumerateFolder(folderPidl_.get());
}

// The sender's kind decides which of the other two controls is told.
void TFolderEnumerator::ShowFolder(TNameSpaceEnumerator*, IShellFolder* folder, bool, ConstPidl absolutePidl)
{
    showFolder(folder, absolutePidl);
    tellComboShowPidl();
}

void TFolderEnumerator::ShowFolder(TNameSpaceCombo*, IShellFolder* folder, bool, ConstPidl absolutePidl)
{
    showFolder(folder, absolutePidl);
    tellTreeNavigateTo();
}

void TFolderEnumerator::upOneFolder()
{
    if (!folderPidl_ || GetPidlSize(folderPidl_.get()) <= 2) return;  // the desktop is shown
    // A parent that has vanished too is passed over, up to the nearest one that is there.
    int levels = 0;
    OwnedPidl parent;
    com::ComPtr<IShellFolder> bound;
    while (!bound && folderPidl_ && GetPidlSize(folderPidl_.get()) > 2) {
        // The shown folder's own list loses its last item too, so each round goes a level up.
        parent = OwnedPidl(TruncateToParent(folderPidl_.get(), allocator()));
        ++levels;
        BindAbsoluteFolder(parent.get(), bound);
    }
    if (bound) {
        bindFolder(bound, OwnedPidl(ConcatPidls(nullptr, parent.get(), allocator())));
    } else {
        com::ComPtr<IShellFolder> desktop;
        if (com::failed(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put())))) {
            EnumerateFolder(folderPidl_.get());
            return;
        }
        bindFolder(desktop, OwnedPidl());
    }
    if (levels == 1) tellTreeSelectParent();
    else tellTreeNavigateTo();
    tellComboShowPidl();
    EnumerateFolder(folderPidl_.get());
}

// Selection.

std::vector<int> TFolderEnumerator::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : report_->selectionModel()->selectedRows(0)) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFolderEnumerator::SetSelectedRows(const std::vector<int>& rows)
{
    QItemSelection selection;
    for (int row : rows)
        if (row >= 0 && row < Count())
            selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    QItemSelectionModel* s = report_->selectionModel();
    s->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty() && rows.front() >= 0 && rows.front() < Count())
        s->setCurrentIndex(model_->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

void TFolderEnumerator::selectionChanged()
{
    if (OnSelectionChange) OnSelectionChange(this);
}

int TFolderEnumerator::GetSelectedCount() const { return static_cast<int>(SelectedRows().size()); }

std::vector<ConstPidl> TFolderEnumerator::selectedPidls() const
{
    std::vector<ConstPidl> pidls;
    for (int row : SelectedRows()) pidls.push_back(model_->Item(row).Data.RelativePidl.get());
    return pidls;
}

int TFolderEnumerator::GetSelectedPidls(ConstPidl* pidls) const
{
    if (!pidls) return 0;
    const auto selected = selectedPidls();
    std::copy(selected.begin(), selected.end(), pidls);
    return static_cast<int>(selected.size());
}

std::string TFolderEnumerator::itemPath(int row) const
{
    std::string path;
    if (row >= 0 && row < Count()) SHGetPathFromIDList(model_->Item(row).Data.AbsolutePidl.get(), &path);
    return path;
}

std::string TFolderEnumerator::GetSelectedPath(int n) const
{
    const auto rows = SelectedRows();
    if (n < 1 || n > static_cast<int>(rows.size())) return {};
    return itemPath(rows[static_cast<std::size_t>(n - 1)]);
}

int TFolderEnumerator::ItemAt(const QPoint& viewportPoint) const
{
    const QModelIndex i = View()->indexAt(viewportPoint);
    return i.isValid() ? i.row() : -1;
}

QString TFolderEnumerator::ItemText(int row, TColumnName column) const
{
    return model_->ColumnText(model_->Item(row), column);
}

// Input: the keys and mouse buttons the list takes from its views.

bool TFolderEnumerator::eventFilter(QObject* watched, QEvent* event)
{
    const bool isView = watched == report_ || watched == icons_;
    const bool isViewport = watched == report_->viewport() || watched == icons_->viewport();
    if (isView && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (report_->Editing() || icons_->Editing()) return false;
        const int k = key->key();
        const bool ours = k == Qt::Key_Backspace || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Delete ||
                          k == Qt::Key_F5 || (k == Qt::Key_A && (key->modifiers() & Qt::ControlModifier));
        if (event->type() == QEvent::KeyPress) return ours;  // ours act on release only
        if (key->isAutoRepeat()) return ours;
        if (KeyCommand(k, key->modifiers())) return true;
        if (OnKeyUp) OnKeyUp(this, k, key->modifiers());
        return false;
    }
    if (isViewport) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            ListDblClick(mouse->position().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The selection changes only as the menu's rule says, on the release.
            View()->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::RightButton) return false;
            if (shellContextMenu_) ListContextMenu(mouse->position().toPoint(), mouse->globalPosition().toPoint());
            else if (popupMenu_) popupMenu_->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::ContextMenu) return true;  // the release above shows it
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quarda::shell
