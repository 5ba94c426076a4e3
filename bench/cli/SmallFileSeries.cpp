// Many small files: quarda encrypt and decrypt of all of them in one call, against a loop of
// each peer over the same files (age and 7z only with --slow-peers: they take a passphrase or a
// second per file), in the same rounds.
#include <cstdio>

#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

std::vector<std::string> names(int count)
{
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) all.push_back("f" + std::to_string(i));
    return all;
}

void makeSmallFiles(const fs::path& folder, const std::vector<std::string>& files)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (std::size_t i = 0; i < files.size(); ++i) makeFile(folder / files[i], 4096, i + 1);
}

}  // namespace

SmallFiles smallFileSeries(const Setup& setup, int count)
{
    const fs::path ourFolder = setup.dir / "small", peerFolder = setup.dir / "small-peers";
    const auto files = names(count);
    makeSmallFiles(peerFolder, files);
    const auto call = [&setup, ourFolder, files](const std::string& command, const std::string& extension) {
        std::vector<std::string> arguments{command, "--password-stdin"};
        if (command == "encrypt") arguments.insert(arguments.end(), {"--mode", "128"});
        for (const auto& n : files) arguments.push_back(n + extension);
        return [&setup, ourFolder, arguments] { return runCommand(quardaCommand(setup, arguments, ourFolder)); };
    };
    std::vector<Unit> units{{{kOneCallEncrypt,
                              [ourFolder, files] {
                                  makeSmallFiles(ourFolder, files);
                                  settleAndWarm({});
                              },
                              call("encrypt", ""),
                              {}},
                             {kOneCallDecrypt, [] { settleAndWarm({}); }, call("decrypt", ".Quarda128"),
                              [ourFolder] { fs::remove_all(ourFolder); }}}};
    const auto loop = [&units, peerFolder](const std::string& name, const std::string& body) {
        units.push_back(
            {{name, [] { settleAndWarm({}); },
              [peerFolder, body] {
                  return runCommand({{"sh", "-c", "for f in f*[0-9]; do " + body + " || exit 1; done"}, peerFolder});
              },
              [peerFolder] {
                  runCommand({{"sh", "-c", "rm -f *.out"}, peerFolder});
              }}});
    };
    if (installed("openssl"))
        loop(kOpensslLoop,
             std::string("openssl enc -aes-128-ctr -pbkdf2 -pass pass:'") + kPassword + "' -in \"$f\" -out \"$f.out\"");
    if (installed("gpg"))
        loop("gpg --symmetric loop", "gpg --homedir " + shellQuoted(setup.gpgHome) +
                                         " --batch --yes --pinentry-mode loopback --passphrase '" + kPassword +
                                         "' --symmetric -o \"$f.out\" \"$f\"");
    if (installed("7z") && setup.slowPeers)
        loop("7z a -p loop", std::string("7z a -p'") + kPassword + "' \"$f.out\" \"$f\" >/dev/null");
    if (installed("age") && setup.slowPeers)
        units.push_back({{"age -p loop", [] { settleAndWarm({}); },
                          [peerFolder, files] {
                              Run total{0, 0, 0, 0, true};
                              for (const auto& n : files) {
                                  const Run r = runOnTerminal({"age", "-p", "-o", n + ".out", n}, peerFolder);
                                  total.seconds += r.seconds;
                                  total.settledSeconds += r.settledSeconds;
                                  total.cpuSeconds += r.cpuSeconds;
                                  total.peakKiB = std::max(total.peakKiB, r.peakKiB);
                                  total.ok = total.ok && r.ok;
                              }
                              return total;
                          },
                          [peerFolder] {
                              runCommand({{"sh", "-c", "rm -f *.out"}, peerFolder});
                          }}});

    const bool reference = installed("openssl");
    SmallFiles result{count, setup.rounds.run(units, reference ? kOpensslLoop : kOneCallEncrypt)};
    printHeader(std::to_string(count) + " files of 4 KiB", reference ? "openssl loop" : "ours");
    for (const Unit& unit : units)
        for (const Step& s : unit) printRow(s.name, result.figures[s.name]);
    if (!setup.slowPeers) printMissing("7z and age loops", "only with --slow-peers");
    fs::remove_all(peerFolder);
    return result;
}

}  // namespace quarda::bench
