// One file of a size: quarda encrypt, decrypt keeping the encrypted file and decrypt removing
// it, against cp + sync and each peer that is installed, run as its name says (gpg and 7z with
// their defaults, their variants without compression as rows of their own), all in the same
// rounds. Our rows say beside the whole command's time what it is less the derivation, and how
// long the detached freeing of the replaced file's blocks went on after the command returned.
#include <cstdio>
#include <memory>

#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

// Where our file stands between our steps: each step brings it to what it needs, untimed, and in
// the rotated order of the rounds that is at most one removal.
class OurFile {
public:
    OurFile(const Setup& setup, fs::path folder) : setup_(setup), folder_(std::move(folder)) {}
    fs::path plain() const { return folder_ / "data.bin"; }
    fs::path sealed() const { return folder_ / "data.bin.Quarda128"; }

    void needPlainOnly()
    {
        if (!fs::exists(plain())) untimed({"decrypt", "--password-stdin", "--delete-encrypted", "data.bin.Quarda128"});
        fs::remove(sealed());
    }
    void needSealedOnly()
    {
        if (!fs::exists(sealed())) untimed({"encrypt", "--password-stdin", "--mode", "128", "data.bin"});
        fs::remove(plain());
    }

private:
    void untimed(std::vector<std::string> arguments)
    {
        runCommand(quardaCommand(setup_, std::move(arguments), folder_));
    }

    const Setup& setup_;
    fs::path folder_;
};

Step step(std::string name, std::vector<fs::path> inputs, std::function<Run()> run, std::function<void()> before = {},
          std::function<void()> cleanup = {})
{
    return {std::move(name),
            [inputs = std::move(inputs), before = std::move(before)] {
                if (before) before();
                settleAndWarm(inputs);
            },
            std::move(run), std::move(cleanup)};
}

void remove(const std::vector<fs::path>& paths)
{
    for (const fs::path& p : paths) fs::remove(p);
}

}  // namespace

