// Lists a folder of 100,000 and one of 10,000 files through the namespace (names, attributes,
// sizes, times, type names and icon indexes) and times `ls -l --sort=none` and
// `find -maxdepth 1 -printf` on the same folders in the same run. Prints medians and ratios.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "Timing.h"
#include "platform/WideText.h"
#include "platform/shell/Allocator.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/ItemData.h"
#include "platform/shell/ShellFolder.h"

using namespace quarda;
using namespace quarda::platform;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

void makeFolder(const std::string& dir, int count)
{
    fs::create_directories(dir);
    const char* extensions[] = {"txt", "pdf", "jpg", "cpp", "md", "tar.gz", "Quarda128", "docx"};
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/file_%06d.%s", i, extensions[i % 8]);
        const int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::perror("create");
            std::exit(1);
        }
        if (ftruncate(fd, (i * 37) % 100000) != 0) std::perror("size");
        ::close(fd);
    }
    for (int i = 0; i < count / 100; ++i) fs::create_directory(dir + "/folder_" + std::to_string(i));
}

struct Totals {
    long items = 0;
    long long bytes = 0;
    long long checksum = 0;
};

Totals enumerate(const std::string& dir)
{
    Totals t;
    com::ComPtr<IShellFolder> desktop, folder;
    SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put()));
    Pidl absolute = nullptr;
    const std::u16string wide = toWide(dir);
    if (com::failed(desktop->ParseDisplayName(nullptr, nullptr, wide.c_str(), nullptr, &absolute, nullptr))) return t;
    items::OwnedPidl own(absolute);
    desktop->BindToObject(absolute, nullptr, IID_IShellFolder, folder.put());
    com::ComPtr<IEnumIDList> list;
    folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                        reinterpret_cast<IEnumIDList**>(list.put()));
    com::ComPtr<IEnumIDListDetails> details;
    list->QueryInterface(IID_IEnumIDListDetails, details.put());
    Pidl item = nullptr;
    ItemDetails d;
    while (details->NextWithDetails(&item, &d) == com::S_OK) {
        const auto entry = items::first(item);
        const FileType type = (d.attributes & SFGAO_FOLDER) ? folderType() : fileTypeForName(entry->name);
        t.items++;
        t.bytes += d.size;
        t.checksum += static_cast<long long>(entry->name.size()) + type.iconIndex +
                      static_cast<long long>(type.typeName.size()) + (d.attributes & 0xFF) + (d.modifiedSeconds & 1);
        shellAllocator().Free(item);
    }
    return t;
}

template <class F>
double median(F&& run)
{
    return bench::medianSeconds(
        kRuns, [] {}, run);
}

void shell(const std::string& command) { bench::runShell(command); }

void measure(const std::string& dir, int count)
{
    makeFolder(dir, count);
    const std::string ls = "ls -l --sort=none '" + dir + "' > /dev/null";
    const std::string find = "find '" + dir + "' -maxdepth 1 -printf '%s %T@ %f\\n' > /dev/null";
    enumerate(dir);  // warms the page cache and the type cache, as a second listing would find them
    shell(ls);
    Totals totals;
    const double ours = median([&] { totals = enumerate(dir); });
    const double lsTime = median([&] { shell(ls); });
    const double findTime = median([&] { shell(find); });
    std::printf("%d files (+%d folders): namespace %.3f s (%ld items, %lld bytes), ls -l --sort=none %.3f s, "
                "find -printf %.3f s\n",
                count, count / 100, ours, totals.items, totals.bytes, lsTime, findTime);
    std::printf("  ratio namespace/ls = %.2f, namespace/find = %.2f, per item %.2f us\n", ours / lsTime,
                ours / findTime, ours * 1e6 / static_cast<double>(totals.items));
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string base = fs::temp_directory_path() / ("quarda-bench-shell-" + std::to_string(getpid()));
    std::printf("median of %d runs each; the tools are started by a shell, so their times include it\n", kRuns);
    measure(base + "/large", 100000);
    measure(base + "/small", 10000);
    fs::remove_all(base);
    return 0;
}
