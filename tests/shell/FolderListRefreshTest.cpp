// The folder list refreshes itself when the folder it shows changes on disk: its watch follows
// navigation, outlives a rename, and a change elsewhere refreshes nothing.
#include <filesystem>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "FolderListFixture.h"
#include "shell/ChangeNotifyThread.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using namespace shell;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FolderListRefresh : public FolderListTest {
protected:
    FolderListRefresh()
    {
        makeFolder(at("sub"));
        makeFolder(home() / "other");
        list_ = makeList(root());
        settle();
    }
    std::size_t sent() const { return list_->ChangeWatcher()->status().messagesSent; }
    // Until the watcher has the set asked for in place and has been quiet a while.
    void settle()
    {
        const auto* w = list_->ChangeWatcher();
        EXPECT_TRUE(pumpUntil([&] { return !w->status().sending && w->folders() == list_->WatchedFolders(); }));
        std::size_t seen = ~std::size_t{0};
        while (seen != sent()) {
            seen = sent();
            pumpFor(150);
        }
    }
    bool appears(const std::string& caption)
    {
        return pumpUntil([&] { return rowOf(*list_, caption) >= 0; });
    }
    std::unique_ptr<TFolderEnumerator> list_;
};

TEST_F(FolderListRefresh, ANewFileAppearsAndTheWatchFollowsNavigation)
{
    EXPECT_EQ(list_->WatchedFolders(), Names{root()});
    makeFile(at("new.txt"));
    EXPECT_TRUE(appears("new.txt"));

    list_->SetFolder(at("sub"));
    EXPECT_EQ(list_->WatchedFolders(), Names{at("sub")});
    settle();
    const auto before = sent();
    makeFile(at("not shown.txt"));
    makeFile((home() / "other/elsewhere").string());
    pumpFor(400);
    EXPECT_EQ(sent(), before);  // changes of other folders refresh nothing
    makeFile(at("sub/inside.txt"));
    EXPECT_TRUE(appears("inside.txt"));
}

// The watch moves with the folder on the watcher's own thread, which a busy machine runs late: a
// file made after the folder was read and before it is watched is shown all the same.
TEST_F(FolderListRefresh, AFileMadeBeforeTheWatchReachesTheFolderIsShown)
{
    const ScopedEnvironment slowWatch("QUARDA_TEST_SLOW_WATCH", "500");
    list_->SetFolder(at("sub"));
    makeFile(at("sub/early.txt"));
    EXPECT_TRUE(appears("early.txt"));
}

TEST_F(FolderListRefresh, RefreshingGoesOnAfterARenameInPlace)
{
    makeFile(at("old name"));
    EXPECT_TRUE(appears("old name"));
    list_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
    select(*list_, {"old name"});
    QTest::keyClick(list_->View(), Qt::Key_F2);
    auto* editor = list_->View()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("new name"));
    makeFile(at("made while editing"));  // waits until the edit is over
    pumpFor(300);
    EXPECT_TRUE(list_->View()->viewport()->findChild<QLineEdit*>()->isVisible());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(appears("made while editing"));
    EXPECT_TRUE(fs::exists(at("new name")));
    EXPECT_EQ(selected(*list_), Names{"new name"});
    settle();
    makeFile(at("after the rename"));
    EXPECT_TRUE(appears("after the rename"));
}

TEST_F(FolderListRefresh, AFolderThatVanishesEmptiesTheListWithoutAMessage)
{
    makeFile(at("sub/one"));
    list_->SetFolder(at("sub"));
    EXPECT_TRUE(appears("one"));
    settle();
    fs::remove_all(at("sub"));
    EXPECT_TRUE(pumpUntil([&] { return list_->Count() == 0; }));
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(FolderListRefresh, WithoutAutoRefreshChangesAreIgnored)
{
    list_->SetAutoRefresh(false);
    const auto before = sent();
    makeFile(at("quiet"));
    EXPECT_TRUE(pumpUntil([&] { return sent() > before; }));
    pumpFor(100);
    EXPECT_LT(rowOf(*list_, "quiet"), 0);
}

}  // namespace
}  // namespace quarda::test
