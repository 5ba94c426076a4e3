#include "platform/WorkingFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <random>

#include "platform/Files.h"

namespace quarda::platform {

namespace {

constexpr std::string_view kTag = ".quarda-";

bool processIsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string workingNameBeside(const std::string& near, std::string_view kind)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    const std::string folder = extractFilePath(near);
    const std::string tail = std::string(kTag) + std::string(kind) + "-" + std::to_string(::getpid()) + "-";
    constexpr std::size_t kRandom = 10;
    // As much of the file's own name as keeps the working name within NAME_MAX.
    const std::size_t room = NAME_MAX - 1 - tail.size() - kRandom;
    const std::string stem = folder + "." + extractFileName(near).substr(0, room) + tail;
    for (;;) {
        std::string name = stem;
        for (std::size_t i = 0; i < kRandom; ++i) name += kChars[random() % (sizeof kChars - 1)];
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
}

long workingFileOwner(std::string_view name)
{
    if (name.empty() || name[0] != '.') return 0;
    const auto tag = name.rfind(kTag);
    if (tag == std::string_view::npos) return 0;
    // kind, '-', the process id, '-', a random part without dots or dashes
    std::string_view rest = name.substr(tag + kTag.size());
    const auto kindEnd = rest.find('-');
    if (kindEnd == 0 || kindEnd == std::string_view::npos) return 0;
    rest.remove_prefix(kindEnd + 1);
    long pid = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 10)
        pid = pid * 10 + (rest[digits++] - '0');
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-') return 0;
    const std::string_view random = rest.substr(digits + 1);
    if (random.empty() || random.find_first_of(".-/") != std::string_view::npos) return 0;
    return pid;
}

void removeDeadWorkingFiles(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const long pid = workingFileOwner(entry->d_name);
        if (pid <= 0 || !processIsGone(pid)) continue;
        struct stat st {};
        // Only files: a folder or anything else under such a name is not ours.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

}  // namespace quarda::platform
