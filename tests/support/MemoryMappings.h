#pragma once
// What the kernel says about this process's own memory.
#include <string>
#include <vector>

namespace quarda::test {

// The VmFlags of the mapping that holds address ("rd wr mr mw me lo dd ..."), empty when no
// mapping does. "lo": locked in memory; "dd": left out of core dumps.
std::vector<std::string> mappingFlags(const void* address);

bool hasFlag(const std::vector<std::string>& flags, const std::string& flag);

// Whether this process may lock a page at all: a lock limit of less than a page, without the
// right to pass it, leaves every lock refused (some containers run so).
bool pagesCanBeLocked();

}  // namespace quarda::test
