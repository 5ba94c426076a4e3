// The folder list in report view with every column shown: filling it from folders of 10,000 and
// 100,000 files until its first screen is painted, timed beside `ls -l --sort=none` on the same
// folder in the same run; a refresh after one file is added to the 10,000-file folder; the heap
// each item takes beyond its two item lists; and a scroll from top to bottom a page at a time
// (the slowest page shows a stall). Prints medians and ratios.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include "Timing.h"
#include "shell/EnumGlobals.h"
#include "shell/FolderList.h"

using namespace quarda;
using shell::TFolderEnumerator;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

void makeFiles(const std::string& dir, int count)
{
    fs::create_directories(dir);
    for (int i = 0; i < count; ++i) {
        // Names and sizes of a real folder: mixed letter case, a few extensions, sizes that vary.
        static const char* kinds[] = {".txt", ".jpg", ".pdf", ".Quarda128", ""};
        const std::string name = (i % 3 ? "file_" : "Photo ") + std::to_string(i) + kinds[i % 5];
        std::ofstream(dir + "/" + name) << std::string(static_cast<std::size_t>(i % 97), 'x');
    }
}

std::unique_ptr<TFolderEnumerator> reportList()
{
    auto list = std::make_unique<TFolderEnumerator>();
    list->SetViewStyle(shell::vsReport);
    list->FolderColumns().SetVisible(shell::cnExtension, true);
    list->FolderColumns().SetVisible(shell::cnAttributes, true);
    list->resize(1000, 700);
    list->show();
    QApplication::processEvents();
    return list;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void fill(const std::string& dir, int count)
{
    const std::string ls = "ls -l --sort=none '" + dir + "' > /dev/null";
    bench::runShell(ls);  // the directory cache is warm for both
    const double reference = bench::medianSeconds(
        kRuns, [] {}, [&] { bench::runShell(ls); });
    std::unique_ptr<TFolderEnumerator> list;
    const double ours = bench::medianSeconds(
        kRuns, [&] { list = reportList(); },
        [&] {
            list->SetFolder(dir);
            list->View()->viewport()->repaint();  // the first screen, as a person sees it
        });
    std::printf("%7d files: list filled and painted %8.1f ms, ls -l --sort=none %8.1f ms, ratio %.2f (%d items)\n",
                count, ours * 1e3, reference * 1e3, ours / reference, list->Count());
}

void refreshAfterOneMore(const std::string& dir)
{
    auto list = reportList();
    list->SetAutoRefresh(false);  // timed by hand below
    list->SetFolder(dir);
    int added = 0;
    const double refresh = bench::medianSeconds(
        kRuns, [&] { std::ofstream(dir + "/added " + std::to_string(added++)) << "new"; },
        [&] {
            list->RefreshList();
            list->View()->viewport()->repaint();
        });
    std::printf("refresh of a 10,000-file folder after one file was added: %.1f ms (target 50 ms)\n", refresh * 1e3);
    for (int i = 0; i < added; ++i) fs::remove(dir + "/added " + std::to_string(i));
}

void memoryAndScrolling(const std::string& dir, int count)
{
    auto list = reportList();
    list->SetAutoRefresh(false);
    const std::size_t before = heapInUse();
    list->SetFolder(dir);
    const std::size_t after = heapInUse();
    std::size_t lists = 0;
    for (int i = 0; i < list->Count(); ++i) {
        const auto& data = list->ItemData(i);
        // Each list is its own block: its bytes and the allocator's word of bookkeeping.
        lists += static_cast<std::size_t>(shell::GetPidlSize(data.AbsolutePidl.get()) +
                                          shell::GetPidlSize(data.RelativePidl.get())) +
                 2 * sizeof(std::size_t);
    }
    const double perItem = (static_cast<double>(after) - static_cast<double>(before)) / static_cast<double>(count);
    const double beyondLists = (static_cast<double>(after) - static_cast<double>(before) - static_cast<double>(lists)) /
                               static_cast<double>(count);
    std::printf("heap per item: %.0f bytes in all, %.0f beyond its two item lists (target 300)\n", perItem,
                beyondLists);

    QScrollBar* bar = list->View()->verticalScrollBar();
    std::vector<double> pages;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(value);
        list->View()->viewport()->repaint();
        pages.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(pages.begin(), pages.end());
    std::printf("scroll top to bottom: %zu pages, median %.2f ms, slowest %.2f ms per page\n", pages.size(),
                pages[pages.size() / 2] * 1e3, pages.back() * 1e3);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path scratch = fs::temp_directory_path() / ("quarda-bench-list-" + std::to_string(getpid()));
    const std::string small = (scratch / "10k").string();
    const std::string large = (scratch / "100k").string();
    makeFiles(small, 10000);
    makeFiles(large, 100000);
    fill(small, 10000);
    fill(large, 100000);
    refreshAfterOneMore(small);
    memoryAndScrolling(large, 100000);
    fs::remove_all(scratch);
    return 0;
}
