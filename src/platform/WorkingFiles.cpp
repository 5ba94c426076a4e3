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

bool processIsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string workingNameBeside(const std::string& near, std::string_view kind)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    const std::string folder = extractFilePath(near);
    const std::string tail = ".quarda-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-";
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

void removeDeadWorkingFiles(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const auto working = parseWorkingName(entry->d_name);
        if (!working || working->pid <= 0 || !processIsGone(working->pid)) continue;
        struct stat st {};
        // Only files: a folder or anything else under such a name is not ours.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

}  // namespace quarda::platform
