// A batch of small files on a disk whose every flush takes 10 ms longer (the test build's
// QUARDA_TEST_SLOW_FLUSH), against the openssl loop over the same files with one sync at the end:
// what the flushes of a batch cost on a busy or slow disk.
#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

SlowFlush slowFlushSeries(const Setup& setup, int files)
{
    SlowFlush result;
    result.files = files;
#if !defined(QUARDA_BENCH_SLOW_FLUSH_HOOK)
    result.why = "this build has no QUARDA_TEST_SLOW_FLUSH hook";
#endif
    if (result.why.empty() && !installed("openssl")) result.why = "openssl is not installed";
    printHeader(std::to_string(files) + " files of 4 KiB, every flush 10 ms longer", kOpensslLoopSync);
    if (!result.why.empty()) {
        printMissing(kSlowFlushOurs, result.why);
        return result;
    }
    result.available = true;
    const fs::path ourFolder = setup.dir / "flush", peerFolder = setup.dir / "flush-peers";
    std::vector<std::string> encrypt{"encrypt", "--password-stdin", "--mode", "128"};
    const auto makeFiles = [files](const fs::path& folder) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int i = 0; i < files; ++i)
            makeFile(folder / ("f" + std::to_string(i)), 4096, static_cast<std::uint64_t>(i) + 1);
    };
    for (int i = 0; i < files; ++i) encrypt.push_back("f" + std::to_string(i));
    makeFiles(peerFolder);
    Command ours = quardaCommand(setup, encrypt, ourFolder);
    ours.environment.emplace_back("QUARDA_TEST_SLOW_FLUSH", "10");
    const std::vector<Unit> units{
        {{kSlowFlushOurs,
          [ourFolder, makeFiles] {
              makeFiles(ourFolder);
              settleAndWarm({});
          },
          [ours] { return runCommand(ours); }, [ourFolder] { fs::remove_all(ourFolder); }}},
        {{kOpensslLoopSync, [] { settleAndWarm({}); },
          [peerFolder] {
              return runCommand({{"sh", "-c",
                                  std::string("for f in f*[0-9]; do openssl enc -aes-128-ctr -pbkdf2 -pass pass:'") +
                                      kPassword + "' -in \"$f\" -out \"$f.out\" || exit 1; done; sync"},
                                 peerFolder});
          },
          [peerFolder] {
              runCommand({{"sh", "-c", "rm -f *.out"}, peerFolder});
          }}}};
    result.figures = setup.rounds.run(units, kOpensslLoopSync);
    printRow(kSlowFlushOurs, result.figures[kSlowFlushOurs]);
    printRow(kOpensslLoopSync, result.figures[kOpensslLoopSync]);
    fs::remove_all(peerFolder);
    return result;
}

}  // namespace quarda::bench
