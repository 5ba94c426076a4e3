// A tree of small files: quarda encrypt -r and decrypt -r of the whole tree in one call each,
// against a loop of openssl enc over the same files (the reference) and 7z a -p of the tree into
// one archive, in the same rounds.
#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

void makeTree(const fs::path& root, int files, int folders)
{
    fs::remove_all(root);
    for (int i = 0; i < files; ++i) {
        const fs::path folder = root / ("folder-" + std::to_string(i % folders));
        fs::create_directories(folder);
        makeFile(folder / ("file-" + std::to_string(i)), 4096, static_cast<std::uint64_t>(i) + 1);
    }
}

}  // namespace

TreeResult treeSeries(const Setup& setup, int files, int folders)
{
    const fs::path ourTree = setup.dir / "tree", peerTree = setup.dir / "tree-peers";
    makeTree(peerTree, files, folders);
    const auto ours = [&setup](std::vector<std::string> arguments) {
        return [&setup, arguments] { return runCommand(quardaCommand(setup, arguments, setup.dir)); };
    };
    std::vector<Unit> units{{{kTreeEncrypt,
                              [ourTree, files, folders] {
                                  makeTree(ourTree, files, folders);
                                  settleAndWarm({});
                              },
                              ours({"encrypt", "-r", "--password-stdin", "--mode", "128", "tree"}),
                              {}},
                             {kTreeDecrypt, [] { settleAndWarm({}); },
                              ours({"decrypt", "-r", "--password-stdin", "--delete-encrypted", "tree"}),
                              [ourTree] { fs::remove_all(ourTree); }}}};
    if (installed("openssl"))
        units.push_back({{kTreeOpensslLoop, [] { settleAndWarm({}); },
                          [peerTree] {
                              return runCommand(
                                  {{"sh", "-c",
                                    std::string("find . -type f -name 'file-*[0-9]' | while read -r f; do "
                                                "openssl enc -aes-128-ctr -pbkdf2 -pass pass:'") +
                                        kPassword + "' -in \"$f\" -out \"$f.out\" || exit 1; done"},
                                   peerTree});
                          },
                          [peerTree] {
                              runCommand({{"sh", "-c", "find . -name '*.out' -delete"}, peerTree});
                          }}});
    if (installed("7z"))
        units.push_back({{kTree7z, [] { settleAndWarm({}); },
                          [&setup, peerTree] {
                              return runCommand({{"sh", "-c",
                                                  std::string("7z a -p'") + kPassword + "' " +
                                                      shellQuoted(setup.dir / "tree.7z") + " . >/dev/null"},
                                                 peerTree});
                          },
                          [&setup] { fs::remove(setup.dir / "tree.7z"); }}});

    const bool reference = installed("openssl");
    TreeResult result{files, folders, setup.rounds.run(units, reference ? kTreeOpensslLoop : kTreeEncrypt)};
    printHeader(std::to_string(files) + " files of 4 KiB in " + std::to_string(folders) + " folders",
                reference ? "openssl loop" : "ours");
    for (const Unit& unit : units)
        for (const Step& s : unit) printRow(s.name, result.figures[s.name]);
    if (!installed("7z")) printMissing(kTree7z, "7z is not installed");
    fs::remove_all(peerTree);
    return result;
}

}  // namespace quarda::bench
