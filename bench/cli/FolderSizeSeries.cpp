// A batch of small files in folders that already hold 0, 20,000 or 200,000 other entries: what
// a batch costs must not grow with the folder it is in. Encrypt and decrypt in one call each,
// every folder in the same rounds; the ratios are to the same batch in the empty folder.
#include <fcntl.h>
#include <unistd.h>

#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

fs::path folderWith(const fs::path& dir, int entries)
{
    const fs::path folder = dir / ("folder-" + std::to_string(entries));
    fs::create_directories(folder);
    for (int i = 0; i < entries; ++i) {
        const std::string name = (folder / ("entry-" + std::to_string(i))).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    return folder;
}

std::string encryptName(int entries) { return "encrypt, folder of " + std::to_string(entries) + " entries"; }
std::string decryptName(int entries) { return "decrypt, folder of " + std::to_string(entries) + " entries"; }

}  // namespace

FolderSizes folderSizeSeries(const Setup& setup, int files, const std::vector<int>& entries)
{
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) names.push_back("batch-" + std::to_string(i));
    std::vector<Unit> units;
    std::vector<fs::path> folders;
    for (const int n : entries) {
        const fs::path folder = folderWith(setup.dir, n);
        folders.push_back(folder);
        std::vector<std::string> encrypt{"encrypt", "--password-stdin", "--mode", "128"},
            decrypt{"decrypt", "--password-stdin"};
        for (const auto& name : names) {
            encrypt.push_back(name);
            decrypt.push_back(name + ".Quarda128");
        }
        units.push_back({{encryptName(n),
                          [folder, names] {
                              for (std::size_t i = 0; i < names.size(); ++i) makeFile(folder / names[i], 4096, i + 1);
                              settleAndWarm({});
                          },
                          [&setup, folder, encrypt] { return runCommand(quardaCommand(setup, encrypt, folder)); },
                          {}},
                         {decryptName(n), [] { settleAndWarm({}); },
                          [&setup, folder, decrypt] { return runCommand(quardaCommand(setup, decrypt, folder)); },
                          [folder, names] {
                              for (const auto& name : names) {
                                  fs::remove(folder / name);
                                  fs::remove(folder / (name + ".Quarda128"));
                              }
                          }}});
    }
    FolderSizes result{files, entries, setup.rounds.run(units, encryptName(entries.front()))};
    printHeader(std::to_string(files) + " files of 4 KiB in one call, in folders of other entries",
                "the same in a folder of " + std::to_string(entries.front()));
    for (const int n : entries) {
        printRow(encryptName(n), result.figures[encryptName(n)]);
        const Figure& d = result.figures[decryptName(n)];
        printRow(decryptName(n), d, "  [x: to the decrypt in the first folder]",
                 d.medianRatioTo(result.figures[decryptName(entries.front())]));
    }
    for (const fs::path& folder : folders) fs::remove_all(folder);
    return result;
}

}  // namespace quarda::bench
