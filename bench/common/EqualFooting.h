#pragma once
// On a virtual machine whose host takes back memory that lies free, the first touch of such a
// page costs a fault on the host: writing 1 GiB into fresh memory took 1.6 to 2.4 s on our test
// machine, into memory freed a moment before 0.2 to 0.4 s. Which of the two a timed run gets
// depends on what ran before it, so every timed run, the references included, starts from the
// same state: what is waiting to be written is flushed, then a scratch file twice the size of
// the work is written and removed, which leaves that much memory just freed. Untimed.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace quarda::bench {

inline void freeMemoryForRun(const std::filesystem::path& folder, std::uint64_t bytes)
{
    ::sync();
    const std::filesystem::path scratch = folder / "equal-footing.tmp";
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror("scratch file");
        return;
    }
    const std::vector<char> block(1 << 20, 1);
    for (std::uint64_t done = 0; done < 2 * bytes; done += block.size())
        if (::write(fd, block.data(), block.size()) < 0) break;
    ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
}

}  // namespace quarda::bench
