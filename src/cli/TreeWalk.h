#pragma once
// The files that encrypt -r and decrypt -r work on: the regular files under each folder given
// (a file given stands for itself), in name order, never through a symbolic link, so nothing
// outside the tree is ever reached. What is passed over is told once, with the reason.
#include <functional>
#include <string>
#include <vector>

namespace quarda::cli {

using SkipReport = std::function<void(const std::string& path, const std::string& why)>;

std::vector<std::string> regularFilesUnder(const std::vector<std::string>& operands, const SkipReport& skipped);

}  // namespace quarda::cli
