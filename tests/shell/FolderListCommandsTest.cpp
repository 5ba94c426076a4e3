// The folder list's commands driven by real key and mouse events: the keys, double-click on a
// folder and on a file, the context menu's reselection, and renaming in place.
#include <filesystem>

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "FolderListFixture.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/Locations.h"
#include "platform/shell/ShellFolder.h"
#include "shell/EnumGlobals.h"
#include "shell/FolderViews.h"
#include "shell/NameSpaceCombo.h"
#include "shell/NameSpaceTree.h"

// Stands in for the desktop's default applications: records what it was asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    std::vector<std::string> paths;

public slots:
    void open(const QUrl& url) { paths.push_back(url.toLocalFile().toStdString()); }
};

namespace quarda::test {
namespace {

using namespace shell;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string shownPath(const TFolderEnumerator& list)
{
    std::string path;
    platform::SHGetPathFromIDList(list.FolderPidl(), &path);
    return path;
}

void release(TFolderEnumerator& list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(list.View(), key, modifiers);
}

class FolderListCommands : public FolderListTest {
protected:
    FolderListCommands()
    {
        makeFolder(at("sub/inner"));
        for (const char* name : {"a.txt", "b.txt", "c.txt", "sub/x.txt"}) makeFile(at(name));
        list_ = makeList(root());
        list_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
        list_->OnKeyUp = [this](TFolderEnumerator*, int key, Qt::KeyboardModifiers) { keysUp_.push_back(key); };
    }
    std::unique_ptr<TFolderEnumerator> list_;
    std::vector<int> keysUp_;
    OpenedFiles opened_;
};

TEST_F(FolderListCommands, BackspaceGoesUpOneFolderAndStopsAtTheDesktop)
{
    list_->SetFolder(at("sub/inner"));
    release(*list_, Qt::Key_Backspace);
    EXPECT_EQ(shownPath(*list_), at("sub"));
    EXPECT_EQ(captions(*list_), (Names{"inner", "x.txt"}));
    EXPECT_TRUE(keysUp_.empty());

    // One level below the desktop: Backspace shows the desktop, which has no list of its own.
    platform::items::OwnedPidl homeItem(platform::items::makeOne(platform::items::Kind::Home, {}));
    com::ComPtr<platform::IShellFolder> home;
    BindAbsoluteFolder(homeItem.get(), home);
    ASSERT_TRUE(home);
    list_->ShowFolder(static_cast<TNameSpaceEnumerator*>(nullptr), home.get(), true, homeItem.get());
    EXPECT_GE(rowOf(*list_, "tree"), 0);
    release(*list_, Qt::Key_Backspace);
    EXPECT_EQ(list_->FolderPidl(), nullptr);
    EXPECT_GE(rowOf(*list_, "Computer"), 0);
    const auto desktop = captions(*list_);
    release(*list_, Qt::Key_Backspace);
    EXPECT_EQ(captions(*list_), desktop);
}

TEST_F(FolderListCommands, BackspaceStillWorksWhenTheFolderShownHasVanished)
{
    list_->SetFolder(at("sub/inner"));
    fs::remove_all(at("sub"));
    list_->RefreshList();
    EXPECT_EQ(list_->Count(), 0);
    EXPECT_TRUE(dialogs_.shown().empty());
    release(*list_, Qt::Key_Backspace);  // sub is gone too: up to the tree
    EXPECT_EQ(shownPath(*list_), root());
    EXPECT_EQ(captions(*list_), (Names{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FolderListCommands, CtrlASelectsAllAndTheListKeysRaiseNoKeyUp)
{
    list_->SetMultiSelect(true);
    release(*list_, Qt::Key_A);  // the view's own type-ahead at most, never all
    EXPECT_LE(selected(*list_).size(), 1u);
    release(*list_, Qt::Key_A, Qt::ControlModifier);
    const Names all{"a.txt", "b.txt", "c.txt", "sub"};
    EXPECT_EQ(selected(*list_), all);
    release(*list_, Qt::Key_F5);
    EXPECT_EQ(selected(*list_), Names{"a.txt"});  // the refill keeps the first selected caption
    release(*list_, Qt::Key_Return);
    EXPECT_EQ(opened_.paths, Names{at("a.txt")});
    release(*list_, Qt::Key_X);
    // Only the keys the list does not take reach OnKeyUp (Ctrl itself is one of them).
    std::erase(keysUp_, Qt::Key_Control);
    EXPECT_EQ(keysUp_, std::vector<int>{Qt::Key_X});
}

TEST_F(FolderListCommands, EnterRunsTheDefaultCommandOfTheSelectedFilesOnly)
{
    release(*list_, Qt::Key_Return);
    EXPECT_TRUE(opened_.paths.empty());
    select(*list_, {"b.txt"});
    release(*list_, Qt::Key_Enter);
    EXPECT_EQ(opened_.paths, Names{at("b.txt")});
    EXPECT_EQ(shownPath(*list_), root());
}

TEST_F(FolderListCommands, DeleteSendsTheSelectionToTheTrashAfterTheShellsQuestion)
{
    select(*list_, {"b.txt"});
    dialogs_.answer(platform::FileAnswer::No);
    release(*list_, Qt::Key_Delete);
    EXPECT_TRUE(fs::exists(at("b.txt")));
    dialogs_.answer(platform::FileAnswer::Yes);
    release(*list_, Qt::Key_Delete);
    ASSERT_EQ(dialogs_.fileQuestions().size(), 2u);
    EXPECT_EQ(dialogs_.fileQuestions()[1].kind, platform::FileQuestionKind::Delete);
    EXPECT_FALSE(fs::exists(at("b.txt")));
    EXPECT_TRUE(fs::exists(platform::trashFilesFolder() + "/b.txt"));
    EXPECT_GE(rowOf(*list_, "b.txt"), 0);  // the list does not refill itself for it
}

TEST_F(FolderListCommands, DoubleClickOpensAFolderInPlaceAndAFileWithItsApplication)
{
    int asked = 0;
    bool execute = false;
    list_->OnDoubleClick = [&](TFolderEnumerator*, bool& bExecute) {
        ++asked;
        bExecute = execute;
    };
    QWidget* viewport = list_->View()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(*list_, rowOf(*list_, "sub")));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownPath(*list_), root());  // the handler said no

    execute = true;
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(*list_, rowOf(*list_, "sub")));
    EXPECT_EQ(shownPath(*list_), at("sub"));
    EXPECT_EQ(captions(*list_), (Names{"inner", "x.txt"}));
    EXPECT_EQ(list_->WatchedFolders(), Names{at("sub")});

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(*list_, rowOf(*list_, "x.txt")));
    EXPECT_EQ(opened_.paths, Names{at("sub/x.txt")});
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 5, viewport->height() - 5));
    EXPECT_EQ(opened_.paths.size(), 1u);  // the background: nothing
}

