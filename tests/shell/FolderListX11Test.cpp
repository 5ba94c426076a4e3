// The folder list in a real window on a virtual X display with a window manager, driven by real
// input (xdotool): a file made in the folder shown appears by itself, Delete sends the selected
// file to the Trash once the shell's question is answered with a click, and the Trash's entry
// puts it back where it was; a drag out holds the refresh until it ends. Skips (77) where Xvfb,
// openbox or xdotool is missing or the display cannot start.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include "FolderListFixture.h"
#include "platform/QtDialogs.h"
#include "platform/shell/DataObject.h"
#include "platform/shell/Locations.h"
#include "platform/shell/fileops/ShellFileOperation.h"
#include "shell/ChangeNotifyThread.h"
#include "support/Processes.h"
#include "support/VirtualDesktop.h"

namespace quarda::test {
namespace {

using namespace shell;
namespace fs = std::filesystem;

constexpr int kSkipped = 77;
constexpr char kTitle[] = "Folder list under test";

bool xdotool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), args);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

QStringList coordinates(const QPoint& p) { return {QString::number(p.x()), QString::number(p.y())}; }

class FolderListOnX11 : public FolderListTest {
protected:
    void SetUp() override
    {
        makeFile(at("first.txt"));
        window_.setWindowTitle(QString::fromLatin1(kTitle));
        auto* layout = new QVBoxLayout(&window_);
        list_ = new TFolderEnumerator(&window_);
        list_->setObjectName(QStringLiteral("FolderEnumerator1"));
        list_->SetViewStyle(vsReport);
        layout->addWidget(list_);
        list_->SetFolder(root());
        window_.resize(700, 400);
        window_.show();
        // The window manager may still be coming up: activation is asked again until it holds.
        const bool active = pumpUntil([&] {
            xdotool({"search", "--sync", "--name", kTitle, "windowactivate", "--sync"});
            pumpFor(100);
            return window_.isActiveWindow();
        });
        ASSERT_TRUE(active);
        list_->View()->setFocus();
    }
    QPoint onScreen(const std::string& caption) const
    {
        return list_->View()->viewport()->mapToGlobal(centreOf(*list_, rowOf(*list_, caption)));
    }
    // Saved for a person to look at when QUARDA_SHOTS_DIR names a folder.
    void shot(const char* name)
    {
        if (const char* folder = std::getenv("QUARDA_SHOTS_DIR"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + name);
    }

    // The shell's own questions, as a person sees them; any other box answered by a script.
    struct QtFileQuestions : platform::ScriptedDialogs {
        platform::FileAnswer askFile(const platform::FileQuestion& question) override { return qt.askFile(question); }
        platform::QtDialogs qt;
    } qtQuestions_;
    platform::ScopedDialogs useQtQuestions_{qtQuestions_};
    QWidget window_;
    TFolderEnumerator* list_ = nullptr;
};

TEST_F(FolderListOnX11, ANewFileAppearsDeleteTrashesItAndTheTrashPutsItBack)
{
    makeFile(at("appeared.txt"), 2048);
    ASSERT_TRUE(pumpUntil([&] { return rowOf(*list_, "appeared.txt") >= 0; }));
    shot("folderlist-appeared.png");

    ASSERT_TRUE(xdotool(QStringList{"mousemove"} + coordinates(onScreen("appeared.txt")) + QStringList{"click", "1"}));
    ASSERT_TRUE(pumpUntil([&] { return selected(*list_) == std::vector<std::string>{"appeared.txt"}; }));

    // The shell asks before it moves anything; a click on its Yes answers.
    int questions = 0;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        if (!yes) return;
        ++questions;
        shot("folderlist-delete-question.png");
        xdotool(QStringList{"mousemove"} + coordinates(yes->mapToGlobal(yes->rect().center())) +
                QStringList{"click", "1"});
    });
    answer.start();
    ASSERT_TRUE(xdotool({"key", "Delete"}));
    ASSERT_TRUE(pumpUntil([&] { return !fs::exists(at("appeared.txt")); }));
    answer.stop();
    EXPECT_GE(questions, 1);
    const std::string trashed = platform::trashFilesFolder() + "/appeared.txt";
    EXPECT_TRUE(fs::exists(trashed));
    EXPECT_TRUE(pumpUntil([&] { return rowOf(*list_, "appeared.txt") < 0; }));  // the refresh saw it go

    // The Trash's entry says where the file came from; putting it there restores it.
    std::ifstream info(platform::trashFilesFolder() + "/../info/appeared.txt.trashinfo");
    std::string line, origin;
    while (std::getline(info, line))
        if (line.rfind("Path=", 0) == 0) origin = platform::percentDecodedPath("file://" + line.substr(5));
    EXPECT_EQ(origin, at("appeared.txt"));
    fs::rename(trashed, origin);
    EXPECT_TRUE(pumpUntil([&] { return rowOf(*list_, "appeared.txt") >= 0; }));
    shot("folderlist-restored.png");
    EXPECT_EQ(readFile(at("appeared.txt")), std::string(2048, 'x'));
}

