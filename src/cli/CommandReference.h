#pragma once
// The tool's command reference, written once: quarda --help, the manual page and the bash
// completion are all made from it, so they cannot drift apart.
#include <span>
#include <string>
#include <string_view>

namespace quarda::cli {

struct ReferenceItem {
    std::string_view term;  // "encrypt FILE...", "--mode 128|25", "3"
    std::string_view text;  // one paragraph, unwrapped
};

struct CommandReference {
    std::span<const std::string_view> synopsis;  // without the leading "quarda "
    std::string_view summary;  // the one line of the manual page's NAME
    std::span<const std::string_view> description;  // paragraphs
    std::span<const ReferenceItem> commands;
    std::span<const ReferenceItem> options;
    std::string_view passwordNote;
    std::span<const ReferenceItem> exitCodes;
    std::string_view exitCodeNote;
    std::span<const ReferenceItem> environment;
    std::span<const ReferenceItem> files;
    std::span<const ReferenceItem> examples;  // term: a comment, text: the commands
};

const CommandReference& commandReference();

// The first word of each command's term and each option's long name, for completion.
std::string commandWords();
std::string optionWords();

}  // namespace quarda::cli