TEST_F(FolderListCommands, OpeningAFolderAndGoingUpMoveTheLinkedTreeAndCombo)
{
    QWidget owner;
    TNameSpaceEnumerator tree(&owner);
    TNameSpaceCombo combo(&owner);
    tree.SetFolderEnumerator(list_.get());
    combo.SetFolderEnumerator(list_.get());
    auto treeShows = [&] {
        std::string path;
        if (TNameSpaceEnumerator::TTreeNode* node = tree.Selected(); node && node->data->AbsolutePidl)
            platform::SHGetPathFromIDList(node->data->AbsolutePidl.get(), &path);
        return path;
    };
    auto comboFollows = [&] { return PidlsEqual(combo.CurrentItem(), list_->FolderPidl()); };

    list_->SetFolder(root());
    EXPECT_EQ(treeShows(), root());
    EXPECT_TRUE(comboFollows());
    QTest::mouseDClick(list_->View()->viewport(), Qt::LeftButton, {}, centreOf(*list_, rowOf(*list_, "sub")));
    EXPECT_EQ(shownPath(*list_), at("sub"));
    EXPECT_EQ(treeShows(), at("sub"));
    EXPECT_TRUE(comboFollows());
    release(*list_, Qt::Key_Backspace);
    EXPECT_EQ(shownPath(*list_), root());
    EXPECT_EQ(treeShows(), root());
    EXPECT_TRUE(comboFollows());
}

// Closes the shell's menu as soon as it is up, noting what was selected meanwhile.
struct MenuWatch {
    explicit MenuWatch(TFolderEnumerator& watched) : list(watched)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu->objectName() != QStringLiteral("ShellContextMenu")) return;
            ++shown;
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) entries.push_back(a->text().toStdString());
            whileShown = FolderListTest::selected(this->list);
            menu->close();
        });
        timer.start();
    }
    TFolderEnumerator& list;
    QTimer timer;
    int shown = 0;
    Names entries;
    Names whileShown;
};

