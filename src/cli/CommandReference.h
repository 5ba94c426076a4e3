#pragma once
// The tool's command reference, written once: quarda --help, the manual page and the bash, zsh
// and fish completions are all made from it, so they cannot drift apart.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarda::cli {

struct ReferenceItem {
    std::string_view term;  // "encrypt FILE...", "--mode 128|25", "3"
    std::string_view text;  // one paragraph, unwrapped
};

// What the value of an option is, for completion.
enum class OptionValue { None, Mode, Number, File };

struct ReferenceOption {
    std::string_view term;  // "--mode 128|25", "-o, --output FILE"
    std::string_view text;  // one paragraph, unwrapped
    std::string_view summary;  // a few words, as completion menus show them
    std::string_view commands;  // the commands it belongs to, by their first word; empty: none
    OptionValue value = OptionValue::None;
};

struct CommandReference {
    std::span<const std::string_view> synopsis;  // without the leading "quarda "
    std::string_view summary;  // the one line of the manual page's NAME
    std::span<const std::string_view> description;  // paragraphs
    std::string_view weakEngineNote;  // what the 25-bit engine gives away
    std::span<const ReferenceItem> commands;
    std::span<const ReferenceOption> options;
    std::string_view passwordNote;
    std::span<const ReferenceItem> exitCodes;
    std::string_view exitCodeNote;
    std::span<const ReferenceItem> environment;
    std::span<const ReferenceItem> files;
    std::span<const ReferenceItem> examples;  // term: a comment, text: the commands
};

const CommandReference& commandReference();

// The first word of each command's term, for completion.
std::string commandWords();

// The names an option is given by ("-o", "--output"), and whether it belongs to command.
std::vector<std::string_view> optionNames(const ReferenceOption& option);
bool optionBelongsTo(const ReferenceOption& option, std::string_view command);

}  // namespace quarda::cli
