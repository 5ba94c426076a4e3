// What keeping a file's metadata costs on a batch of small files. In one run, in rounds: quarda
// encrypt of a batch of 4 KiB files that each carry an access control list and two user
// attributes (and of one such file, so the start and the derivation can be taken out), against
// the same of files that carry nothing, and against the metadata work alone that each file's
// encryption does (the operation's read before and its check after, the engine's read and its
// apply onto the new file), on both kinds of file. Each figure is the median of the rounds.
//   metadata_benchmark [files, default 200] [rounds, default 7]
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScratchHome.h"
#include "Timing.h"
#include "platform/FileMetadata.h"

namespace fs = std::filesystem;

namespace {

// The kernel's form of "user::rw-, user:4242:r--, group::---, mask::r--, other::---".
std::string accessList()
{
    std::string list("\x02\0\0\0", 4);
    const auto entry = [&list](unsigned tag, unsigned permissions, unsigned id) {
        const unsigned char bytes[8] = {static_cast<unsigned char>(tag),         0,
                                        static_cast<unsigned char>(permissions), 0,
                                        static_cast<unsigned char>(id),          static_cast<unsigned char>(id >> 8),
                                        static_cast<unsigned char>(id >> 16),    static_cast<unsigned char>(id >> 24)};
        list.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    };
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 4, 4242);
    entry(0x04, 0, 0xFFFFFFFF);
    entry(0x10, 4, 0xFFFFFFFF);
    entry(0x20, 0, 0xFFFFFFFF);
    return list;
}

std::vector<std::string> makeFiles(const fs::path& folder, int count, bool carrying)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string contents(4096, 'q');
    const std::string list = accessList();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("f" + std::to_string(i));
        const std::string path = (folder / names.back()).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0640);
        if (fd < 0 || ::write(fd, contents.data(), contents.size()) < 0) std::exit(1);
        if (carrying &&
            (::fsetxattr(fd, "system.posix_acl_access", list.data(), list.size(), 0) != 0 ||
             ::fsetxattr(fd, "user.origin", "mail", 4, 0) != 0 || ::fsetxattr(fd, "user.tag", "work", 4, 0) != 0)) {
            std::perror("the scratch folder takes no access control lists or user attributes");
            std::exit(1);
        }
        ::close(fd);
    }
    ::sync();
    return names;
}

void encryptAll(const fs::path& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> args{QUARDA_CLI_PROGRAM, "encrypt", "--password-stdin", "--mode", "128"};
    args.insert(args.end(), names.begin(), names.end());
    int in[2];
    if (::pipe(in) != 0) std::exit(1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[1]);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 1);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (::write(in[1], "benchmark password\n", 19) < 0) std::perror("write");
    ::close(in[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "quarda encrypt failed (status %d)\n", status);
        std::exit(1);
    }
}

// What one file's encryption does for its metadata, and nothing else.
void metadataWork(const fs::path& folder, const std::vector<std::string>& names)
{
    for (const auto& name : names) {
        const int in = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (in < 0 || out < 0) std::exit(1);
        const quarda::platform::FileMetadata before(in);  // the operation's, before the work
        const quarda::platform::FileMetadata original(in);  // the engine's
        original.applyTo(out);
        if (!before.missingOn(out).empty()) std::fprintf(stderr, "%s: not all kept\n", name.c_str());
        ::close(out);
        ::close(in);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const auto home = quarda::bench::freshHomeIn(QUARDA_BENCH_SCRATCH, "bench-metadata");
    if (!home) return 1;
    // A test build derives the key cheaply; either way the one-file run takes the derivation out.
    ::setenv("QUARDA_TEST_FAST_KDF", "1", 1);
    const fs::path folder = *home / "files";
    std::vector<std::string> names;
    const auto prepare = [&](int files, bool carrying) {
        return [&, files, carrying] { names = makeFiles(folder, files, carrying); };
    };
    const auto encrypt = [&] { encryptAll(folder, names); };
    const auto metadataOnly = [&] { metadataWork(folder, names); };
    struct Contender {
        std::function<void()> prepare, run;
        std::vector<double> seconds;
    };
    std::vector<Contender> contenders{{prepare(count, true), encrypt, {}},
                                      {prepare(count, false), encrypt, {}},
                                      {prepare(1, true), encrypt, {}},
                                      {prepare(count, true), metadataOnly, {}},
                                      {prepare(count, false), metadataOnly, {}}};
    // Every round runs each once, so a busy moment of the machine falls on all alike.
    for (int round = 0; round < rounds; ++round)
        for (auto& c : contenders) c.seconds.push_back(quarda::bench::medianSeconds(1, c.prepare, c.run));
    fs::remove_all(*home);
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double all = median(contenders[0].seconds), allBare = median(contenders[1].seconds),
                 one = median(contenders[2].seconds), carrying = median(contenders[3].seconds),
                 bare = median(contenders[4].seconds);

    const double perFile = (all - one) / (count - 1);
    std::printf("files of 4 KiB, each with an access control list and two user attributes; %d rounds\n", rounds);
    std::printf("quarda encrypt of %d files: %.3f s; of 1: %.3f s; each further file: %.3f ms\n", count, all, one,
                perFile * 1e3);
    const double perBareFile = (allBare - one) / (count - 1);
    std::vector<double> ratios;  // of each round, carrying files to bare ones, the single file taken out
    for (std::size_t round = 0; round < std::size_t(rounds); ++round)
        ratios.push_back((contenders[0].seconds[round] - contenders[2].seconds[round]) /
                         (contenders[1].seconds[round] - contenders[2].seconds[round]));
    std::printf("quarda encrypt of %d files that carry nothing: %.3f s; each further file: %.3f ms\n", count, allBare,
                perBareFile * 1e3);
    std::printf("files that carry all that, to files that carry nothing: %.2fx (median of the rounds' ratios)\n",
                median(ratios));
    std::printf("metadata work of one file's encryption, such a file: %.1f us (%.1f%% of the file's cost)\n",
                carrying / count * 1e6, 100.0 * carrying / count / perFile);
    std::printf("metadata work of one file's encryption, a file that carries nothing: %.1f us (%.1f%%)\n",
                bare / count * 1e6, 100.0 * bare / count / perFile);
    return 0;
}