// Clicks the button of a visible question box with a real click, once the box has been up for
// longer than any progress window waits; notes every progress window seen on screen.
class QuestionClicker {
public:
    QuestionClicker(QWidget& window, QMessageBox::StandardButton button) : window_(window), button_(button)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(50);
    }
    void answerWith(QMessageBox::StandardButton button) { button_ = button; }
    int clicks = 0;
    bool progressSeen = false;
    std::function<void()> whileAsked;

private:
    void poll()
    {
        for (auto* w : window_.findChildren<QWidget*>(QStringLiteral("FileOperationProgress")))
            progressSeen = progressSeen || w->isVisible();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            box_ = nullptr;
            return;
        }
        if (box != box_) {
            box_ = box;
            up_.start();
            clicked_ = false;
            return;
        }
        if (clicked_ || up_.elapsed() < 1500) return;
        if (whileAsked) whileAsked();
        QAbstractButton* button = box->button(button_);
        if (!button) return;
        clicked_ = true;
        ++clicks;
        xdotool(QStringList{"mousemove"} + coordinates(button->mapToGlobal(button->rect().center())) +
                QStringList{"click", "1"});
    }

    QWidget& window_;
    QMessageBox::StandardButton button_;
    QTimer timer_;
    QPointer<QMessageBox> box_;
    QElapsedTimer up_;
    bool clicked_ = false;
};

TEST_F(FolderListOnX11, DeleteAsksWithNoProgressOverTheQuestionAndHearsNoAndYes)
{
    makeFile(at("asked about.txt"), 2048);
    ASSERT_TRUE(pumpUntil([&] { return rowOf(*list_, "asked about.txt") >= 0; }));
    ASSERT_TRUE(
        xdotool(QStringList{"mousemove"} + coordinates(onScreen("asked about.txt")) + QStringList{"click", "1"}));
    ASSERT_TRUE(pumpUntil([&] { return selected(*list_) == std::vector<std::string>{"asked about.txt"}; }));

    QuestionClicker person(window_, QMessageBox::No);
    person.whileAsked = [&] { shot("folderlist-delete-question-later.png"); };
    ASSERT_TRUE(xdotool({"key", "Delete"}));
    ASSERT_TRUE(pumpUntil([&] { return person.clicks == 1 && !QApplication::activeModalWidget(); }))
        << "No did not answer the question";
    pumpFor(300);
    EXPECT_TRUE(fs::exists(at("asked about.txt"))) << "No deleted the file";

    person.answerWith(QMessageBox::Yes);
    list_->View()->setFocus();
    ASSERT_TRUE(xdotool({"key", "Delete"}));
    ASSERT_TRUE(pumpUntil([&] { return !fs::exists(at("asked about.txt")); })) << "Yes did not delete the file";
    EXPECT_EQ(person.clicks, 2);
    EXPECT_TRUE(fs::exists(platform::trashFilesFolder() + "/asked about.txt"));
    EXPECT_FALSE(person.progressSeen) << "a progress window came up over the question";
}

