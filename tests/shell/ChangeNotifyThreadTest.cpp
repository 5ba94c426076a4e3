// The change-notification thread over real file changes: its messages, folding, termination and
// failure paths.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QObject>

#include <gtest/gtest.h>

#include "support/ShellSupport.h"
#include "shell/ChangeNotifyThread.h"
#include "platform/InotifyTree.h"
#include "support/TestEnvironment.h"

namespace quarda::test {
namespace {

using shell::TChangeNotifyThread;

constexpr std::uint32_t kFilter = 0x1F;
constexpr std::uint32_t kListMessage = shell::WM_USER + 22;

// Stands in for a control's window: counts the change messages it handles.
class Receiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != shell::ChangeNotifyEvent::eventType()) return QObject::event(e);
        const auto* change = static_cast<shell::ChangeNotifyEvent*>(e);
        EXPECT_EQ(change->wParam(), 0u);
        EXPECT_EQ(change->lParam(), 0);
        lastMessage = change->message();
        ++count;
        if (onChange) onChange();
        return true;
    }
    std::atomic<int> count{0};
    std::uint32_t lastMessage = 0;
    std::function<void()> onChange;
};

class ChangeNotifyThreadTest : public ::testing::Test {
protected:
    ChangeNotifyThreadTest() { makeFolder(root()); }
    std::string root(const std::string& name = {}) const
    {
        return (folder_.path() / "watched").string() + (name.empty() ? "" : "/" + name);
    }
    std::unique_ptr<TChangeNotifyThread> start(QObject* window, bool subtree = true, std::size_t limit = 0)
    {
        auto t = std::make_unique<TChangeNotifyThread>(root(), window, kListMessage, kFilter, subtree, limit);
        // The watches are in place once the worker has published them.
        EXPECT_TRUE(pumpUntil([&] { return t->status().opened || t->status().finished; }));
        return t;
    }
    // Waits until the thread has handled everything and been quiet for a moment.
    void settle(TChangeNotifyThread& t, Receiver& r)
    {
        int seen = -1;
        while (seen != r.count) {
            seen = r.count;
            pumpFor(600);
        }
        EXPECT_FALSE(t.status().sending);
    }
    TemporaryFolder folder_;
    Receiver receiver_;
};

struct Action {
    const char* name;
    std::function<void(const std::string& root)> prepare;
    std::function<void(const std::string& root)> change;
};

TEST_F(ChangeNotifyThreadTest, EveryKindOfChangeInTheTreeReachesTheOwner)
{
    const Action actions[] = {
        {"create file", [](auto&) {}, [](auto& r) { writeFile(r + "/new.txt", "n"); }},
        {"rename file", [](auto& r) { writeFile(r + "/a", "a"); },
         [](auto& r) { std::filesystem::rename(r + "/a", r + "/b"); }},
        {"delete file", [](auto& r) { writeFile(r + "/gone", "g"); }, [](auto& r) { unlink((r + "/gone").c_str()); }},
        {"make folder", [](auto&) {}, [](auto& r) { makeFolder(r + "/dir"); }},
        {"write deep", [](auto& r) { makeFolder(r + "/x/y/z"); }, [](auto& r) { writeFile(r + "/x/y/z/f", "1"); }},
        {"attributes", [](auto& r) { writeFile(r + "/m", "m"); }, [](auto& r) { chmod((r + "/m").c_str(), 0600); }},
        {"grow file", [](auto& r) { writeFile(r + "/g", "g"); },
         [](auto& r) { std::ofstream(r + "/g", std::ios::app) << "more"; }},
        {"remove folder", [](auto& r) { makeFolder(r + "/old/inner"); },
         [](auto& r) { std::filesystem::remove_all(r + "/old"); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        std::filesystem::remove_all(root());
        makeFolder(root());
        a.prepare(root());
        Receiver r;
        auto t = start(&r);
        a.change(root());
        EXPECT_TRUE(pumpUntil([&] { return r.count > 0; }));
        EXPECT_EQ(r.lastMessage, kListMessage);
        settle(*t, r);
        EXPECT_FALSE(t->status().finished);
    }
}

TEST_F(ChangeNotifyThreadTest, FoldersMadeOrMovedLaterAreWatchedToo)
{
    auto t = start(&receiver_);
    makeFolder(root("later/deeper"));
    ASSERT_TRUE(pumpUntil([&] { return receiver_.count > 0; }));
    settle(*t, receiver_);
    int before = receiver_.count;
    writeFile(root("later/deeper/file"), "f");
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > before; }));
    settle(*t, receiver_);

    std::filesystem::rename(root("later"), root("renamed"));
    ASSERT_TRUE(pumpUntil([&] { return receiver_.count > before + 1; }));
    settle(*t, receiver_);
    before = receiver_.count;
    writeFile(root("renamed/deeper/second"), "s");
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > before; }));
}

