#include "SeriesRuns.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "EqualFooting.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double cpuOf(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct HelperReport {
    double returned;
    double settled;
    double cpu;
    long peakKiB;
    int ok;
};

void redirect(const fs::path& path, int flags, int target)
{
    const int fd = ::open(path.empty() ? "/dev/null" : path.c_str(), flags, 0600);
    if (fd < 0) ::_exit(126);
    ::dup2(fd, target);
    ::close(fd);
}

[[noreturn]] void execute(const std::vector<std::string>& args, const fs::path& dir)
{
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

fs::path errorLog() { return fs::temp_directory_path() / ("bench-series-stderr-" + std::to_string(::getpid())); }

// Runs in the helper: the command as its child and, when it settles, as the reaper of whatever
// the command leaves behind, which becomes the helper's child once its parent is gone.
[[noreturn]] void helper(const Command& command, int report, const fs::path& log)
{
    if (command.settle) ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = ::fork();
    if (child == 0) {
        redirect(command.input, O_RDONLY, 0);
        redirect(command.output, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(log, O_WRONLY | O_CREAT | O_TRUNC, 2);
        for (const auto& [name, value] : command.environment) ::setenv(name.c_str(), value.c_str(), 1);
        execute(command.args, command.dir);
    }
    HelperReport r{};
    int status = 0;
    rusage usage{};
    if (child > 0) {
        while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {}
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    r.returned = now();
    if (command.settle)
        while (::wait(nullptr) > 0 || errno == EINTR) {}
    r.settled = now();
    r.cpu = cpuOf(usage);
    r.peakKiB = usage.ru_maxrss;
    if (::write(report, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(1);
    ::_exit(0);
}

}  // namespace

Run runCommand(const Command& command)
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) std::exit(1);
    const fs::path log = errorLog();
    const double start = now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        helper(command, report[1], log);
    }
    ::close(report[1]);
    HelperReport r{};
    const bool got = ::read(report[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(report[0]);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    if (!got || !r.ok) {
        std::fprintf(stderr, "  (failed: %s", command.args.empty() ? "" : command.args[0].c_str());
        for (std::size_t i = 1; i < command.args.size() && i < 4; ++i)
            std::fprintf(stderr, " %s", command.args[i].c_str());
        std::ifstream text(log);
        std::string line;
        if (std::getline(text, line)) std::fprintf(stderr, ": %s", line.c_str());
        std::fprintf(stderr, ")\n");
    }
    std::error_code ignored;
    fs::remove(log, ignored);
    if (!got) return {};
    return {r.returned - start, r.settled - start, r.cpu, r.peakKiB, r.ok != 0};
}

Run runOnTerminal(const std::vector<std::string>& args, const fs::path& dir)
{
    int master = -1;
    const double start = now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) execute(args, dir);
    if (pid < 0) return {};
    std::string seen;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            if (::waitpid(pid, nullptr, WNOHANG | WNOWAIT) != 0) break;
            continue;
        }
        char buffer[512];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
        std::string lower = seen;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("passphrase") != std::string::npos && lower.find(':') != std::string::npos) {
            const std::string line = std::string(kPassword) + "\r";
            if (::write(master, line.data(), line.size()) < 0) break;
            seen.clear();
        }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const double seconds = now() - start;
    ::close(master);
    return {seconds, seconds, cpuOf(usage), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

bool installed(const std::string& tool)
{
    return runCommand({{"sh", "-c", "command -v " + tool + " >/dev/null"}, fs::current_path()}).ok;
}

Run Figure::median() const
{
    std::vector<Run> sorted = runs;
    std::sort(sorted.begin(), sorted.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Run m = sorted[sorted.size() / 2];
    for (const Run& r : runs) {
        m.peakKiB = std::max(m.peakKiB, r.peakKiB);
        m.ok = m.ok && r.ok;
    }
    return m;
}

namespace {
double medianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
}  // namespace

double Figure::medianRatio() const { return medianOf(ratios); }

double Figure::medianAfterReturn() const
{
    std::vector<double> after;
    for (const Run& r : runs) after.push_back(r.settledSeconds - r.seconds);
    return medianOf(after);
}

double Figure::medianRatioTo(const Figure& reference) const
{
    std::vector<double> each;
    for (std::size_t i = 0; i < runs.size() && i < reference.runs.size(); ++i)
        if (reference.runs[i].seconds > 0) each.push_back(runs[i].seconds / reference.runs[i].seconds);
    return medianOf(each);
}

std::map<std::string, Figure> Rounds::run(const std::vector<Unit>& units, const std::string& reference) const
{
    std::map<std::string, Figure> figures;
    for (int round = 0; round < count_; ++round) {
        std::map<std::string, Run> thisRound;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Unit& unit = units[(i + static_cast<std::size_t>(round)) % units.size()];
            for (const Step& step : unit) {
                if (step.prepare) step.prepare();
                thisRound[step.name] = step.run();
                if (step.cleanup) step.cleanup();
            }
        }
        const auto ref = thisRound.find(reference);
        for (const auto& [name, run] : thisRound) {
            Figure& f = figures[name];
            f.runs.push_back(run);
            if (ref != thisRound.end() && ref->second.seconds > 0)
                f.ratios.push_back(run.seconds / ref->second.seconds);
        }
    }
    return figures;
}

namespace {
fs::path footingFolder;
bool footingOn = false;
}  // namespace

void setEqualFooting(const fs::path& scratchFolder, bool on)
{
    footingFolder = scratchFolder;
    footingOn = on;
}

void settleAndWarm(const std::vector<fs::path>& inputs)
{
    ::sync();
    std::vector<char> buffer(1 << 20);
    std::uint64_t total = 0;
    for (const fs::path& input : inputs) {
        const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::uint64_t>(n);
        ::close(fd);
    }
    if (footingOn) freeMemoryForRun(footingFolder, std::max<std::uint64_t>(total, 64 << 20));
}

void makeFile(const fs::path& path, std::uint64_t bytes, std::uint64_t seed)
{
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(seed);
    std::vector<std::uint64_t> block(1 << 17);  // 1 MiB, incompressible
    for (std::uint64_t done = 0; done < bytes; done += block.size() * 8) {
        for (auto& word : block) word = random();
        const std::uint64_t n = std::min<std::uint64_t>(bytes - done, block.size() * 8);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
    }
}

std::string sizeName(std::uint64_t bytes)
{
    if (bytes >= (1ull << 30) && bytes % (1ull << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
    if (bytes >= (1ull << 20) && bytes % (1ull << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes >> 10) + " KiB";
}

std::uint64_t parseSize(const std::string& text)
{
    const std::uint64_t n = std::stoull(text);
    switch (text.empty() ? 'K' : std::toupper(static_cast<unsigned char>(text.back()))) {
    case 'G': return n << 30;
    case 'M': return n << 20;
    default: return n << 10;
    }
}

std::string shellQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

void printHeader(const std::string& title, const std::string& referenceName)
{
    std::printf("\n%s\n  %-52s %9s %9s\n", title.c_str(), "", "whole", ("x " + referenceName).c_str());
}

void printRow(const std::string& name, const Figure& figure, const std::string& extra, std::optional<double> ratio)
{
    const Run m = figure.median();
    if (!m.ok) {
        std::printf("  %-52s failed\n", name.c_str());
        return;
    }
    std::printf("  %-52s %7.3f s %9.2f   cpu %6.3f s  peak %5ld MiB%s\n", name.c_str(), m.seconds,
                ratio.value_or(figure.medianRatio()), m.cpuSeconds, m.peakKiB / 1024, extra.c_str());
}

void printMissing(const std::string& name, const std::string& why)
{
    std::printf("  %-52s not available (%s)\n", name.c_str(), why.c_str());
}

}  // namespace quarda::bench
