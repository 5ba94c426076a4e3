// Text: quarda encrypt-text and decrypt-text of a long text, against the same for one byte (the
// derivation and the program, which the memory figure takes out) and openssl enc -a, in the
// same rounds; the windows' clipboard operations on the same text beside a 1-byte run of their
// own. Memory is what the text costs beyond that one-byte run, in multiples of the text.
#include <cstdio>
#include <fstream>
#include <random>

#include "Series.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

void writeText(const fs::path& path, const std::string& firstLine, std::uint64_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << firstLine;
    std::mt19937_64 random(bytes);
    std::string line(72, ' ');
    for (std::uint64_t done = 0; done < bytes; done += line.size() + 1) {
        for (char& c : line) c = static_cast<char>(' ' + random() % 95);
        out.write(line.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(line.size(), bytes - done)));
        if (done + line.size() < bytes) out.put('\n');
    }
}

void joinFiles(const fs::path& to, const fs::path& first, const fs::path& second)
{
    std::ofstream out(to, std::ios::binary);
    out << std::ifstream(first, std::ios::binary).rdbuf() << std::ifstream(second, std::ios::binary).rdbuf();
}

}  // namespace

double textMemory(const TextSeries& series, const char* row, const char* baseline)
{
    return static_cast<double>(series.figures.at(row).median().peakKiB - series.figures.at(baseline).median().peakKiB) *
           1024.0 / static_cast<double>(series.bytes);
}

TextSeries textSeries(const Setup& setup, std::uint64_t bytes)
{
    const fs::path& dir = setup.dir;
    const fs::path tiny = dir / "text-tiny.in", plain = dir / "text.plain", input = dir / "text.in",
                   armored = dir / "text.armored", decryptInput = dir / "text-decrypt.in", back = dir / "text.back",
                   peerOut = dir / "text.peer", peerBack = dir / "text.peer-back";
    const std::string passwordLine = std::string(kPassword) + "\n";
    writeText(tiny, passwordLine, 1);
    writeText(input, passwordLine, bytes);
    writeText(plain, "", bytes);
    const auto quarda = [&setup](const char* command, fs::path in, fs::path out) {
        return [&setup, command, in, out] {
            return runCommand({{setup.quarda, command, "--password-stdin", "--mode", "128"}, setup.dir, in, out});
        };
    };
    const auto clipboard = [&setup](const char* operation, fs::path in, fs::path out) {
        return [&setup, operation, in, out] {
            return runCommand({{QUARDA_CLIPBOARD_TEXT_PROGRAM, operation}, setup.dir, in, out});
        };
    };
    const fs::path clipArmored = dir / "clip.armored", clipDecryptInput = dir / "clip-decrypt.in",
                   clipBack = dir / "clip.back";
    std::vector<Unit> units{
        {{kTextBaseline, [] { settleAndWarm({}); }, quarda("encrypt-text", tiny, dir / "tiny.armored"), {}}},
        {{kClipboardBaseline, [] { settleAndWarm({}); }, clipboard("encrypt", tiny, dir / "tiny.clip"), {}}},
        {{kClipboardEncrypt, [input] { settleAndWarm({input}); }, clipboard("encrypt", input, clipArmored), {}},
         {kClipboardDecrypt,
          [&setup, clipDecryptInput, clipArmored] {
              joinFiles(clipDecryptInput, setup.passwordFile, clipArmored);
              settleAndWarm({clipDecryptInput});
          },
          clipboard("decrypt", clipDecryptInput, clipBack),
          {}}},
        {{kTextEncrypt, [input] { settleAndWarm({input}); }, quarda("encrypt-text", input, armored), {}},
         {kTextDecrypt,
          [&setup, decryptInput, armored] {
              joinFiles(decryptInput, setup.passwordFile, armored);
              settleAndWarm({decryptInput});
          },
          [&setup, decryptInput, back] {
              return runCommand({{setup.quarda, "decrypt-text", "--password-stdin"}, setup.dir, decryptInput, back});
          },
          {}}}};
    if (installed("openssl"))
        units.push_back({{"openssl enc -aes-128-ctr -pbkdf2 -a encrypt",
                          [plain] { settleAndWarm({plain}); },
                          [&setup, plain, peerOut] {
                              return runCommand({{"openssl", "enc", "-aes-128-ctr", "-pbkdf2", "-a", "-pass", "stdin",
                                                  "-in", plain.string(), "-out", peerOut.string()},
                                                 setup.dir,
                                                 setup.passwordFile});
                          },
                          {}},
                         {"openssl enc -aes-128-ctr -pbkdf2 -a decrypt",
                          [peerOut] { settleAndWarm({peerOut}); },
                          [&setup, peerOut, peerBack] {
                              return runCommand({{"openssl", "enc", "-d", "-aes-128-ctr", "-pbkdf2", "-a", "-pass",
                                                  "stdin", "-in", peerOut.string(), "-out", peerBack.string()},
                                                 setup.dir,
                                                 setup.passwordFile});
                          },
                          {}}});
    TextSeries result{bytes, setup.rounds.run(units, kTextBaseline)};
    printHeader("a text of " + sizeName(bytes), "the 1-byte text");
    for (const Unit& unit : units)
        for (const Step& s : unit) {
            const Figure& f = result.figures[s.name];
            char extra[96] = "";
            const bool clip = s.name == kClipboardEncrypt || s.name == kClipboardDecrypt;
            if (clip || s.name == kTextEncrypt || s.name == kTextDecrypt)
                std::snprintf(extra, sizeof extra, "  [memory beyond the 1-byte run: %.2f x the text]",
                              textMemory(result, s.name.c_str(), clip ? kClipboardBaseline : kTextBaseline));
            printRow(s.name, f, extra);
        }
    if (!fs::exists(back) || fs::file_size(back) != fs::file_size(plain) || !fs::exists(clipBack) ||
        fs::file_size(clipBack) != fs::file_size(plain))
        std::printf("  (the text did not come back whole)\n");
    for (const fs::path& p : {tiny, plain, input, armored, decryptInput, back, peerOut, peerBack, dir / "tiny.armored",
                              dir / "tiny.clip", clipArmored, clipDecryptInput, clipBack})
        fs::remove(p);
    return result;
}

}  // namespace quarda::bench
