// The namespace combo: its entries and levels, ShowPidl, its links, and the open list that
// navigates nothing until it closes.
#include <QAbstractItemView>
#include <QTest>

#include "platform/shell/ItemData.h"
#include "shell/EnumGlobals.h"
#include "shell/FolderList.h"
#include "shell/NameSpaceCombo.h"
#include "NameSpaceTreeFixture.h"

using namespace quarda;
using namespace quarda::test;
using quarda::platform::items::OwnedPidl;
namespace fs = std::filesystem;

namespace {

using shell::TNameSpaceCombo;

std::vector<int> levels(const TNameSpaceCombo& combo)
{
    std::vector<int> out;
    for (const auto& e : combo.Entries()) out.push_back(e->Level);
    return out;
}

TEST_F(NameSpaceTreeTest, ANewComboListsTheDesktopItsItemsAndTheVolumes)
{
    TNameSpaceCombo combo(window_.get());
    ASSERT_GE(combo.Entries().size(), 6u);
    EXPECT_EQ(combo.count(), static_cast<int>(combo.Entries().size()));
    EXPECT_EQ(combo.itemText(0), " ");
    EXPECT_EQ(combo.currentIndex(), 0);
    const auto& e = combo.Entries();
    EXPECT_EQ(e[0]->DisplayName, "Desktop");
    EXPECT_EQ(e[0]->Level, 1);
    EXPECT_EQ(e[0]->ParentFolder.get(), nullptr);
    QStringList second;
    for (const auto& entry : e)
        if (entry->Level == 2) second << entry->DisplayName;
    EXPECT_EQ(second.mid(0, 4), QStringList({"Home", "Computer", "Network", "Trash"}));
    EXPECT_EQ(e[3]->Level, 4) << "the volumes follow the computer";
    EXPECT_EQ(e[3]->Path, "/");
}

TEST_F(NameSpaceTreeTest, ShowPidlListsThePathBelowItsVolumeWithDeeperLevels)
{
    TNameSpaceCombo combo(window_.get());
    const std::string folder = root_ + "/c/inner";
    const OwnedPidl target(platform::absoluteListOfPath(folder));
    combo.ShowPidl(target.get());
    const auto all = levels(combo);
    ASSERT_FALSE(all.empty());
    // The entries after the drives: the parts of the path, two levels apart from 6 on.
    std::vector<int> chain;
    QStringList names;
    for (const auto& entry : combo.Entries())
        if (entry->Level >= 6) {
            chain.push_back(entry->Level);
            names << entry->DisplayName;
        }
    ASSERT_GE(chain.size(), 3u);
    for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i], 6 + 2 * static_cast<int>(i));
    EXPECT_EQ(names.mid(names.size() - 3), QStringList({"tree", "c", "inner"}));
    ASSERT_GE(combo.currentIndex(), 0);
    const auto& current = *combo.Entries()[static_cast<std::size_t>(combo.currentIndex())];
    EXPECT_EQ(current.Path, folder);
    EXPECT_EQ(current.Level, chain.back());

    combo.ShowPidl(nullptr);
    EXPECT_EQ(combo.currentIndex(), 0) << "none is the desktop";
    EXPECT_EQ(combo.CurrentItem(), nullptr);

    // A list whose name cannot be had leaves the entries as they were, with no current item.
    combo.ShowPidl(target.get());
    const std::size_t shown = combo.Entries().size();
    const unsigned char foreign[] = {5, 0, 'Z', 'x', 0, 0, 0};
    combo.ShowPidl(reinterpret_cast<platform::ConstPidl>(foreign));
    EXPECT_EQ(combo.Entries().size(), shown);
    EXPECT_EQ(combo.CurrentItem(), nullptr);
}

TEST_F(NameSpaceTreeTest, SettingOneLinkClearsTheOtherOnBothSides)
{
    auto* tree = new TNameSpaceEnumerator(window_.get());
    auto* list = new shell::TFolderEnumerator(window_.get());
    TNameSpaceCombo combo(window_.get());
    combo.SetNameSpaceEnumerator(tree);
    EXPECT_EQ(tree->NameSpaceCombo(), &combo);
    combo.SetFolderEnumerator(list);
    EXPECT_EQ(combo.NameSpaceEnumerator(), nullptr);
    EXPECT_EQ(tree->NameSpaceCombo(), nullptr);
    EXPECT_EQ(list->NameSpaceCombo(), &combo);
    combo.SetNameSpaceEnumerator(tree);
    EXPECT_EQ(combo.FolderEnumerator(), nullptr);
    EXPECT_EQ(list->NameSpaceCombo(), nullptr);
    delete tree;
    EXPECT_EQ(combo.NameSpaceEnumerator(), nullptr) << "the tree unlinks itself when it goes";
}

TEST_F(NameSpaceTreeTest, ArrowKeysInTheOpenListNavigateNothingUntilItCloses)
{
    auto* tree = new TNameSpaceEnumerator(window_.get());
    auto* combo = new TNameSpaceCombo(window_.get());
    combo->SetNameSpaceEnumerator(tree);
    window_->show();
    QApplication::processEvents();
    TTreeNode* desktop = tree->RootNode();
    combo->showPopup();
    ASSERT_TRUE(waitFor([&] { return combo->DroppedDown(); }));
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), desktop);
    QTest::keyClick(combo->view(), Qt::Key_Return);  // closes the list on "Computer"
    ASSERT_TRUE(waitFor([&] { return !combo->DroppedDown(); }));
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->text, "Computer");
}

TEST_F(NameSpaceTreeTest, AComboLinkedToAListAloneShowsThePickedFolderThere)
{
    auto* list = new shell::TFolderEnumerator(window_.get());
    auto* combo = new TNameSpaceCombo(window_.get());
    combo->SetFolderEnumerator(list);
    const OwnedPidl folder(platform::absoluteListOfPath(root_ + "/c"));
    combo->ShowPidl(folder.get());
    const int last = combo->currentIndex();
    combo->setCurrentIndex(last - 1);
    emit combo->activated(last - 1);
    const OwnedPidl parent(platform::absoluteListOfPath(root_));
    EXPECT_TRUE(shell::PidlsEqual(list->FolderPidl(), parent.get()));
}

TEST_F(NameSpaceTreeTest, ANavigationOfTheListReachesTheComboThroughTheTree)
{
    auto* tree = new TNameSpaceEnumerator(window_.get());
    auto* list = new shell::TFolderEnumerator(window_.get());
    auto* combo = new TNameSpaceCombo(window_.get());
    combo->SetNameSpaceEnumerator(tree);
    const OwnedPidl target(platform::absoluteListOfPath(root_ + "/c"));
    tree->NavigateTo(list, target.get());
    ASSERT_NE(combo->CurrentItem(), nullptr);
    EXPECT_TRUE(shell::PidlsEqual(combo->CurrentItem(), target.get()));
}

}  // namespace
