#pragma once
// The series of bench_series, one function each, and the figures the targets are judged on.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SeriesRuns.h"

namespace quarda::bench {

struct Setup {
    std::filesystem::path dir;  // the scratch home: every file of the series lives under it
    std::filesystem::path gpgHome;
    std::filesystem::path passwordFile;  // the password on one line, for --password-stdin
    std::string quarda;  // the program
    Rounds rounds{3};
    bool slowPeers = false;
};

struct Derivation {
    Figure ours;
    Figure oneByteText;  // the program's start and its derivation
    std::optional<Figure> argon2One;  // the reference tool, one lane at the writing cost
    std::optional<Figure> onFourCores;  // ours, kept to 4 cores
    std::optional<double> guessCostRatio;  // an attacker's memory x time per guess over version 1's
};

inline constexpr char kOneByteText[] = "quarda encrypt-text of 1 byte (start and derivation)";

struct SizeResult {
    std::uint64_t bytes = 0;
    std::map<std::string, Figure> figures;  // by row name; the reference is kCpSync
};
inline constexpr char kCpSync[] = "cp + sync";
inline constexpr char kEncrypt[] = "quarda encrypt";
inline constexpr char kDecryptKeep[] = "quarda decrypt (keeps the encrypted file)";
inline constexpr char kDecryptDelete[] = "quarda decrypt --delete-encrypted";

struct SmallFiles {
    int count = 0;
    std::map<std::string, Figure> figures;  // the reference is kOpensslLoop
};
inline constexpr char kOneCallEncrypt[] = "quarda encrypt, one call";
inline constexpr char kOneCallDecrypt[] = "quarda decrypt, one call";
inline constexpr char kOpensslLoop[] = "openssl enc loop";

struct TreeResult {
    int files = 0;
    int folders = 0;
    std::map<std::string, Figure> figures;  // the reference is kTreeOpensslLoop
};
inline constexpr char kTreeEncrypt[] = "quarda encrypt -r";
inline constexpr char kTreeDecrypt[] = "quarda decrypt -r --delete-encrypted";
inline constexpr char kTreeOpensslLoop[] = "openssl enc loop over the tree";
inline constexpr char kTree7z[] = "7z a -p of the tree";

struct FolderSizes {
    int files = 0;
    std::vector<int> entries;
    std::map<std::string, Figure> figures;  // "encrypt N" and "decrypt N"; reference "encrypt 0"
};

struct SlowFlush {
    bool available = false;
    std::string why;
    int files = 0;
    std::map<std::string, Figure> figures;  // the reference is the openssl loop with sync
};
inline constexpr char kSlowFlushOurs[] = "quarda encrypt, one call, 10 ms flushes";
inline constexpr char kOpensslLoopSync[] = "openssl enc loop + sync";

struct TextSeries {
    std::uint64_t bytes = 0;
    std::map<std::string, Figure> figures;  // the reference is the one-byte text
};
inline constexpr char kTextBaseline[] = "quarda encrypt-text, 1 byte";
inline constexpr char kTextEncrypt[] = "quarda encrypt-text";
inline constexpr char kTextDecrypt[] = "quarda decrypt-text";
// The windows' clipboard operations on the same text, each beside its own 1-byte run.
inline constexpr char kClipboardBaseline[] = "clipboard encryption, 1 byte";
inline constexpr char kClipboardEncrypt[] = "clipboard encryption";
inline constexpr char kClipboardDecrypt[] = "clipboard decryption";

// The text's memory beyond its 1-byte run, in multiples of the text.
double textMemory(const TextSeries& series, const char* row, const char* baseline);

Derivation derivationSeries(const Setup& setup);
SizeResult sizeSeries(const Setup& setup, std::uint64_t bytes, const Derivation& derivation);
SmallFiles smallFileSeries(const Setup& setup, int count);
TreeResult treeSeries(const Setup& setup, int files, int folders);
FolderSizes folderSizeSeries(const Setup& setup, int files, const std::vector<int>& entries);
SlowFlush slowFlushSeries(const Setup& setup, int files);
TextSeries textSeries(const Setup& setup, std::uint64_t bytes);

struct AllResults {
    std::optional<Derivation> derivation;
    std::vector<SizeResult> sizes;
    std::optional<SmallFiles> small;
    std::optional<TreeResult> tree;
    std::optional<FolderSizes> folders;
    std::optional<SlowFlush> slowFlush;
    std::optional<TextSeries> text;
};

void printTargets(const AllResults& results);

// The command line of quarda for one file operation, its password on standard input.
Command quardaCommand(const Setup& setup, std::vector<std::string> arguments, const std::filesystem::path& dir,
                      bool settle = true);

}  // namespace quarda::bench
