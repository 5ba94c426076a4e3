#pragma once
// The command reference as a person reads it: the --help text and the manual page (roff).
#include <string>
#include <string_view>

#include "cli/CommandReference.h"

namespace quarda::cli {

// How a text of the reference reads in the user's language.
using ReferenceTranslation = std::string (*)(std::string_view text);

// The --help text; with translated, in the user's language.
std::string helpText(const CommandReference& reference, ReferenceTranslation translated = nullptr);

// date as the manual page's footer shows it ("2026-12-24").
std::string manualPage(const CommandReference& reference, std::string_view version, std::string_view date);

}  // namespace quarda::cli
