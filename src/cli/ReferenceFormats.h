#pragma once
// The command reference in the forms a person meets it: the --help text, the manual page (roff)
// and the completion scripts of bash, zsh and fish.
#include <string>
#include <string_view>

#include "cli/CommandReference.h"

namespace quarda::cli {

std::string helpText(const CommandReference& reference);

// date as the manual page's footer shows it ("2026-12-24").
std::string manualPage(const CommandReference& reference, std::string_view version, std::string_view date);

std::string bashCompletion();
std::string zshCompletion();
std::string fishCompletion();

}  // namespace quarda::cli
