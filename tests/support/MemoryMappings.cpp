#include "support/MemoryMappings.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace quarda::test {

std::vector<std::string> mappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long long from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        // A mapping's first line starts with its range, "7f12a000-7f12c000 rw-p ...".
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
            continue;
        }
        if (!inside || line.rfind("VmFlags:", 0) != 0) continue;
        std::istringstream words(line.substr(8));
        std::vector<std::string> flags;
        for (std::string w; words >> w;) flags.push_back(w);
        return flags;
    }
    return {};
}

bool hasFlag(const std::vector<std::string>& flags, const std::string& flag)
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

bool pagesCanBeLocked()
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer answers mlock with success and locks nothing.
    return false;
#endif
    const long size = ::sysconf(_SC_PAGESIZE);
    void* page = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
    if (page == MAP_FAILED) return false;
    const bool locked = ::mlock(page, static_cast<std::size_t>(size)) == 0;
    ::munmap(page, static_cast<std::size_t>(size));
    return locked;
}

}  // namespace quarda::test
