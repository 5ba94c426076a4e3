// The tree's drops (real drag events on its viewport), its context menu and its links to a
// folder list.
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "shell/EnumGlobals.h"
#include "shell/FolderList.h"
#include "NameSpaceTreeFixture.h"
#include "support/CaseName.h"

using namespace quarda;
using namespace quarda::test;
namespace fs = std::filesystem;

namespace {

constexpr Qt::DropActions kAll = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

class TreeDrops : public NameSpaceTreeTest {
protected:
    void SetUp() override
    {
        NameSpaceTreeTest::SetUp();
        source_ = (home() / "from").string();
        fs::create_directories(source_);
        writeFile(source_ + "/report.txt", "report");
        tree_ = makeTree();
        window_->show();
        tree_->ExpandNode(tree_->RootNode());
        QApplication::processEvents();
    }

    static QMimeData* files(const std::vector<std::string>& paths)
    {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
        mime->setUrls(urls);
        return mime;
    }

    // Drags the data over the node and drops it; true when the drop was taken.
    bool dropOn(TTreeNode* node, QMimeData* mime, Qt::KeyboardModifiers keys)
    {
        const std::unique_ptr<QMimeData> owned(mime);
        QWidget* port = tree_->viewport();
        const QPoint at = tree_->visualRect(tree_->IndexOf(node)).center();
        QDragEnterEvent enter(at, kAll, mime, Qt::LeftButton, keys);
        QApplication::sendEvent(port, &enter);
        QDragMoveEvent move(at, kAll, mime, Qt::LeftButton, keys);
        QApplication::sendEvent(port, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(port, &leave);
            return false;
        }
        EXPECT_TRUE(node->dropHighlighted);
        QDropEvent drop(at, kAll, mime, Qt::LeftButton, keys);
        QApplication::sendEvent(port, &drop);
        EXPECT_FALSE(node->dropHighlighted);
        return drop.isAccepted();
    }

    std::string source_;
    TNameSpaceEnumerator* tree_ = nullptr;
};

struct DropCase {
    const char* name;
    Qt::KeyboardModifiers keys;
    bool moved;
    bool copied;
    bool linked;
};

class TreeDropEffect : public TreeDrops, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TreeDropEffect, FollowsTheKeysHeld)
{
    const DropCase& c = GetParam();
    TTreeNode* target = child(tree_->RootNode(), "A");
    ASSERT_TRUE(dropOn(target, files({source_ + "/report.txt"}), c.keys));
    EXPECT_EQ(fs::exists(source_ + "/report.txt"), !c.moved);
    EXPECT_EQ(fs::exists(root_ + "/A/report.txt"), c.moved || c.copied);
    EXPECT_EQ(fs::exists(root_ + "/A/Shortcut to report.desktop"), c.linked);
}

INSTANTIATE_TEST_SUITE_P(Keys, TreeDropEffect,
                         ::testing::Values(DropCase{"NoKeyMoves", Qt::NoModifier, true, false, false},
                                           DropCase{"ShiftMoves", Qt::ShiftModifier, true, false, false},
                                           DropCase{"CtrlCopies", Qt::ControlModifier, false, true, false},
                                           DropCase{"CtrlShiftLinks", Qt::ControlModifier | Qt::ShiftModifier, false,
                                                    false, true}),
                         quarda::test::DescribedBy<&DropCase::name>());

