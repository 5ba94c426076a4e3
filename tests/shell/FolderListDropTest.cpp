// Drag and drop on the folder list with real drag events: the effect table, where a drop goes,
// the drops that are refused, and link drops that meet a taken name.
#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "FolderListFixture.h"
#include "platform/shell/fileops/LinkEntry.h"

namespace quarda::test {
namespace {

using namespace shell;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr Qt::DropActions kAll = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

QMimeData* filesOf(const Names& paths)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const auto& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    mime->setUrls(urls);
    return mime;
}

// Enters, moves over point and drops there (or leaves); answers the action the move was given.
Qt::DropAction dragOnto(TFolderEnumerator& list, const QMimeData* mime, QPoint point, Qt::KeyboardModifiers keys,
                        bool drop = true)
{
    QWidget* viewport = list.View()->viewport();
    QDragEnterEvent enter(point, kAll, mime, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, kAll, mime, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &move);
    const Qt::DropAction action = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    if (drop && action != Qt::IgnoreAction) {
        QDropEvent dropped(point, kAll, mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(viewport, &dropped);
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(viewport, &leave);
    }
    return action;
}

class FolderListDrops : public FolderListTest {
protected:
    FolderListDrops()
    {
        makeFolder(at("sub"));
        makeFile(at("file.txt"));
        makeFolder(source_);
        list_ = makeList(root());
        list_->SetAutoRefresh(false);  // each case looks at the disk
        list_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
    }
    QPoint background() const
    {
        QWidget* v = list_->View()->viewport();
        return {v->width() - 5, v->height() - 5};
    }
    QPoint item(const std::string& name) const { return centreOf(*list_, rowOf(*list_, name)); }
    std::string source(const std::string& name) const { return source_ + "/" + name; }

    std::string source_ = (home() / "elsewhere").string();
    std::unique_ptr<TFolderEnumerator> list_;
};

TEST_F(FolderListDrops, TheKeysChooseTheEffectAndTheDropActsOnIt)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        bool overSub;
        Qt::DropAction action;
        const char* lands;  // what appears, relative to the tree
        bool sourceStays;
    } const cases[] = {
        {"plain moves", Qt::NoModifier, false, Qt::MoveAction, "plain moves", false},
        {"shift moves", Qt::ShiftModifier, false, Qt::MoveAction, "shift moves", false},
        {"ctrl copies", Qt::ControlModifier, false, Qt::CopyAction, "ctrl copies", true},
        {"ctrl shift links", Qt::ControlModifier | Qt::ShiftModifier, false, Qt::LinkAction,
         "Shortcut to ctrl shift links.desktop", true},
        {"onto a folder", Qt::ControlModifier, true, Qt::CopyAction, "sub/onto a folder", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(source(c.name));
        std::unique_ptr<QMimeData> mime(filesOf({source(c.name)}));
        EXPECT_EQ(dragOnto(*list_, mime.get(), c.overSub ? item("sub") : background(), c.keys), c.action);
        EXPECT_TRUE(fs::exists(at(c.lands)));
        EXPECT_EQ(fs::exists(source(c.name)), c.sourceStays);
        EXPECT_EQ(list_->DropHighlighted(), -1);
    }
    const auto link = platform::parseLinkEntry(readFile(at("Shortcut to ctrl shift links.desktop")));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, source("ctrl shift links"));
    EXPECT_EQ(link->description, "Shortcut to ctrl shift links");
}

TEST_F(FolderListDrops, AFolderItemTakesTheHighlightAndAFileItemLeavesItToTheFolderShown)
{
    makeFile(source("a"));
    std::unique_ptr<QMimeData> mime(filesOf({source("a")}));
    QWidget* viewport = list_->View()->viewport();
    QDragEnterEvent enter(item("sub"), kAll, mime.get(), Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_EQ(list_->DropHighlighted(), rowOf(*list_, "sub"));
    QDragMoveEvent overFile(item("file.txt"), kAll, mime.get(), Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(viewport, &overFile);
    EXPECT_EQ(list_->DropHighlighted(), -1);
    QDropEvent dropped(item("file.txt"), kAll, mime.get(), Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(viewport, &dropped);
    EXPECT_TRUE(fs::exists(at("a")));
    EXPECT_TRUE(fs::is_regular_file(at("file.txt")));
}

TEST_F(FolderListDrops, RefusedDrops)
{
    makeFolder(at("from"));
    makeFile(at("from/own.txt"));
    list_->RefreshList();
    std::unique_ptr<QMimeData> own(filesOf({at("from/own.txt")}));
    // Not onto the item of the folder the files come from; its background is another folder.
    EXPECT_EQ(dragOnto(*list_, own.get(), item("from"), Qt::ControlModifier, false), Qt::IgnoreAction);
    EXPECT_EQ(dragOnto(*list_, own.get(), background(), Qt::ControlModifier, false), Qt::CopyAction);

    list_->SetFolder(at("from"));
    EXPECT_EQ(dragOnto(*list_, own.get(), background(), Qt::ControlModifier, false), Qt::CopyAction);

    list_->SetFolder(root());
    list_->SetAllowOLEDrop(false);
    makeFile(source("b"));
    std::unique_ptr<QMimeData> mime(filesOf({source("b")}));
    EXPECT_EQ(dragOnto(*list_, mime.get(), background(), Qt::NoModifier), Qt::IgnoreAction);
    EXPECT_TRUE(fs::exists(source("b")));
    list_->SetAllowOLEDrop(true);

    // Text is no file list: nothing is done with it.
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    const auto before = std::distance(fs::directory_iterator(root()), fs::directory_iterator());
    dragOnto(*list_, &text, background(), Qt::NoModifier);
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), before);

    // A place without a file-system path takes nothing.
    auto desktop = makeList("");
    desktop->show();
    EXPECT_EQ(dragOnto(*desktop, mime.get(), centreOf(*desktop, rowOf(*desktop, "Computer")), Qt::NoModifier),
              Qt::IgnoreAction);
    EXPECT_TRUE(fs::exists(source("b")));
}

TEST_F(FolderListDrops, ALinkDropNeverReplacesAFileOfTheShortcutsName)
{
    makeFile(source("a.txt"));
    writeFile(at("Shortcut to a.desktop"), "mine");
    writeFile(at("Shortcut to a (2).desktop"), "mine too");
    std::unique_ptr<QMimeData> mime(filesOf({source("a.txt")}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dragOnto(*list_, mime.get(), background(), Qt::ControlModifier | Qt::ShiftModifier), Qt::LinkAction);
    EXPECT_EQ(readFile(at("Shortcut to a.desktop")), "mine");
    EXPECT_EQ(readFile(at("Shortcut to a (2).desktop")), "mine too");
    for (const char* made : {"Shortcut to a (3).desktop", "Shortcut to a (4).desktop"}) {
        const auto link = platform::parseLinkEntry(readFile(at(made)));
        ASSERT_TRUE(link) << made;
        EXPECT_EQ(link->target, source("a.txt"));
    }
}

}  // namespace
}  // namespace quarda::test
