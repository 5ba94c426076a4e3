#pragma once
// What a folder looked like on disk when it was last read: a change message says only that one
// of the watched folders changed, and comparing stamps finds which, so only that node is read
// again. A folder changed in the same clock tick as its stamp was taken cannot be told apart by
// its times, so a stamp that recent counts as changed.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace quarda::shell {

struct FolderStamp {
    bool exists = false;
    bool recent = false;  // modified within a clock tick or two of the stamp
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;

    static FolderStamp of(const std::string& path);
    // True when the folder may differ from what the stamp recorded.
    bool outdatedBy(const FolderStamp& now) const;
};

}  // namespace quarda::shell
