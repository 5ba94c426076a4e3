// Each target with the figure it is judged on and the verdict; the row each figure comes from
// is named in the target's text.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "Series.h"
#include "engines/KeySchedule.h"

namespace quarda::bench {

namespace {

constexpr std::uint64_t kGiB = 1ull << 30;

void target(bool met, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::printf("  ");
    std::vprintf(format, args);
    va_end(args);
    std::printf(": %s\n", met ? "met" : "NOT MET");
}

void sizeTargets(const SizeResult& size, const Derivation* derivation)
{
    const std::string name = sizeName(size.bytes);
    const auto figure = [&](const char* row) -> const Figure& { return size.figures.at(row); };
    if (size.bytes >= (256ull << 20)) {
        const double limit = size.bytes >= kGiB ? 0.8 : 1.2;
        for (const char* row : {kEncrypt, kDecryptKeep, kDecryptDelete}) {
            const double r = figure(row).medianRatio();
            target(r <= limit, "%s %s, whole command / cp + sync: %.2f (at most %.1f)", name.c_str(), row, r, limit);
        }
    }
    if (derivation && size.bytes >= kGiB) {
        const double gib = static_cast<double>(size.bytes) / static_cast<double>(kGiB);
        const double deriving = derivation->oneByteText.median().cpuSeconds;
        for (const char* row : {kEncrypt, kDecryptKeep}) {
            const double perGiB = (figure(row).median().cpuSeconds - deriving) / gib;
            target(perGiB <= 0.8, "%s %s, CPU per GiB past the derivation: %.3f s (at most 0.8)", name.c_str(), row,
                   perGiB);
        }
    }
    const long limitKiB = static_cast<long>(cipher::writingKdfParams().memoryKiB) + 16 * 1024;
    long peak = 0;
    for (const char* row : {kEncrypt, kDecryptKeep, kDecryptDelete})
        peak = std::max(peak, figure(row).median().peakKiB);
    target(peak <= limitKiB, "%s peak memory of our rows: %ld MiB (at most %ld)", name.c_str(), peak / 1024,
           limitKiB / 1024);
}

}  // namespace

void printTargets(const AllResults& results)
{
    std::printf("\ntargets (figures: medians of per-round ratios, whole commands)\n");
    const Derivation* derivation = results.derivation ? &*results.derivation : nullptr;
    if (derivation && derivation->onFourCores) {
        const Run four = derivation->onFourCores->median();
        target(four.seconds <= 0.6 && four.peakKiB <= 1100 * 1024,
               "derivation on 4 cores (ours on 4 cores): %.3f s (at most 0.6), peak %ld MiB (at most 1100)",
               four.seconds, four.peakKiB / 1024);
    }
    if (derivation && derivation->guessCostRatio)
        target(*derivation->guessCostRatio >= 1,
               "attacker's memory x time per guess against version 1's: %.2f (at least 1)",
               *derivation->guessCostRatio);
    for (const SizeResult& size : results.sizes) {
        if (size.bytes == 1024 && derivation && derivation->argon2One) {
            const Run ours = size.figures.at(kEncrypt).median();
            const double r = ours.seconds / derivation->argon2One->median().seconds;
            target(r <= 0.35 && ours.peakKiB >= 256 * 1024,
                   "1 KiB quarda encrypt / argon2 -p 1: %.2f (at most 0.35), peak %ld MiB (at least 256)", r,
                   ours.peakKiB / 1024);
        }
        sizeTargets(size, derivation);
    }
    if (results.small && results.small->figures.count(kOpensslLoop)) {
        const double r = results.small->figures.at(kOneCallEncrypt).medianRatio();
        target(r <= 1, "%d files, %s / openssl enc loop: %.2f (at most 1)", results.small->count, kOneCallEncrypt, r);
    }
    if (results.tree && results.tree->figures.count(kTreeOpensslLoop)) {
        const double r = results.tree->figures.at(kTreeEncrypt).medianRatio();
        target(r <= 1, "%d files in %d folders, %s / openssl enc loop: %.2f (at most 1)", results.tree->files,
               results.tree->folders, kTreeEncrypt, r);
    }
    if (results.folders && !results.folders->entries.empty()) {
        const FolderSizes& f = *results.folders;
        const int first = f.entries.front();
        for (const int n : f.entries) {
            if (n == first) continue;
            for (const char* verb : {"encrypt", "decrypt"}) {
                const auto row = [&](int entries) {
                    return std::string(verb) + ", folder of " + std::to_string(entries) + " entries";
                };
                const double r = f.figures.at(row(n)).medianRatioTo(f.figures.at(row(first)));
                target(r <= 1.3, "%d files, %s / the same in a folder of %d: %.2f (at most 1.3)", f.files,
                       row(n).c_str(), first, r);
            }
        }
    }
    if (results.slowFlush) {
        if (results.slowFlush->available) {
            const double r = results.slowFlush->figures.at(kSlowFlushOurs).medianRatio();
            target(r <= 1, "%d files, %s / %s: %.2f (at most 1)", results.slowFlush->files, kSlowFlushOurs,
                   kOpensslLoopSync, r);
        } else {
            std::printf("  %d files with 10 ms flushes / %s: not available (%s)\n", results.slowFlush->files,
                        kOpensslLoopSync, results.slowFlush->why.c_str());
        }
    }
    if (results.text) {
        const TextSeries& t = *results.text;
        for (const char* row : {kTextEncrypt, kTextDecrypt, kClipboardEncrypt, kClipboardDecrypt}) {
            const bool clip = row == kClipboardEncrypt || row == kClipboardDecrypt;
            const double x = textMemory(t, row, clip ? kClipboardBaseline : kTextBaseline);
            target(x <= 2, "%s of %s, memory beyond the 1-byte run: %.2f x the text (at most 2)", row,
                   sizeName(t.bytes).c_str(), x);
        }
    }
}

}  // namespace quarda::bench