TEST_F(FolderListCommands, TheContextMenuIsForTheItemUnderThePointerAndTheSelectionComesBack)
{
    select(*list_, {"a.txt"});
    QWidget* viewport = list_->View()->viewport();
    {
        MenuWatch watch(*list_);
        QTest::mouseClick(viewport, Qt::RightButton, {}, centreOf(*list_, rowOf(*list_, "c.txt")));
        EXPECT_EQ(watch.shown, 1);
        EXPECT_EQ(watch.whileShown, Names{"c.txt"});
        ASSERT_FALSE(watch.entries.empty());
        EXPECT_EQ(watch.entries.front(), "&Open");
    }
    EXPECT_EQ(selected(*list_), Names{"a.txt"});
    {
        MenuWatch watch(*list_);
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(viewport->width() - 5, viewport->height() - 5));
        pumpFor(50);
        EXPECT_EQ(watch.shown, 0);  // the background has no menu
    }
    EXPECT_EQ(selected(*list_), Names{"a.txt"});

    // Without the shell's menu the list's own popup menu shows.
    QMenu own;
    own.addAction(QStringLiteral("Own"));
    list_->SetShellContextMenu(false);
    list_->SetPopupMenu(&own);
    QTest::mouseClick(viewport, Qt::RightButton, {}, centreOf(*list_, 0));
    EXPECT_TRUE(pumpUntil([&] { return own.isVisible(); }));
    own.close();
}

TEST_F(FolderListCommands, TheDefaultCommandCanBeChosenFromTheMenu)
{
    QTimer chooser;
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != QStringLiteral("ShellContextMenu")) return;
        menu->setActiveAction(menu->actions().front());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    chooser.start();
    QTest::mouseClick(list_->View()->viewport(), Qt::RightButton, {}, centreOf(*list_, rowOf(*list_, "c.txt")));
    EXPECT_EQ(opened_.paths, Names{at("c.txt")});
}

QLineEdit* editorOf(TFolderEnumerator& list) { return list.View()->viewport()->findChild<QLineEdit*>(); }

// The delegate commits on a later turn of the event loop, and the editor goes once it has.
void commitInPlace(TFolderEnumerator& list, QLineEdit* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(pumpUntil([&] { return editorOf(list) == nullptr; })) << "the edit was never committed";
}

// Types a new caption into the editor that F2 opens and commits it with Enter.
void renameInPlace(TFolderEnumerator& list, const std::string& caption, const QString& text)
{
    FolderListTest::select(list, {caption});
    QTest::keyClick(list.View(), Qt::Key_F2);
    auto* editor = editorOf(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    commitInPlace(list, editor);
}

TEST_F(FolderListCommands, RenamingInPlaceRenamesOrRestoresTheCaption)
{
    renameInPlace(*list_, "a.txt", QStringLiteral("renamed.txt"));
    const int row = rowOf(*list_, "renamed.txt");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(fs::exists(at("renamed.txt")));
    EXPECT_FALSE(fs::exists(at("a.txt")));
    EXPECT_EQ(list_->GetSelectedPath(1), at("renamed.txt"));  // the item's lists follow the name
    EXPECT_TRUE(dialogs_.shown().empty());

    // A name that is taken is refused by the shell (with its message); nothing is replaced.
    renameInPlace(*list_, "renamed.txt", QStringLiteral("b.txt"));
    EXPECT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_GE(rowOf(*list_, "renamed.txt"), 0);
    EXPECT_EQ(readFile(at("b.txt")), "x");
    EXPECT_TRUE(fs::exists(at("renamed.txt")));
    EXPECT_NE(list_->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    list_->SetAllowRename(false);
    select(*list_, {"c.txt"});
    QTest::keyClick(list_->View(), Qt::Key_F2);
    EXPECT_EQ(editorOf(*list_), nullptr);
}

TEST_F(FolderListCommands, ANameThatIsNotUtf8IsRenamedExactly)
{
    const std::string odd = "caf\xE9.txt";
    makeFile(at(odd));
    list_->RefreshList();
    const int row = rowOf(*list_, "caf\xEF\xBF\xBD.txt");
    ASSERT_GE(row, 0);
    list_->SetSelectedRows({row});
    QTest::keyClick(list_->View(), Qt::Key_F2);
    auto* editor = editorOf(*list_);
    ASSERT_NE(editor, nullptr);
    commitInPlace(*list_, editor);  // unchanged: nothing is renamed
    EXPECT_TRUE(fs::exists(at(odd)));
    renameInPlace(*list_, "caf\xEF\xBF\xBD.txt", QStringLiteral("cafe.txt"));
    EXPECT_FALSE(fs::exists(at(odd)));
    EXPECT_TRUE(fs::exists(at("cafe.txt")));
}

}  // namespace
}  // namespace quarda::test

#include "FolderListCommandsTest.moc"