TEST_F(ChangeNotifyThreadTest, ABurstOfChangesIsFoldedIntoFewMessages)
{
    auto t = start(&receiver_);
    // The owner is busy (not handling messages) while 500 files appear.
    for (int i = 0; i < 500; ++i) writeFile(root("f" + std::to_string(i)), "x");
    ASSERT_TRUE(pumpUntil([&] { return receiver_.count > 0; }));
    settle(*t, receiver_);
    std::printf("[ figures ] 500 file creations gave %d message(s)\n", receiver_.count.load());
    EXPECT_LE(receiver_.count, 5);
}

TEST_F(ChangeNotifyThreadTest, AfterTerminationNothingIsSentAndTheWorkerEnds)
{
    auto t = start(&receiver_);
    t->Terminate();
    EXPECT_TRUE(t->Terminated());
    ASSERT_TRUE(pumpUntil([&] { return t->status().finished; }));
    writeFile(root("after"), "a");
    pumpFor(300);
    EXPECT_EQ(receiver_.count, 0);
}

TEST_F(ChangeNotifyThreadTest, TerminatingWhileAMessageWaitsNeitherBlocksNorDelivers)
{
    auto t = start(&receiver_);
    writeFile(root("change"), "c");
    // Not handling events: the worker is left waiting for the owner.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!t->status().sending && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(t->status().sending);
    t->Terminate();
    while (!t->status().finished && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(t->status().finished);
    pumpFor(200);
    EXPECT_EQ(receiver_.count, 0);
}

TEST_F(ChangeNotifyThreadTest, AnOwnerDestroyedWithoutStoppingGetsNothingAndWatchingGoesOn)
{
    auto owner = std::make_unique<Receiver>();
    auto t = start(owner.get());
    owner.reset();
    writeFile(root("one"), "1");
    ASSERT_TRUE(pumpUntil([&] { return !t->status().sending && t->status().watchedFolders > 0; }));
    pumpFor(300);
    EXPECT_EQ(t->status().messagesSent, 0u);
    EXPECT_FALSE(t->status().finished);
    t.reset();  // the owner forgets it; it ends by itself
}

TEST_F(ChangeNotifyThreadTest, AnOwnerThatDestroysItselfWhileHandlingDoesNotHangTheWorker)
{
    auto* owner = new Receiver;
    auto t = start(owner);
    owner->onChange = [&] {
        t.reset();
        owner->deleteLater();
    };
    writeFile(root("bye"), "b");
    ASSERT_TRUE(pumpUntil([&] { return !t; }));
    pumpFor(100);
}

TEST_F(ChangeNotifyThreadTest, AMissingPathEndsTheThreadAtOnce)
{
    TChangeNotifyThread t(root("does not exist"), &receiver_, kListMessage, kFilter);
    ASSERT_TRUE(pumpUntil([&] { return t.status().finished; }));
    EXPECT_FALSE(t.status().opened);
    EXPECT_EQ(receiver_.count, 0);
}

TEST_F(ChangeNotifyThreadTest, RemovingTheWatchedFolderTellsTheOwnerAndEnds)
{
    auto t = start(&receiver_);
    std::filesystem::remove_all(root());
    EXPECT_TRUE(pumpUntil([&] { return t->status().finished; }));
    EXPECT_GE(receiver_.count, 1);
}

TEST_F(ChangeNotifyThreadTest, ATreeLargerThanTheWatchBudgetIsWatchedAsFarAsItGoes)
{
    for (const char* d : {"a", "b", "c", "a/1", "a/2", "b/1"}) makeFolder(root(d));
    auto t = start(&receiver_, true, 3);
    const auto s = t->status();
    EXPECT_TRUE(s.opened);
    EXPECT_TRUE(s.budgetExhausted);
    EXPECT_EQ(s.watchedFolders, 3u);
    // Folders found but left out; what lies below them is not even looked at.
    EXPECT_GE(s.unwatchedFolders, 1u);
    EXPECT_LE(s.watchedFolders + s.unwatchedFolders, 7u);
    writeFile(root("top level change"), "t");  // the root is always among the watched
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > 0; }));

    auto flat = start(&receiver_, false);
    EXPECT_EQ(flat->status().watchedFolders, 1u);
    EXPECT_FALSE(flat->status().budgetExhausted);
}