TEST_F(TreeDrops, ALinkDropTakesAFreeNameAndReplacesNothing)
{
    TTreeNode* target = child(tree_->RootNode(), "A");
    writeFile(root_ + "/A/Shortcut to report.desktop", "mine");
    ASSERT_TRUE(dropOn(target, files({source_ + "/report.txt"}), Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(readFile(root_ + "/A/Shortcut to report.desktop"), "mine");
    const std::string made = readFile(root_ + "/A/Shortcut to report (2).desktop");
    EXPECT_NE(made.find("Type=Link"), std::string::npos);
}

TEST_F(TreeDrops, RefusesItsOwnFolderOtherDataVirtualNodesAndAllWhenDropsAreOff)
{
    TTreeNode* a = child(tree_->RootNode(), "A");
    writeFile(root_ + "/A/here.txt", "here");
    EXPECT_FALSE(dropOn(a, files({root_ + "/A/here.txt"}), Qt::ControlModifier)) << "into the folder it comes from";
    auto* text = new QMimeData;
    text->setText(QStringLiteral("just words"));
    EXPECT_FALSE(dropOn(a, text, Qt::NoModifier));
    tree_->SetAllowOLEDrop(false);
    EXPECT_FALSE(dropOn(a, files({source_ + "/report.txt"}), Qt::NoModifier));
    tree_->SetAllowOLEDrop(true);

    auto* desktop = new TNameSpaceEnumerator(window_.get());
    desktop->show();
    QApplication::processEvents();
    tree_ = desktop;
    EXPECT_FALSE(dropOn(desktop->RootNode(), files({source_ + "/report.txt"}), Qt::NoModifier));
    EXPECT_TRUE(fs::exists(source_ + "/report.txt"));
    EXPECT_FALSE(fs::exists(root_ + "/A/report.txt"));
}

TEST_F(TreeDrops, TheContextMenuIsTheNodesAndTheSelectionComesBack)
{
    TTreeNode* root = tree_->RootNode();
    TTreeNode* b = child(root, "b");
    tree_->Select(root);
    bool shown = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu && menu->objectName() == "ShellContextMenu";
        EXPECT_EQ(tree_->Selected(), b);
        if (menu) menu->close();
    });
    const QPoint at = tree_->visualRect(tree_->IndexOf(b)).center();
    QTest::mousePress(tree_->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(tree_->Selected(), root) << "a right press marks nothing";
    QTest::mouseRelease(tree_->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(shown);
    EXPECT_EQ(tree_->Selected(), root);
}

TEST_F(TreeDrops, ALinkedListShowsWhatTheTreePicksAndTheLinkClearsBothWays)
{
    auto* list = new shell::TFolderEnumerator(window_.get());
    tree_->SetFolderEnumerator(list);
    EXPECT_EQ(list->NameSpaceEnumerator(), tree_);
    TTreeNode* root = tree_->RootNode();
    EXPECT_TRUE(shell::PidlsEqual(list->FolderPidl(), root->data->AbsolutePidl.get())) << "linking shows the selection";
    tree_->Select(child(root, "A"));
    EXPECT_TRUE(shell::PidlsEqual(list->FolderPidl(), root->data->AbsolutePidl.get())) << "a programmatic selection";
    QTest::keyClick(tree_, Qt::Key_Down);
    TTreeNode* b = child(root, "b");
    EXPECT_TRUE(shell::PidlsEqual(list->FolderPidl(), b->data->AbsolutePidl.get()));
    tree_->SelectParentFolder();
    EXPECT_EQ(tree_->Selected(), root);
    EXPECT_TRUE(shell::PidlsEqual(list->FolderPidl(), root->data->AbsolutePidl.get()));
    QStringList shown;
    for (int i = 0; i < list->Count(); ++i) shown << list->ItemCaption(i);
    EXPECT_TRUE(shown.contains("f.txt"));

    tree_->NavigateTo(list, child(root, "c")->data->AbsolutePidl.get());
    EXPECT_EQ(tree_->Selected(), root) << "only a desktop-rooted tree walks a path";

    delete list;
    EXPECT_EQ(tree_->FolderEnumerator(), nullptr);
    auto* other = new shell::TFolderEnumerator(window_.get());
    tree_->SetFolderEnumerator(other);
    delete tree_;
    EXPECT_EQ(other->NameSpaceEnumerator(), nullptr);
}

TEST_F(TreeDrops, ADragOutPicksTheNodeFirstAndEndsWithTheButton)
{
    auto* list = new shell::TFolderEnumerator(window_.get());
    tree_->SetFolderEnumerator(list);
    TTreeNode* root = tree_->RootNode();
    TTreeNode* b = child(root, "b");
    TTreeNode* a = child(root, "A");
    ASSERT_NE(tree_->Selected(), b);
    const QRect row = tree_->visualRect(tree_->IndexOf(b));
    const QPoint from(row.left() + 28, row.center().y());  // on the text, after the icon
    const QPoint to = tree_->visualRect(tree_->IndexOf(a)).center();
    // The drag loop runs until the button is released.
    QTimer::singleShot(100, [&] {
        QTest::mouseMove(tree_->viewport(), to);
        QTimer::singleShot(100, [&] { QTest::mouseRelease(tree_->viewport(), Qt::LeftButton, {}, to); });
    });
    QTest::mousePress(tree_->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(tree_->viewport(), from + QPoint(30, 0));
    EXPECT_TRUE(waitFor([&] { return shell::PidlsEqual(list->FolderPidl(), b->data->AbsolutePidl.get()); }))
        << "a drag starts with a pick";
    EXPECT_EQ(tree_->Selected(), b);
    EXPECT_TRUE(fs::is_directory(root_ + "/b"));
}

TEST_F(TreeDrops, ASecondClickOnTheSelectedLabelRenamesInPlaceButNeverTheRoot)
{
    TTreeNode* root = tree_->RootNode();
    TTreeNode* b = child(root, "b");
    auto clickLabel = [&](TTreeNode* node) {
        const QRect row = tree_->visualRect(tree_->IndexOf(node));
        QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 28, row.center().y()));
    };
    auto editor = [&] { return tree_->findChild<QLineEdit*>(); };
    tree_->Select(root);
    clickLabel(root);
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(editor(), nullptr) << "the root is never renamed";

    tree_->Select(b);
    clickLabel(b);
    ASSERT_TRUE(waitFor([&] { return editor() != nullptr && editor()->isVisible(); }));
    editor()->setText(QStringLiteral("b2"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(fs::is_directory(root_ + "/b2"));
    EXPECT_EQ(b->text, "b2");
    EXPECT_NE(tree_->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(tree_->updatesEnabled());
}

}  // namespace
