// The namespace tree over real temporary folders: its root, lazy expansion, refresh, links and
// watches.
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>

#include "platform/shell/Allocator.h"
#include "platform/shell/ImageList.h"
#include "platform/shell/ItemData.h"
#include "shell/ChangeNotifyThread.h"
#include "shell/EnumGlobals.h"
#include "shell/NameSpaceCombo.h"
#include "NameSpaceTreeFixture.h"
#include "support/CaseName.h"

using namespace quarda;
using namespace quarda::test;
using quarda::platform::items::OwnedPidl;
namespace fs = std::filesystem;

namespace {

struct RootCase {
    const char* name;
    shell::TRootedAt rootedAt;
    bool badFolder;
    shell::TRootedAt readsBack;
    const char* text;  // empty: the root folder's own name
};

class TreeRoot : public NameSpaceTreeTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(TreeRoot, IsTheChosenPlaceAndAnUnparsableFolderFallsBackToTheComputer)
{
    const RootCase& c = GetParam();
    auto* tree = new TNameSpaceEnumerator(window_.get());
    if (c.rootedAt == shell::raFileSystem) tree->SetRootFolder(c.badFolder ? "relative/../nowhere\x01" : root_);
    tree->SetRootedAt(c.rootedAt);
    EXPECT_EQ(tree->RootedAt(), c.readsBack);
    TTreeNode* root = tree->RootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text, *c.text ? QString(c.text) : QString("tree"));
    EXPECT_EQ(tree->Selected(), root);
    EXPECT_EQ(root->data->AbsolutePidl.get() == nullptr, c.rootedAt == shell::raDesktop);
    EXPECT_TRUE(root->data->RelativePidl);
    EXPECT_TRUE(root->data->HasChildren);
    EXPECT_FALSE(root->data->Enumerated);
    EXPECT_TRUE(root->children.empty()) << "nothing is enumerated before the first expansion";
    EXPECT_GE(root->image, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TreeRoot,
    ::testing::Values(RootCase{"Desktop", shell::raDesktop, false, shell::raDesktop, "Desktop"},
                      RootCase{"Computer", shell::raMyComputer, false, shell::raMyComputer, "Computer"},
                      RootCase{"Network", shell::raNetworkNeighbourhood, false, shell::raNetworkNeighbourhood,
                               "Network"},
                      RootCase{"StartMenu", shell::raStartMenu, false, shell::raStartMenu, "applications"},
                      RootCase{"Programs", shell::raProgramFiles, false, shell::raProgramFiles, "applications"},
                      RootCase{"Folder", shell::raFileSystem, false, shell::raFileSystem, ""},
                      RootCase{"UnparsableFolder", shell::raFileSystem, true, shell::raMyComputer, "Computer"}),
    quarda::test::DescribedBy<&RootCase::name>());

TEST_F(NameSpaceTreeTest, ExpandsLazilyWithFoldersOnlySortedAndHiddenOnesShown)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    EXPECT_TRUE(root->data->Enumerated);
    EXPECT_EQ(texts(root), QStringList({".hidden", "A", "b", "c"}));
    TTreeNode* c = child(root, "c");
    EXPECT_FALSE(c->data->Enumerated);
    EXPECT_TRUE(c->children.empty());
    EXPECT_TRUE(tree->Items()->hasChildren(tree->IndexOf(c)));
    EXPECT_FALSE(tree->Items()->hasChildren(tree->IndexOf(child(root, "b"))));
    EXPECT_EQ(pathOf(c), root_ + "/c");
    EXPECT_EQ(tree->Items()->data(tree->IndexOf(c), shell::NameSpaceTreeModel::OverlayIndexRole).toInt(), -1);
    tree->ExpandNode(c);
    EXPECT_EQ(texts(c), QStringList({"inner"}));
}

TEST_F(NameSpaceTreeTest, DesktopChildrenKeepTheShellsOrderAndLinksGetTheLinkOverlay)
{
    fs::create_directories(home() / "Desktop/zeta");
    fs::create_directories(home() / "Desktop/alpha");
    fs::create_directory_symlink(root_, home() / "Desktop/linked");
    auto* tree = new TNameSpaceEnumerator(window_.get());
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    const QStringList names = texts(root);
    ASSERT_GE(names.size(), 7);
    EXPECT_EQ(names.mid(0, 4), QStringList({"Home", "Computer", "Network", "Trash"}));
    // The desktop is no file-system folder, so its entries are not sorted again.
    EXPECT_EQ(names.mid(4).size(), 3);
    TTreeNode* linked = child(root, "linked");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(tree->Items()->data(tree->IndexOf(linked), shell::NameSpaceTreeModel::OverlayIndexRole).toInt(), 1);
}

