#pragma once
// The command reference as a person reads it: the --help text and the manual page (roff).
#include <string>
#include <string_view>

#include "cli/CommandReference.h"

namespace quarda::cli {

std::string helpText(const CommandReference& reference);

// date as the manual page's footer shows it ("2026-12-24").
std::string manualPage(const CommandReference& reference, std::string_view version, std::string_view date);

}  // namespace quarda::cli
