// The namespace tree: expanding a folder of 10,000 subfolders (shown, laid out and painted once),
// timed beside `find DIR -mindepth 1 -maxdepth 1 -type d` on the same folder in the same run; and
// the refresh of a tree with 50 expanded nodes after one folder is created in one of them, next
// to a full RefreshTree of the same tree. Prints medians and ratios.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "Timing.h"
#include "shell/ChangeNotifyThread.h"
#include "shell/NameSpaceTree.h"

extern char** environ;

using namespace quarda;
using shell::TNameSpaceEnumerator;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 7;

template <class Prepare, class Run>
double median(Prepare&& prepare, Run&& run)
{
    return bench::medianSeconds(kRuns, prepare, run);
}

void shell(const std::string& command) { bench::runShell(command); }

std::unique_ptr<TNameSpaceEnumerator> treeAt(QWidget* window, const std::string& root)
{
    auto tree = std::make_unique<TNameSpaceEnumerator>(window);
    tree->resize(300, 700);
    tree->SetRootFolder(root);
    tree->SetRootedAt(shell::raFileSystem);
    return tree;
}

void expandLarge(QWidget& window, const std::string& dir)
{
    fs::create_directories(dir);
    for (int i = 0; i < 10000; ++i) fs::create_directory(dir + "/folder_" + std::to_string(i));
    const std::string find = "find '" + dir + "' -mindepth 1 -maxdepth 1 -type d > /dev/null";
    shell(find);  // warms the directory cache for both
    std::unique_ptr<TNameSpaceEnumerator> tree;
    std::size_t shown = 0;
    const double ours = median(
        [&] {
            tree.reset();
            tree = treeAt(&window, dir);
            window.show();
            QApplication::processEvents();
        },
        [&] {
            tree->ExpandNode(tree->RootNode());
            tree->repaint();  // laid out and painted, as a person would see it
            shown = tree->RootNode()->children.size();
        });
    const double findTime = median([] {}, [&] { shell(find); });
    // The same find started directly, without a shell in between.
    const double findDirect = median([] {},
                                     [&] {
                                         posix_spawn_file_actions_t actions;
                                         posix_spawn_file_actions_init(&actions);
                                         posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
                                         std::vector<std::string> args{"find",      dir, "-mindepth", "1",
                                                                       "-maxdepth", "1", "-type",     "d"};
                                         std::vector<char*> argv;
                                         for (auto& a : args) argv.push_back(a.data());
                                         argv.push_back(nullptr);
                                         pid_t pid = -1;
                                         if (posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ) == 0)
                                             waitpid(pid, nullptr, 0);
                                         posix_spawn_file_actions_destroy(&actions);
                                     });
    std::size_t listed = 0;
    const double readTime = median([] {},
                                   [&] {
                                       listed = 0;
                                       if (DIR* d = opendir(dir.c_str())) {
                                           while (dirent* e = readdir(d)) listed += e->d_type == DT_DIR ? 1 : 0;
                                           closedir(d);
                                       }
                                   });
    std::printf("expand 10,000 subfolders: tree %.4f s (%zu nodes), find -type d %.4f s (ratio %.2f), "
                "find started without a shell %.4f s (ratio %.2f), readdir alone in this process %.4f s "
                "(%zu entries, ratio %.1f)\n",
                ours, shown, findTime, ours / findTime, findDirect, ours / findDirect, readTime, listed,
                ours / readTime);
    tree.reset();
    fs::remove_all(dir);
}

void refreshFifty(QWidget& window, const std::string& dir)
{
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 20; ++j)
            fs::create_directories(dir + "/node_" + std::to_string(i) + "/sub_" + std::to_string(j));
    auto tree = treeAt(&window, dir);
    window.show();
    tree->ExpandNode(tree->RootNode());
    for (int i = 0; i < 49; ++i) tree->ExpandNode(tree->RootNode()->children[static_cast<std::size_t>(i)].get());
    int enumerated = 0;
    for (auto& child : tree->RootNode()->children) enumerated += child->data->Enumerated ? 1 : 0;
    QApplication::processEvents();
    int made = 0;
    std::string target;
    const auto prepare = [&] {
        // Stamps taken in the same clock tick as a change count as changed, so let them age.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        target = dir + "/node_7/made_" + std::to_string(made++);
        fs::create_directory(target);
    };
    const double changed = median(prepare, [&] {
        shell::ChangeNotifyEvent message(TNameSpaceEnumerator::kChangeMessage);
        QApplication::sendEvent(tree.get(), &message);
    });
    std::size_t seen = 0;
    for (auto& child : tree->RootNode()->children)
        if (child->text == QStringLiteral("node_7")) seen = child->children.size();
    const double full = median(prepare, [&] { tree->RefreshTree(); });
    std::printf("refresh with %d expanded nodes after one new folder: change message %.4f s (node_7 has %zu), "
                "full RefreshTree %.4f s, ratio full/change %.1f\n",
                enumerated + 1, changed, seen, full, full / changed);
    tree.reset();
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 720);
    const std::string base = fs::temp_directory_path() / ("quarda-bench-tree-" + std::to_string(getpid()));
    std::printf("median of %d runs each; find is timed through a shell and started directly\n", kRuns);
    expandLarge(window, base + "/large");
    refreshFifty(window, base + "/fifty");
    fs::remove_all(base);
    return 0;
}