TEST_F(FolderListOnX11, CancelOnTheProgressStopsTheCopyAndLeavesEveryFileWhole)
{
    // Each file takes two seconds or more on the slowed disk, so the progress comes up during
    // the first and Cancel is pressed during the second.
    constexpr std::size_t kSize = 16u << 20;
    makeFolder(at("from"));
    const std::vector<std::string> names = {"a.bin", "b.bin", "c.bin"};
    std::vector<std::string> sources;
    for (const auto& n : names) {
        makeFile(at("from/" + n), kSize);
        sources.push_back(at("from/" + n));
    }
    const ScopedEnvironment slow("QUARDA_TEST_SLOW_DISK", "8");
    bool clicked = false, done = false;
    platform::FileOperationResult result;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (auto* progress : window_.findChildren<QProgressDialog*>(QStringLiteral("FileOperationProgress"))) {
            if (clicked || !progress->isVisible() || !fs::exists(at("to/a.bin"))) continue;
            auto* cancel = progress->findChild<QPushButton*>();
            if (!cancel) continue;
            clicked = true;
            shot("fileoperation-progress.png");
            xdotool(QStringList{"mousemove"} + coordinates(cancel->mapToGlobal(cancel->rect().center())) +
                    QStringList{"click", "1"});
        }
    });
    press.start(50);
    QTimer::singleShot(0, [&] {
        platform::FileOperationRequest copy;
        copy.owner = &window_;
        copy.kind = platform::FileOperationKind::Copy;
        copy.sources = sources;
        copy.target = at("to");
        result = platform::runFileOperation(copy);
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }, 60000));
    EXPECT_TRUE(clicked) << "the progress never showed";
    EXPECT_TRUE(result.aborted);
    int copied = 0;
    for (const auto& n : names) {
        EXPECT_EQ(fs::file_size(at("from/" + n)), kSize) << n;
        if (!fs::exists(at("to/" + n))) continue;
        ++copied;
        EXPECT_EQ(readFile(at("to/" + n)), readFile(at("from/" + n))) << n << " is not whole";
    }
    EXPECT_GE(copied, 1);
    EXPECT_LT(copied, 3) << "Cancel stopped nothing";
    EXPECT_EQ(std::distance(fs::directory_iterator(at("to")), fs::directory_iterator()), copied)
        << "the file under way left something behind";
}

// The middle of a header section, on screen.
QPoint headerPoint(QHeaderView& header, int section)
{
    return header.mapToGlobal(
        QPoint(header.sectionViewportPosition(section) + header.sectionSize(section) / 2, header.height() / 2));
}

TEST_F(FolderListOnX11, RowsKeepTheirHeightWhenAHeaderIsClickedWithTheNameOutOfView)
{
    for (const char* name : {"b.txt", "c.txt", "d.txt"}) makeFile(at(name));
    list_->FolderColumns().SetVisible(cnExtension, true);
    list_->FolderColumns().SetVisible(cnAttributes, true);
    auto* view = qobject_cast<QTreeView*>(list_->View());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return list_->Count() == 4; }));
    const int rowHeight = view->visualRect(list_->Model()->index(0, 0)).height();
    EXPECT_GE(rowHeight, view->iconSize().height());

    // A narrow window, scrolled sideways by clicks in the scroll bar until the names are gone.
    window_.resize(260, 300);
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_TRUE(pumpUntil([&] { return bar->isVisible() && bar->maximum() > 0; }));
    QHeaderView& header = *view->header();
    for (int i = 0; i < 20 && header.sectionViewportPosition(0) + header.sectionSize(0) > 0; ++i) {
        xdotool(QStringList{"mousemove"} + coordinates(bar->mapToGlobal(QPoint(bar->width() - 30, bar->height() / 2))) +
                QStringList{"click", "1"});
        pumpFor(100);
    }
    ASSERT_LE(header.sectionViewportPosition(0) + header.sectionSize(0), 0) << "the names are still in view";

    const int shown = header.logicalIndexAt(view->viewport()->width() / 2);
    ASSERT_GT(shown, 0);
    xdotool(QStringList{"mousemove"} + coordinates(headerPoint(header, shown)) + QStringList{"click", "1"});
    ASSERT_TRUE(pumpUntil([&] { return list_->SortColumnIndex() == shown; }));
    pumpFor(200);
    shot("folderlist-sorted-scrolled.png");
    for (int row = 0; row < list_->Count(); ++row)
        EXPECT_EQ(view->visualRect(list_->Model()->index(row, shown)).height(), rowHeight) << "row " << row;
}

