// The speed series of the command-line tool, each against its references in the same
// interleaved rounds (SeriesRuns.h): the password derivation alone; one file of each size
// (encrypt, decrypt keeping and removing the encrypted file) against cp + sync and the peers
// that are installed; many small files in one call; a tree of small files (-r); a batch in folders of 0, 20,000 and 200,000
// entries; a batch whose every flush is slowed; a long text; then each target with its figure.
// Every figure is the whole command's wall time, from its start until it returns; what it is less
// the derivation, and how long the replaced file's blocks took to be freed after it returned,
// are said beside it. Inputs are hot in the page cache and nothing waits to be written when a
// timed run starts.
//   bench_series [--sizes 1K,256M,1G,5G] [--rounds 3] [--files 200] [--folder-entries 0,20000,200000]
//                [--folder-files 50] [--flush-files 200] [--text 30M] [--tree-files 1000]
//                [--tree-folders 50] [--slow-peers] [--equal-footing]
//                [--series derivation,sizes,small,tree,folders,flush,text]
// --slow-peers adds the loops of age and 7z over the small files; --equal-footing starts every
// timed run right after writing and removing a scratch file twice the size of its input (a
// second view, for a virtual machine whose host reclaims free memory); --series runs only those
// named. Pin it with taskset to keep other work off its cores.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "ScratchHome.h"
#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

Command quardaCommand(const Setup& setup, std::vector<std::string> arguments, const fs::path& dir, bool settle)
{
    arguments.insert(arguments.begin(), setup.quarda);
    Command command(std::move(arguments), dir, setup.passwordFile);
    command.settle = settle;
    return command;
}

}  // namespace quarda::bench

namespace {

std::vector<std::string> listOf(const std::string& text)
{
    std::vector<std::string> items;
    std::stringstream list(text);
    for (std::string s; std::getline(list, s, ',');)
        if (!s.empty()) items.push_back(s);
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace quarda::bench;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::uint64_t> sizes{1ull << 10, 256ull << 20, 1ull << 30, 5ull << 30};
    std::vector<int> folderEntries{0, 20000, 200000};
    std::set<std::string> series{"derivation", "sizes", "small", "tree", "folders", "flush", "text"};
    int rounds = 3, fileCount = 200, folderFiles = 50, flushFiles = 200, treeFiles = 1000, treeFolders = 50;
    std::uint64_t textBytes = 30ull << 20;
    bool slowPeers = false, equalFooting = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--slow-peers") slowPeers = true;
        else if (arg == "--equal-footing") equalFooting = true;
        else if (i + 1 >= argc) continue;
        else if (arg == "--rounds") rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--files") fileCount = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--folder-files") folderFiles = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--flush-files") flushFiles = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--tree-files") treeFiles = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--tree-folders") treeFolders = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--text") textBytes = parseSize(argv[++i]);
        else if (arg == "--series") {
            const auto names = listOf(argv[++i]);
            series = {names.begin(), names.end()};
        } else if (arg == "--sizes") {
            sizes.clear();
            for (const auto& s : listOf(argv[++i])) sizes.push_back(parseSize(s));
        } else if (arg == "--folder-entries") {
            folderEntries.clear();
            for (const auto& s : listOf(argv[++i])) folderEntries.push_back(std::atoi(s.c_str()));
        }
    }
    const auto home = freshHomeIn(QUARDA_BENCH_SCRATCH, "bench-series");
    if (!home) return 1;
    Setup setup;
    setup.dir = *home;
    setup.gpgHome = setup.dir / "gnupg";
    setup.passwordFile = setup.dir / "password.txt";
    setup.quarda = QUARDA_CLI_PROGRAM;
    setup.rounds = Rounds(rounds);
    setup.slowPeers = slowPeers;
    fs::create_directories(setup.gpgHome);
    fs::permissions(setup.gpgHome, fs::perms::owner_all);
    std::ofstream(setup.passwordFile) << kPassword << "\n";
    setEqualFooting(setup.dir, equalFooting);
    std::printf("%d interleaved rounds, the order rotated each round; times are whole commands (start to return) "
                "with inputs hot in the page cache; x: the median of the per-round ratios to the reference named%s\n",
                rounds, equalFooting ? "; every run after writing and removing a scratch file (--equal-footing)" : "");

    AllResults results;
    const auto wanted = [&](const char* name) { return series.count(name) > 0; };
    if (wanted("derivation") || wanted("sizes")) results.derivation = derivationSeries(setup);
    if (wanted("sizes"))
        for (const std::uint64_t bytes : sizes) results.sizes.push_back(sizeSeries(setup, bytes, *results.derivation));
    if (wanted("small") && fileCount > 0) results.small = smallFileSeries(setup, fileCount);
    if (wanted("tree")) results.tree = treeSeries(setup, treeFiles, treeFolders);
    if (wanted("folders") && !folderEntries.empty())
        results.folders = folderSizeSeries(setup, folderFiles, folderEntries);
    if (wanted("flush")) results.slowFlush = slowFlushSeries(setup, flushFiles);
    if (wanted("text")) results.text = textSeries(setup, textBytes);
    printTargets(results);

    if (installed("gpgconf"))
        runCommand({{"gpgconf", "--homedir", setup.gpgHome.string(), "--kill", "gpg-agent"}, setup.dir});
    std::error_code ignored;
    fs::remove_all(setup.dir, ignored);
    return 0;
}
