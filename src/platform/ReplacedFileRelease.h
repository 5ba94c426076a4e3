#pragma once
// The last close of a replaced file frees all its blocks. For a large file that takes a while
// (about 0.2 s a GiB on a disk mounted with discard, where every freed extent is discarded
// before the close returns) and serves no one: the new version is already in place and
// flushed. So a large file's last descriptor goes to a short-lived process of its own, and
// neither the engine call nor the end of the program waits for the blocks to be freed. The
// engines and the operations (which remove an original last) both use it; it needs nothing but
// the system calls.
#include <cstdint>

namespace quarda::platform {

inline constexpr std::uint64_t kReleaseInBackgroundFrom = 64 * 1024 * 1024;

// Closes fd, which it owns from here on: in the background when the file holds at least backgroundFrom bytes on disk, here
// otherwise, or where no process can be started. Nothing of this process holds the file once
// it returns, and it leaves no child behind to be waited for.
void releaseReplacedFile(int fd, std::uint64_t backgroundFrom = kReleaseInBackgroundFrom);

}  // namespace quarda::platform