TEST_F(NameSpaceTreeTest, RefreshReusesNodesByNameRemovesVanishedOnesAndSortsNewOnes)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    TTreeNode* c = child(root, "c");
    tree->ExpandNode(c);
    TTreeNode* inner = child(c, "inner");
    tree->Select(inner);
    fs::remove(root_ + "/b");
    fs::create_directory(root_ + "/Ba");
    fs::remove(root_ + "/c/inner");
    tree->RefreshTree();
    EXPECT_EQ(texts(root), QStringList({".hidden", "A", "Ba", "c"}));
    EXPECT_EQ(child(root, "c"), c) << "a node whose name stayed is the same node";
    EXPECT_TRUE(c->data->Enumerated);
    EXPECT_TRUE(tree->isExpanded(tree->IndexOf(c)));
    EXPECT_TRUE(c->children.empty());
    EXPECT_EQ(tree->Selected(), c) << "the selection moves from a vanished node to its parent";
}

TEST_F(NameSpaceTreeTest, TwoSiblingsOfTheSameNameStayTwoNodesAfterARefresh)
{
    fs::create_directories(home() / "Desktop/Home");  // beside the desktop's own Home
    auto* tree = new TNameSpaceEnumerator(window_.get());
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    EXPECT_EQ(texts(root).count("Home"), 2);
    tree->RefreshTree();
    EXPECT_EQ(texts(root).count("Home"), 2);
    EXPECT_EQ(texts(root).count("Trash"), 1);
}

TEST_F(NameSpaceTreeTest, AFolderThatCannotBeReadLosesItsChildrenAndNothingDangles)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    TTreeNode* c = child(root, "c");
    tree->ExpandNode(c);
    tree->Select(child(c, "inner"));
    // The folder goes away while shown: its node is read again, then its parent drops it.
    fs::remove_all(root_ + "/c");
    tree->RefreshNode(c);
    tree->RefreshNode(root);
    EXPECT_EQ(child(root, "c"), nullptr);
    EXPECT_EQ(tree->Selected(), root);
    if (getuid() != 0) {
        fs::create_directories(root_ + "/locked/x");
        chmod((root_ + "/locked").c_str(), 0);
        tree->RefreshNode(root);
        TTreeNode* locked = child(root, "locked");
        ASSERT_NE(locked, nullptr);
        tree->ExpandNode(locked);
        EXPECT_TRUE(locked->children.empty());
        chmod((root_ + "/locked").c_str(), 0755);
    }
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(NameSpaceTreeTest, ExpandAllEndsOnALinkLoop)
{
    fs::create_directory_symlink(root_, root_ + "/c/inner/back");
    auto* tree = makeTree();
    tree->SetExpandAll(true);
    TTreeNode* inner = child(child(tree->RootNode(), "c"), "inner");
    ASSERT_NE(inner, nullptr);
    TTreeNode* back = child(inner, "back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->data->Enumerated) << "the folder it leads to was opened already";
    EXPECT_TRUE(child(tree->RootNode(), "A")->data->Enumerated);

    auto* desktop = new TNameSpaceEnumerator(window_.get());
    desktop->SetExpandAll(true);
    EXPECT_FALSE(desktop->RootNode()->data->Enumerated) << "the desktop is never opened whole";
}

TEST_F(NameSpaceTreeTest, LinkedComboFollowsOnlyTheListedMoments)
{
    auto* tree = makeTree();
    auto* combo = new shell::TNameSpaceCombo(window_.get());
    combo->SetNameSpaceEnumerator(tree);
    EXPECT_EQ(tree->NameSpaceCombo(), combo);
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    int changes = 0;
    tree->OnSelectionChange = [&](TNameSpaceEnumerator* sender) {
        EXPECT_EQ(sender, tree);
        ++changes;
    };
    tree->Select(child(root, "A"));  // programmatic: the combo stays
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->CurrentItem(), nullptr);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), child(root, "b"));
    ASSERT_NE(combo->CurrentItem(), nullptr);
    EXPECT_TRUE(shell::PidlsEqual(combo->CurrentItem(), child(root, "b")->data->AbsolutePidl.get()));
    // A click on the text follows; one far to the right of it does not.
    window_->show();
    TTreeNode* c = child(root, "c");
    const QRect row = tree->visualRect(tree->IndexOf(c));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 2, row.center().y()));
    EXPECT_EQ(tree->Selected(), c);
    EXPECT_TRUE(shell::PidlsEqual(combo->CurrentItem(), child(root, "b")->data->AbsolutePidl.get()));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 22, row.center().y()));
    EXPECT_TRUE(shell::PidlsEqual(combo->CurrentItem(), c->data->AbsolutePidl.get()));
    delete combo;
    EXPECT_EQ(tree->NameSpaceCombo(), nullptr);
}