SizeResult sizeSeries(const Setup& setup, std::uint64_t bytes, const Derivation& derivation)
{
    const fs::path& dir = setup.dir;
    const fs::path plain = dir / "data.bin";
    const fs::path ourFolder = dir / "ours";
    fs::create_directories(ourFolder);
    makeFile(plain, bytes, bytes);
    fs::copy_file(plain, ourFolder / "data.bin", fs::copy_options::overwrite_existing);
    auto ours = std::make_shared<OurFile>(setup, ourFolder);
    const fs::path copy = dir / "copy.bin", out = dir / "peer.out", back = dir / "peer.back", archive = dir / "peer.7z";
    const auto program = [&setup](std::vector<std::string> args, fs::path output = {}) {
        return [&setup, args = std::move(args), output = std::move(output)] {
            return runCommand({args, setup.dir, setup.passwordFile, output});
        };
    };

    std::vector<Unit> units;
    units.push_back({step(kCpSync, {plain}, program({"sh", "-c", "cp data.bin copy.bin && sync copy.bin"}), {},
                          [copy] { fs::remove(copy); })});
    std::vector<Unit> peers;
    if (installed("openssl"))
        peers.push_back({step("openssl enc -aes-128-ctr -pbkdf2 encrypt", {plain},
                              program({"openssl", "enc", "-aes-128-ctr", "-pbkdf2", "-pass", "stdin", "-in", "data.bin",
                                       "-out", "peer.out"})),
                         step("openssl enc -aes-128-ctr -pbkdf2 decrypt", {out},
                              program({"openssl", "enc", "-d", "-aes-128-ctr", "-pbkdf2", "-pass", "stdin", "-in",
                                       "peer.out", "-out", "peer.back"}),
                              {}, [=] {
                                  remove({out, back});
                              })});
    if (installed("gpg")) {
        const std::vector<std::string> gpg{"gpg",      "--homedir",       setup.gpgHome.string(),
                                           "--batch",  "--yes",           "--pinentry-mode",
                                           "loopback", "--passphrase-fd", "0"};
        const auto with = [&gpg](std::vector<std::string> more) {
            auto all = gpg;
            all.insert(all.end(), more.begin(), more.end());
            return all;
        };
        for (const bool compress : {true, false}) {
            const std::string name = compress ? "gpg --symmetric" : "gpg --symmetric --compress-algo none";
            auto encrypt = compress ? with({"--symmetric", "-o", "peer.out", "data.bin"})
                                    : with({"--symmetric", "--compress-algo", "none", "-o", "peer.out", "data.bin"});
            peers.push_back(
                {step(name + " encrypt", {plain}, program(encrypt)),
                 step(name + " decrypt", {out}, program(with({"-o", "peer.back", "--decrypt", "peer.out"})), {}, [=] {
                     remove({out, back});
                 })});
        }
    }
    if (installed("7z"))
        for (const bool stored : {false, true}) {
            const std::string name = stored ? "7z a -p -mx=0 (stored)" : "7z a -p";
            std::vector<std::string> encrypt{"7z", "a", std::string("-p") + kPassword, "peer.7z", "data.bin"};
            if (stored) encrypt.insert(encrypt.begin() + 2, "-mx=0");
            peers.push_back({step(name + " encrypt", {plain}, program(encrypt)),
                             step(name + " decrypt", {archive},
                                  program({"7z", "e", "-so", std::string("-p") + kPassword, "peer.7z"}, back), {}, [=] {
                                      remove({archive, back});
                                  })});
        }
    if (installed("age"))
        peers.push_back({step("age -p encrypt", {plain},
                              [&setup] {
                                  return runOnTerminal({"age", "-p", "-o", "peer.out", "data.bin"}, setup.dir);
                              }),
                         step(
                             "age -p decrypt", {out},
                             [&setup] {
                                 return runOnTerminal({"age", "-d", "-o", "peer.back", "peer.out"}, setup.dir);
                             },
                             {},
                             [=] {
                                 remove({out, back});
                             })});

    // Ours and the peers alternate; the rotation keeps our three steps in their cyclic order.
    const auto quarda = [&setup, ourFolder](std::vector<std::string> arguments) {
        return [&setup, ourFolder, arguments] { return runCommand(quardaCommand(setup, arguments, ourFolder)); };
    };
    std::vector<Unit> ourUnits{
        {step(kEncrypt, {ours->plain()}, quarda({"encrypt", "--password-stdin", "--mode", "128", "data.bin"}),
              [ours] { ours->needPlainOnly(); })},
        {step(kDecryptKeep, {ours->sealed()}, quarda({"decrypt", "--password-stdin", "data.bin.Quarda128"}),
              [ours] { ours->needSealedOnly(); })},
        {step(kDecryptDelete, {ours->sealed()},
              quarda({"decrypt", "--password-stdin", "--delete-encrypted", "data.bin.Quarda128"}),
              [ours] { ours->needSealedOnly(); })}};
    for (std::size_t i = 0; i < std::max(ourUnits.size(), peers.size()); ++i) {
        if (i < ourUnits.size()) units.push_back(ourUnits[i]);
        if (i < peers.size()) units.push_back(peers[i]);
    }

    SizeResult result{bytes, setup.rounds.run(units, kCpSync)};
    const double deriving = derivation.oneByteText.median().seconds;
    char title[160];
    std::snprintf(title, sizeof title, "%s (start and derivation, the 1-byte text: %.3f s)", sizeName(bytes).c_str(),
                  deriving);
    printHeader(title, kCpSync);
    const auto extra = [deriving](const Figure& f) {
        char text[160];
        const Run m = f.median();
        std::snprintf(text, sizeof text, "  [less start and derivation %.3f s; old blocks freed %.3f s after return]",
                      m.seconds - deriving, f.medianAfterReturn());
        return std::string(text);
    };
    printRow(kCpSync, result.figures[kCpSync]);
    for (const char* name : {kEncrypt, kDecryptKeep, kDecryptDelete})
        printRow(name, result.figures[name], extra(result.figures[name]));
    for (const Unit& unit : peers)
        for (const Step& s : unit) printRow(s.name, result.figures[s.name]);
    for (const char* tool : {"openssl", "gpg", "7z", "age"})
        if (!installed(tool)) printMissing(tool, "not installed");
    remove({plain, ours->plain(), ours->sealed()});
    return result;
}

}  // namespace quarda::bench