TEST_F(FolderListOnX11, TheSortArrowShowsTheOrderOnScreen)
{
    makeFolder(at("sub"));
    makeFile(at("sub/inner.txt"));
    auto* view = qobject_cast<QTreeView*>(list_->View());
    ASSERT_NE(view, nullptr);
    QHeaderView& header = *view->header();
    const int size = list_->ColumnIndex(cnSize);
    xdotool(QStringList{"mousemove"} + coordinates(headerPoint(header, size)) + QStringList{"click", "1"});
    ASSERT_TRUE(pumpUntil([&] { return list_->SortColumnIndex() == size; }));
    EXPECT_EQ(header.sortIndicatorSection(), size);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);

    // Backspace goes up a folder: the new folder is listed in its own order, which no column's
    // arrow describes.
    list_->View()->setFocus();
    const auto shownFolder = [&] {
        std::string path;
        platform::SHGetPathFromIDList(list_->FolderPidl(), &path);
        return path;
    };
    ASSERT_EQ(shownFolder(), root());
    ASSERT_TRUE(xdotool({"key", "BackSpace"}));
    ASSERT_TRUE(pumpUntil([&] { return shownFolder() != root(); }));
    pumpFor(200);
    shot("folderlist-after-navigation.png");
    EXPECT_EQ(header.sortIndicatorSection(), -1) << "an arrow claims an order the list is not in";

    // A header click sorts again, and its arrow shows it.
    xdotool(QStringList{"mousemove"} + coordinates(headerPoint(header, 0)) + QStringList{"click", "1"});
    ASSERT_TRUE(pumpUntil([&] { return header.sortIndicatorSection() == 0; }));
    EXPECT_EQ(list_->SortColumnIndex(), 0);
}

TEST_F(FolderListOnX11, ADragOutShowsTheChangesOfItsTimeOnceItEnds)
{
    const auto sent = [&] { return list_->ChangeWatcher()->status().messagesSent; };
    bool during = false;
    QStringList offered;
    QTimer watch;
    watch.setInterval(30);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* drag = QCoreApplication::instance()->findChild<QDrag*>();
        if (!drag || during) return;
        during = true;
        for (const QUrl& u : drag->mimeData()->urls()) offered << u.toLocalFile();
        EXPECT_TRUE(list_->Dragging());
        EXPECT_EQ(drag->supportedActions(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        const auto before = sent();
        makeFile(at("made during the drag"));
        EXPECT_TRUE(pumpUntil([&] { return sent() > before; }));
        EXPECT_LT(rowOf(*list_, "made during the drag"), 0);  // not while the drag runs
        xdotool({"key", "Escape"});
    });
    watch.start();
    // The press selects the item and starts the drag (no click before it: two would open it).
    const QPoint from = onScreen("first.txt");
    xdotool(QStringList{"mousemove"} + coordinates(from) + QStringList{"mousedown", "1"});
    ASSERT_TRUE(pumpUntil([&] { return selected(*list_) == std::vector<std::string>{"first.txt"}; }));
    for (int step = 1; step <= 6 && !during; ++step) {
        xdotool(QStringList{"mousemove"} + coordinates(from + QPoint(12 * step, 8 * step)));
        pumpFor(60);
    }
    EXPECT_TRUE(pumpUntil([&] { return during && !list_->Dragging(); }));
    xdotool({"mouseup", "1"});
    EXPECT_EQ(offered, QStringList{QString::fromStdString(at("first.txt"))});
    EXPECT_TRUE(pumpUntil([&] { return rowOf(*list_, "made during the drag") >= 0; }));  // once it is over
    EXPECT_TRUE(fs::exists(at("first.txt")));
}

}  // namespace
}  // namespace quarda::test

int main(int argc, char** argv)
{
    using namespace quarda::test;
    if (!haveProgram("xdotool")) {
        std::printf("xdotool is not installed: skipped\n");
        return kSkipped;
    }
    const VirtualDesktop desktop;
    if (!desktop.ready()) {
        std::printf("%s: skipped\n", desktop.why().c_str());
        return kSkipped;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
