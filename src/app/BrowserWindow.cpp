#include "app/BrowserWindow.h"
#include "platform/UiText.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/ReadableColour.h"
#include "controls/NetGradient.h"
#include "shell/FolderList.h"
#include "shell/NameSpaceTree.h"

namespace {

constexpr int kClientWidth = 462;
constexpr int kBannerHeight = 35;
constexpr int kTreeWidth = 171;
constexpr int kSplitterWidth = 3;

TNetGradient* banner(QWidget* parent, const QString& caption)
{
    auto* gradient = new TNetGradient(parent);
    gradient->setObjectName("NetGradient1");
    gradient->setFixedHeight(kBannerHeight);
    gradient->setBeginColor(QColor(192, 192, 192));
    gradient->setEndColor(QColor(255, 255, 255));
    gradient->setNumberOfColors(64);
    gradient->setCaption(caption);
    gradient->setFont(quarda::dialogparts::tahoma(19));
    // The window-text colour over silver and white: black where a dark theme makes it light.
    gradient->setFontColor(
        quarda::readableOn(gradient->palette().color(QPalette::WindowText), QColor(255, 255, 255), QColor(0, 0, 0)));
    gradient->setTextLeft(12);
    gradient->setTextTop(5);
    return gradient;
}

// Folders only, from the desktop down, and nothing dragged or dropped: the window is for picking.
quarda::shell::TNameSpaceEnumerator* tree(QWidget* parent)
{
    auto* folders = new quarda::shell::TNameSpaceEnumerator(parent);
    folders->setObjectName("NameSpaceEnumerator1");
    folders->SetShowVirtualFolders(false);
    folders->SetAllowOLEDrop(false);
    folders->SetAllowOLEDrag(false);
    folders->setIndentation(19);
    folders->setAccessibleName("Folders");
    return folders;
}

// The files of the folder the tree shows, one at a time, by type; nothing renamed, dragged or
// dropped.
quarda::shell::TFolderEnumerator* fileList(QWidget* parent)
{
    using namespace quarda::shell;
    auto* files = new TFolderEnumerator(parent);
    files->setObjectName("FolderEnumerator1");
    files->SetViewStyle(vsReport);
    files->SetAllowRename(false);
    files->SetShowVirtualFolders(false);
    files->SetSortColumn(cnType);
    files->SetFileMask("*.*");
    files->SetAllowOLEDrop(false);
    files->SetAllowOLEDrag(false);
    files->SetHideSelection(false);
    // The list shows its files through a view of each style; a screen reader meets the views.
    files->setAccessibleName("Files");
    for (QAbstractItemView* view : files->findChildren<QAbstractItemView*>()) view->setAccessibleName("Files");
    return files;
}

}  // namespace

TBrowserWindow::TBrowserWindow(QWidget* owner, const char* name, const char* caption, const char* bannerCaption,
                               const char* action, int clientHeight, int panelHeight)
        : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName(name);
    setWindowTitle(Ui::tr(caption));
    setFont(quarda::dialogparts::tahoma(11));

    NetGradient1 = banner(this, Ui::tr(bannerCaption));

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    NameSpaceEnumerator1 = tree(Splitter1);
    FolderEnumerator1 = fileList(Splitter1);
    NameSpaceEnumerator1->SetFolderEnumerator(FolderEnumerator1);
    Splitter1->addWidget(NameSpaceEnumerator1);
    Splitter1->addWidget(FolderEnumerator1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kTreeWidth, kClientWidth - kTreeWidth - kSplitterWidth});

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(panelHeight);
    BitBtn1 = quarda::dialogparts::button(Panel1, "BitBtn1", Ui::tr(action));
    BitBtn1->setDefault(true);
    BitBtn2 = quarda::dialogparts::button(Panel1, "BitBtn2", Ui::tr("Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TBrowserWindow::BitBtn2Click);
    panelGrid_ = new QGridLayout(Panel1);
    panelGrid_->setContentsMargins(8, 5, 8, 5);
    panelGrid_->setVerticalSpacing(4);
    panelGrid_->setColumnStretch(1, 1);
    panelGrid_->addWidget(BitBtn1, 0, 2);
    panelGrid_->addWidget(BitBtn2, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(NetGradient1);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(Panel1);
    setFixedSize(kClientWidth, clientHeight);

    // The keyboard starts in the tree, where a person looks for the folder first.
    NameSpaceEnumerator1->setFocus();
}

std::string TBrowserWindow::firstSelectedPath() const { return FolderEnumerator1->GetSelectedPath(1); }

void TBrowserWindow::FormShow() { FolderEnumerator1->RefreshList(); }

void TBrowserWindow::BitBtn2Click() { reject(); }

void TBrowserWindow::setPanelTabOrder(std::initializer_list<QWidget*> entries)
{
    // The list's view takes the keys; the list around it is only its frame.
    QWidget* previous = FolderEnumerator1->View();
    setTabOrder(NameSpaceEnumerator1, previous);
    for (QWidget* next : entries) {
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

void TBrowserWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window's own showing, not its return after the desktop was minimised.
    if (!event->spontaneous()) FormShow();
}