TEST_F(ChangeNotifyThreadTest, AFolderSetIsWatchedWithoutItsSubtreesAndCanBeMovedWhileRunning)
{
    makeFolder(root("a/below"));
    makeFolder(root("b"));
    TChangeNotifyThread t(std::vector<std::string>{root("a")}, &receiver_, kListMessage, kFilter);
    ASSERT_TRUE(pumpUntil([&] { return t.status().folderSetsApplied == 1; }));
    EXPECT_EQ(t.status().watchedFolders, 1u);
    EXPECT_EQ(t.folders(), std::vector<std::string>{root("a")});
    // "a" changed a moment ago, which its watch may tell once more.
    settle(t, receiver_);
    int before = receiver_.count;

    writeFile(root("a/below/deep"), "d");  // below the set: not watched
    writeFile(root("b/elsewhere"), "e");
    pumpFor(300);
    EXPECT_EQ(receiver_.count, before);
    writeFile(root("a/here"), "h");
    ASSERT_TRUE(pumpUntil([&] { return receiver_.count > before; }));
    settle(t, receiver_);

    // Moved: the old folder is quiet, the new one and a second one speak.
    t.SetFolders({root("b"), root("a/below")});
    ASSERT_TRUE(pumpUntil([&] { return t.status().folderSetsApplied == 2; }));
    EXPECT_EQ(t.status().watchedFolders, 2u);
    settle(t, receiver_);
    before = receiver_.count;
    writeFile(root("a/quiet"), "q");
    pumpFor(300);
    EXPECT_EQ(receiver_.count, before);
    for (const char* where : {"b/now", "a/below/now"}) {
        SCOPED_TRACE(where);
        writeFile(root(where), "n");
        EXPECT_TRUE(pumpUntil([&] { return receiver_.count > before; }));
        settle(t, receiver_);
        before = receiver_.count;
    }

    // A folder of the set that goes away is news, and the thread goes on with the rest.
    std::filesystem::remove_all(root("a/below"));
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > before; }));
    settle(t, receiver_);
    EXPECT_FALSE(t.status().finished);
    before = receiver_.count;
    writeFile(root("b/still"), "s");
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > before; }));

    // An empty set and a missing folder watch nothing, and the thread waits for the next set.
    t.SetFolders({root("missing")});
    ASSERT_TRUE(pumpUntil([&] { return t.status().folderSetsApplied == 3; }));
    EXPECT_EQ(t.status().watchedFolders, 0u);
    EXPECT_FALSE(t.status().finished);
    makeFolder(root("missing"));
    t.SetFolders({root("missing")});
    ASSERT_TRUE(pumpUntil([&] { return t.status().folderSetsApplied == 4; }));
    EXPECT_EQ(t.status().watchedFolders, 1u);
    t.Terminate();
    EXPECT_TRUE(pumpUntil([&] { return t.status().finished; }));
}

