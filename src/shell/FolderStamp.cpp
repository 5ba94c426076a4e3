#include "shell/FolderStamp.h"

#include <sys/stat.h>
#include <time.h>

namespace quarda::shell {
namespace {

// File times come from the kernel's coarse clock, which moves in ticks of a few milliseconds.
constexpr std::int64_t kTickMargin = 50'000'000;

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

FolderStamp FolderStamp::of(const std::string& path)
{
    FolderStamp s;
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.modified = nanoseconds(st.st_mtim);
    s.changed = nanoseconds(st.st_ctim);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t latest = s.modified > s.changed ? s.modified : s.changed;
    s.recent = nanoseconds(now) - latest < kTickMargin;
    return s;
}

bool FolderStamp::outdatedBy(const FolderStamp& now) const
{
    return recent || exists != now.exists || device != now.device || inode != now.inode || modified != now.modified ||
           changed != now.changed;
}

}  // namespace quarda::shell
