// Times quarda encrypt and decrypt of one large file against cp of the same file, in one run, in
// a temporary folder beside the build (the same disk). Prints the figures and their ratios; the
// password derivation is timed on its own (encrypt-text of one byte) so it can be taken out.
//   bench_cli [size in MiB, default 1024]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double run(const std::vector<std::string>& args, const std::string& input, const fs::path& dir)
{
    int in[2];
    if (::pipe(in) != 0) std::exit(1);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[1]);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int null = ::open("/dev/null", 1);
        ::dup2(null, 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) std::perror("write");
    ::close(in[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0].c_str(), status);
        std::exit(1);
    }
    return seconds;
}

void syncDisk() { ::sync(); }

}  // namespace

int main(int argc, char** argv)
{
    const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    std::string pattern = std::string(QUARDA_BENCH_SCRATCH) + "/bench-cli-XXXXXX";
    if (!::mkdtemp(pattern.data())) return 1;
    const fs::path dir = pattern;
    // Settings of a fresh user in the scratch folder, not the real user's.
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
    ::unsetenv("QUARDA_TEST_FAST_KDF");
    {
        std::ofstream out(dir / "data.bin", std::ios::binary);
        std::mt19937_64 random(42);
        std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
        for (std::uint64_t i = 0; i < mib; ++i) {
            for (auto& word : block) word = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
    }
    syncDisk();
    const std::string quarda = QUARDA_CLI_PROGRAM;
    const std::string password = "benchmark password\n";

    const double kdf = run({quarda, "encrypt-text", "--password-stdin", "--mode", "128"}, password + "x", dir);
    syncDisk();
    const double cp = run({"cp", "data.bin", "copy.bin"}, {}, dir);
    syncDisk();
    const double cpSync = run({"sh", "-c", "cp data.bin copy2.bin && sync copy2.bin"}, {}, dir);
    fs::remove(dir / "copy.bin");
    fs::remove(dir / "copy2.bin");
    syncDisk();
    const double encrypt = run({quarda, "encrypt", "--password-stdin", "--mode", "128", "data.bin"}, password, dir);
    syncDisk();
    const double decryptKeep = run({quarda, "decrypt", "--password-stdin", "data.bin.Quarda128"}, password, dir);
    fs::remove(dir / "data.bin");
    syncDisk();
    const double decryptMove = run({quarda, "decrypt", "--password-stdin", "--delete-encrypted", "data.bin.Quarda128"}, password, dir);
    fs::remove_all(dir);

    std::printf("file size                         %llu MiB\n", static_cast<unsigned long long>(mib));
    std::printf("password derivation (text, 1 B)   %8.3f s\n", kdf);
    std::printf("cp                                %8.3f s\n", cp);
    std::printf("cp + sync                         %8.3f s\n", cpSync);
    std::printf("quarda encrypt                    %8.3f s   (%.2f x cp, %.2f x cp + sync after the derivation)\n",
                encrypt, (encrypt - kdf) / cp, (encrypt - kdf) / cpSync);
    std::printf("quarda decrypt (keep encrypted)   %8.3f s   (%.2f x cp, %.2f x cp + sync after the derivation)\n",
                decryptKeep, (decryptKeep - kdf) / cp, (decryptKeep - kdf) / cpSync);
    std::printf("quarda decrypt --delete-encrypted %8.3f s   (%.2f x cp, %.2f x cp + sync after the derivation)\n",
                decryptMove, (decryptMove - kdf) / cp, (decryptMove - kdf) / cpSync);
    return 0;
}