TEST_F(NameSpaceTreeTest, NavigateToFollowsAPathInADesktopTreeAndSelectsTheRootElsewhere)
{
    auto* tree = new TNameSpaceEnumerator(window_.get());
    auto* combo = new shell::TNameSpaceCombo(window_.get());
    const OwnedPidl target(platform::absoluteListOfPath(root_ + "/c/inner"));
    tree->NavigateTo(combo, target.get());
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->text, "inner");
    EXPECT_TRUE(shell::PidlsEqual(tree->Selected()->data->AbsolutePidl.get(), target.get()));

    auto* rooted = makeTree();
    rooted->NavigateTo(combo, target.get());
    EXPECT_EQ(rooted->Selected(), rooted->RootNode());
}

TEST_F(NameSpaceTreeTest, KeysWalkTheWholeTreeOrderAndFallThroughAtTheEnds)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    TTreeNode* c = child(root, "c");
    tree->ExpandNode(c);
    tree->collapse(tree->IndexOf(c));  // collapsed branches count
    tree->Select(c);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), child(c, "inner"));
    QTest::keyClick(tree, Qt::Key_Down);  // the last node: the view's own handling
    EXPECT_EQ(tree->Selected(), child(c, "inner"));
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(tree->Selected(), c);
    tree->Select(child(root, ".hidden"));
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(tree->Selected(), root);
    fs::create_directory(root_ + "/d");
    QTest::keyClick(tree, Qt::Key_F5);
    EXPECT_NE(child(root, "d"), nullptr);
}

TEST_F(NameSpaceTreeTest, DeleteSendsTheFolderToTheTrashAfterTheShellAsksAndSelectsTheParent)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    tree->Select(child(root, "b"));
    messages_.answer(platform::FileAnswer::Yes);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(tree->Selected(), root);
    ASSERT_EQ(messages_.fileQuestions().size(), 1u);
    EXPECT_EQ(messages_.fileQuestions()[0].kind, platform::FileQuestionKind::Delete);
    EXPECT_FALSE(fs::exists(root_ + "/b"));
    EXPECT_TRUE(fs::is_directory(home() / ".local/share/Trash/files/b"));
    // The root cannot be deleted: Delete only clears the selection.
    tree->Select(root);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_TRUE(fs::is_directory(root_));
}

TEST_F(NameSpaceTreeTest, RenameInPlaceSucceedsOrRestoresTheTextAndNeverReplaces)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    EXPECT_FALSE(tree->Items()->setData(tree->IndexOf(root), "other")) << "the root is never renamed";
    tree->ExpandNode(root);
    TTreeNode* c = child(root, "c");
    tree->ExpandNode(c);
    ASSERT_TRUE(tree->Items()->setData(tree->IndexOf(c), "renamed"));
    EXPECT_EQ(c->text, "renamed");
    EXPECT_TRUE(fs::is_directory(root_ + "/renamed/inner"));
    EXPECT_EQ(pathOf(c), root_ + "/renamed");
    EXPECT_EQ(pathOf(child(c, "inner")), root_ + "/renamed/inner") << "what lies below follows the new name";

    writeFile(root_ + "/A/keep.txt", "mine");
    EXPECT_FALSE(tree->Items()->setData(tree->IndexOf(c), "A"));
    EXPECT_EQ(c->text, "renamed");
    EXPECT_EQ(readFile(root_ + "/A/keep.txt"), "mine");
    ASSERT_EQ(messages_.shown().size(), 1u) << "the shell says why";

    tree->SetAllowRename(false);
    EXPECT_FALSE(tree->Items()->setData(tree->IndexOf(c), "again"));
}

