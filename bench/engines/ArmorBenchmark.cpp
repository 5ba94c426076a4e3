// Memory of the armor reader: the peak resident memory it adds while it reads a text and decodes
// it where it stands, against the size of the text itself (the reference every reader has to
// hold anyway). Each case runs in
// a process of its own, so one peak does not hide another. Run it in a scratch folder: it writes
// each text there for a moment.
// armor_benchmark [MEGABYTES] (default 20)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engines/Armor.h"
#include "engines/CipherError.h"
#include "engines/KeySchedule.h"

using namespace quarda::cipher;

namespace {

long peakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string caseText(int which, std::size_t size)
{
    const std::string begin = beginLine(EngineKind::Bits128) + "\n", end = endLine(EngineKind::Bits128) + "\n";
    switch (which) {
    case 0: return std::string(size, '\n');  // no armor at all
    case 1: return begin + std::string(size, '\n') + end;  // blank lines inside the armor
    default: {  // a real armor of a message that size, its Base64 in lines
        const std::size_t messageSize = size / 4 * 3;
        std::string text(armoredSize(EngineKind::Bits128, messageSize), '\0');
        char* message = text.data() + text.size() - messageSize;
        for (std::size_t i = 0; i < messageSize; ++i) message[i] = static_cast<char>(i * 7);
        armorInPlace(EngineKind::Bits128, text.data(), messageSize);
        return text;
    }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20;
    initialiseCrypto();
    const char* names[] = {"line feeds only", "line feeds inside the armor", "a real armor"};
    std::printf("%-30s %12s %14s %8s\n", "text", "text KiB", "reader KiB", "ratio");
    for (int which = 0; which < 3; ++which) {
        int pipe[2];
        if (::pipe(pipe) != 0) return 1;
        // Made by a process of its own and read back by the measuring one, whose peak before the
        // reader is then the text alone (a child starts with its parent's peak).
        const std::string file = "armor-benchmark-" + std::to_string(::getpid()) + ".txt";
        const pid_t maker = ::fork();
        if (maker == 0) {
            FILE* out = std::fopen(file.c_str(), "wb");
            if (!out) ::_exit(1);
            const std::string text = caseText(which, megabytes * 1000 * 1000);
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
            ::_exit(0);
        }
        ::waitpid(maker, nullptr, 0);
        const pid_t child = ::fork();
        if (child == 0) {
            std::string text;
            if (FILE* in = std::fopen(file.c_str(), "rb")) {
                std::fseek(in, 0, SEEK_END);
                text.resize(static_cast<std::size_t>(std::ftell(in)));
                std::rewind(in);
                if (std::fread(text.data(), 1, text.size(), in) != text.size()) ::_exit(1);
                std::fclose(in);
            }
            const long before = peakKiB();
            try {
                decodeArmorInPlace(text.data(), findArmorBody(EngineKind::Bits128, text));
            } catch (const CipherError&) {}
            const long figures[2] = {static_cast<long>(text.size() / 1024), peakKiB() - before};
            (void)!::write(pipe[1], figures, sizeof figures);
            ::_exit(0);
        }
        long figures[2] = {};
        (void)!::read(pipe[0], figures, sizeof figures);
        ::waitpid(child, nullptr, 0);
        std::remove(file.c_str());
        ::close(pipe[0]);
        ::close(pipe[1]);
        std::printf("%-30s %12ld %14ld %8.2f\n", names[which], figures[0], figures[1],
                    static_cast<double>(figures[1]) / static_cast<double>(figures[0]));
    }
    return 0;
}