TEST_F(ChangeNotifyThreadTest, AChangeBeforeTheWatchIsInPlaceIsToldOnceItIs)
{
    // The owner reads a folder and asks for its watch; the worker puts the watch in place a
    // moment later (held back here, as on a loaded machine). A file made in that moment sends
    // no event, yet the owner must hear of it, for the first set and for a moved one.
    makeFolder(root("a"));
    makeFolder(root("b"));
    pumpFor(200);  // so neither folder counts as changed a moment ago
    const ScopedEnvironment slowWatch("QUARDA_TEST_SLOW_WATCH", "400");
    TChangeNotifyThread t(std::vector<std::string>{root("a")}, &receiver_, kListMessage, kFilter);
    writeFile(root("a/made meanwhile"), "m");
    EXPECT_EQ(t.status().folderSetsApplied, 0u) << "the change came after the watch";
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > 0; }));
    settle(t, receiver_);

    const int before = receiver_.count;
    t.SetFolders({root("b")});
    writeFile(root("b/made meanwhile"), "m");
    EXPECT_EQ(t.status().folderSetsApplied, 1u) << "the change came after the watch";
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > before; }));
    t.Terminate();
    EXPECT_TRUE(pumpUntil([&] { return t.status().finished; }));
}

TEST_F(ChangeNotifyThreadTest, ATreeThreadIgnoresFolderSets)
{
    auto t = start(&receiver_);
    t->SetFolders({root("x")});
    EXPECT_TRUE(t->folders().empty());
    writeFile(root("tree change"), "t");
    EXPECT_TRUE(pumpUntil([&] { return receiver_.count > 0; }));
    EXPECT_FALSE(t->status().finished);
}

TEST(NotifyFilter, InotifyEventsAnswerTheFilterBitsTheyBelongTo)
{
    struct Case {
        std::uint32_t filter, event;
        bool matches;
    };
    using namespace platform;
    const Case cases[] = {
        {FILE_NOTIFY_CHANGE_FILE_NAME, IN_CREATE, true},
        {FILE_NOTIFY_CHANGE_FILE_NAME, IN_CREATE | IN_ISDIR, false},
        {FILE_NOTIFY_CHANGE_DIR_NAME, IN_MOVED_TO | IN_ISDIR, true},
        {FILE_NOTIFY_CHANGE_DIR_NAME, IN_DELETE, false},
        {FILE_NOTIFY_CHANGE_ATTRIBUTES, IN_ATTRIB, true},
        {FILE_NOTIFY_CHANGE_SECURITY, IN_ATTRIB, true},
        {FILE_NOTIFY_CHANGE_SIZE, IN_MODIFY, true},
        {FILE_NOTIFY_CHANGE_SIZE, IN_CLOSE_WRITE, false},
        {FILE_NOTIFY_CHANGE_LAST_WRITE, IN_CLOSE_WRITE, true},
        {FILE_NOTIFY_CHANGE_LAST_ACCESS, IN_ACCESS, true},
        {0x1F, IN_ACCESS, false},
        {0x1F, IN_OPEN, false},
        {FILE_NOTIFY_CHANGE_CREATION, IN_CREATE | IN_ISDIR, true},
        {0, IN_Q_OVERFLOW, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventMatchesFilter(c.filter, c.event), c.matches) << std::hex << c.filter << " " << c.event;
        if (c.matches && c.event != IN_Q_OVERFLOW) {
            EXPECT_TRUE(inotifyMaskFor(c.filter) & c.event & ~std::uint32_t{IN_ISDIR}) << std::hex << c.filter;
        }
    }
}

}  // namespace
}  // namespace quarda::test