TEST_F(NameSpaceTreeTest, WatchesFollowEnumeratedNodesAndOnlyTheChangedNodeIsRead)
{
    auto* tree = makeTree();
    EXPECT_TRUE(tree->WatchedFolders().empty());
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    EXPECT_EQ(tree->WatchedFolders(), std::vector<std::string>({root_}));
    TTreeNode* c = child(root, "c");
    tree->ExpandNode(c);
    EXPECT_EQ(tree->WatchedFolders(), std::vector<std::string>({root_, root_ + "/c"}));

    // A folder made in an expanded node appears by itself, and the other node is not read again.
    TTreeNode* inner = child(c, "inner");
    const QPersistentModelIndex innerIndex = tree->IndexOf(inner);
    ASSERT_TRUE(waitFor([&] { return tree->Watcher()->status().watchedFolders == 2; }));
    QTest::qWait(100);  // the stamps are no longer recent
    fs::create_directory(root_ + "/c/new");
    ASSERT_TRUE(waitFor([&] { return child(c, "new") != nullptr; }));
    EXPECT_EQ(child(c, "inner"), inner);

    // After a rename the tree keeps refreshing, under the new name.
    ASSERT_TRUE(tree->Items()->setData(tree->IndexOf(c), "moved"));
    EXPECT_EQ(tree->WatchedFolders(), std::vector<std::string>({root_, root_ + "/moved"}));
    QTest::qWait(100);
    fs::create_directory(root_ + "/moved/later");
    ASSERT_TRUE(waitFor([&] { return child(c, "later") != nullptr; }));

    fs::remove_all(root_ + "/moved");
    ASSERT_TRUE(waitFor([&] { return child(root, "moved") == nullptr; }));
    EXPECT_EQ(tree->WatchedFolders(), std::vector<std::string>({root_}));
}

// The watch reaches a node's folder on the watcher's own thread, which a busy machine runs late:
// a folder made after the node was read and before it is watched appears all the same.
TEST_F(NameSpaceTreeTest, AFolderMadeBeforeTheWatchReachesItsNodeAppears)
{
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    const ScopedEnvironment slowWatch("QUARDA_TEST_SLOW_WATCH", "500");
    TTreeNode* c = child(root, "c");
    tree->ExpandNode(c);
    fs::create_directory(root_ + "/c/early");
    EXPECT_TRUE(waitFor([&] { return child(c, "early") != nullptr; }));
}

TEST_F(NameSpaceTreeTest, NamesThatAreNotUtf8OrVeryLongKeepTheirBytes)
{
    const std::string odd = "caf\xE9-\xFF";  // Latin-1 bytes
    const std::string longName(250, 'n');
    fs::create_directory(root_ + "/" + odd);
    fs::create_directory(root_ + "/" + longName);
    auto* tree = makeTree();
    TTreeNode* root = tree->RootNode();
    tree->ExpandNode(root);
    ASSERT_EQ(root->children.size(), 6u);
    TTreeNode* found = nullptr;
    for (auto& c : root->children)
        if (pathOf(c.get()) == root_ + "/" + odd) found = c.get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(quarda::fromWide(found->text.toStdU16String()), odd);
    EXPECT_NE(child(root, QString::fromStdString(longName)), nullptr);
    ASSERT_TRUE(tree->Items()->setData(tree->IndexOf(found), found->text + "2"));
    EXPECT_TRUE(fs::is_directory(root_ + "/" + odd + "2"));
}

TEST_F(NameSpaceTreeTest, WithoutVirtualFoldersTheDesktopKeepsOnlyFileSystemPlaces)
{
    auto* tree = new TNameSpaceEnumerator(window_.get());
    tree->ExpandNode(tree->RootNode());
    EXPECT_NE(child(tree->RootNode(), "Trash"), nullptr);
    TTreeNode* computer = child(tree->RootNode(), "Computer");
    tree->SetShowVirtualFolders(false);
    EXPECT_EQ(child(tree->RootNode(), "Trash"), nullptr);
    EXPECT_EQ(child(tree->RootNode(), "Computer"), computer) << "an ancestor of file-system folders stays";
    EXPECT_NE(child(tree->RootNode(), "Home"), nullptr);
}

TEST_F(NameSpaceTreeTest, EveryItemListGoesBackToTheAllocatorWithTheTreeAndCombo)
{
    const std::size_t before = platform::liveShellBlocks();
    {
        auto* tree = new TNameSpaceEnumerator(window_.get());
        auto* combo = new shell::TNameSpaceCombo(window_.get());
        combo->SetNameSpaceEnumerator(tree);
        const OwnedPidl target(platform::absoluteListOfPath(root_ + "/c/inner"));
        tree->NavigateTo(combo, target.get());
        tree->RefreshTree();
        ASSERT_TRUE(tree->Items()->setData(tree->IndexOf(tree->Selected()), "renamed"));
        delete tree;
        delete combo;
    }
    EXPECT_EQ(platform::liveShellBlocks(), before);
}

}  // namespace
