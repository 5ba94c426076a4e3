// A tree and a folder list linked in a real window on a virtual X display with a window manager,
// driven by real key events (xdotool). Run with --tree-list-window HOME, this program is that
// window: it prints what the two controls show whenever it changes. Skips where Xvfb, openbox
// or xdotool is missing or the display cannot start.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/shell/Locations.h"
#include "shell/FolderList.h"
#include "shell/NameSpaceTree.h"
#include "support/TestEnvironment.h"
#include "support/Processes.h"
#include "support/VirtualDesktop.h"

using namespace quarda;
namespace fs = std::filesystem;

namespace {

constexpr char kWindowFlag[] = "--tree-list-window";
constexpr char kTitle[] = "Tree and list";

// ---- the window -------------------------------------------------------------------------------

std::string pathOf(platform::ConstPidl pidl)
{
    std::string path;
    platform::SHGetPathFromIDList(pidl, &path);
    return path;
}

int runWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromLatin1(kTitle));
    auto* tree = new shell::TNameSpaceEnumerator(&window);
    auto* list = new shell::TFolderEnumerator(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(tree);
    layout->addWidget(list, 1);
    tree->SetFolderEnumerator(list);
    window.resize(800, 500);
    window.show();
    tree->setFocus();
    // One line per change: the list's folder and items, the tree's selection and its children.
    QString last;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QStringList items;
        for (int i = 0; i < list->Count(); ++i) items << list->ItemCaption(i);
        QStringList children;
        std::string selected;
        if (auto* node = tree->Selected()) {
            selected = node->data->AbsolutePidl ? pathOf(node->data->AbsolutePidl.get()) : "(desktop)";
            for (auto& c : node->children) children << c->text;
        }
        const QString line = QStringLiteral("list=%1 [%2] tree=%3 [%4]")
                                 .arg(QString::fromStdString(pathOf(list->FolderPidl())), items.join(','),
                                      QString::fromStdString(selected), children.join(','));
        if (line == last) return;
        last = line;
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    });
    poll.start(50);
    return app.exec();
}

// ---- the test ---------------------------------------------------------------------------------

using test::haveProgram;
using test::VirtualDesktop;

class TreeListOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (!desktop_.ready()) GTEST_SKIP() << desktop_.why();
        env_ = QProcessEnvironment::systemEnvironment();
    }
    void TearDown() override
    {
        if (window_.state() == QProcess::NotRunning) return;
        window_.terminate();
        if (!window_.waitForFinished(3000)) window_.kill();
        window_.waitForFinished();
    }

    bool xdotool(const QStringList& args)
    {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start("xdotool", args);
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    }
    // A key, pressed again when what it should show does not come (a key lost on its way is
    // pressed again by a person too). Not sooner than a busy machine takes to answer a key: one
    // pressed again too soon acts twice.
    bool press(const char* key, const QStringList& shows)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!xdotool({"key", key})) return false;
            if (waitForLine(shows, 10000)) return true;
        }
        return false;
    }
    // Waits for a line of the window's output that holds every text.
    bool waitForLine(const QStringList& texts, int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            window_.waitForReadyRead(50);
            output_ += QString::fromUtf8(window_.readAllStandardOutput());
            for (const QString& line : output_.split('\n')) {
                bool all = !line.isEmpty();
                for (const QString& t : texts) all = all && line.contains(t);
                if (all) return true;
            }
        }
        return false;
    }

    VirtualDesktop desktop_;
    QProcessEnvironment env_;
    QProcess window_;
    QString output_;
};

TEST_F(TreeListOnX11, KeysOpenAFolderInTheListAndANewFolderAppearsInTheTreeByItself)
{
    test::TemporaryFolder scratch;
    const fs::path home = scratch.path() / "home";
    const std::string target = (home / "target").string();
    fs::create_directories(home / "target/sub");
    test::writeFile(target + "/letter.txt", "hello");
    test::writeFile(target + "/notes.txt", "notes");
    // Everything the program may write lives outside the home, so the home holds the target alone.
    QProcessEnvironment env = env_;
    env.insert("HOME", QString::fromStdString(home.string()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const fs::path place = scratch.path() / name;
        fs::create_directories(place);
        fs::permissions(place, fs::perms::owner_all);
        env.insert(name, QString::fromStdString(place.string()));
    }
    env.insert("QT_QPA_PLATFORM", "xcb");
    window_.setProcessEnvironment(env);
    window_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window_.start(QCoreApplication::applicationFilePath(), {kWindowFlag});
    ASSERT_TRUE(window_.waitForStarted());
    ASSERT_TRUE(xdotool({"search", "--sync", "--name", kTitle, "windowactivate", "--sync"}));
    ASSERT_TRUE(waitForLine({"tree=(desktop)"}));

    // Right opens the desktop, Down goes to Home, Right opens it, Down goes to the target: the
    // list shows its files. Right on the target opens it on its subfolder.
    const QString homeText = QString::fromStdString(home.string());
    const QString targetText = QString::fromStdString(target);
    ASSERT_TRUE(press("Right", {"tree=(desktop) [Home,Computer,Network,Trash"})) << output_.toStdString();
    ASSERT_TRUE(press("Down", {"list=" + homeText + " [target]", "tree=" + homeText})) << output_.toStdString();
    ASSERT_TRUE(press("Right", {"tree=" + homeText + " [target]"})) << output_.toStdString();
    ASSERT_TRUE(press("Down", {"list=" + targetText + " [letter.txt,notes.txt,sub]", "tree=" + targetText}))
        << output_.toStdString();
    ASSERT_TRUE(press("Right", {"tree=" + targetText + " [sub]"})) << output_.toStdString();

    fs::create_directory(target + "/made later");
    EXPECT_TRUE(waitForLine({"tree=" + QString::fromStdString(target) + " [made later,sub]"})) << output_.toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kWindowFlag) return runWindow(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
