#include "cli/ReferenceFormats.h"

namespace quarda::cli {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kTermColumn = 24;

// text broken into lines of at most kWidth, each after indent blanks; the first line starts
// after lead, which is padded to the indent (or gets a line of its own when longer).
std::string wrapped(std::string_view lead, std::string_view text, std::size_t indent)
{
    std::string out(lead);
    if (!lead.empty() && out.size() + 1 > indent) out += "\n" + std::string(indent, ' ');
    else out += std::string(indent - out.size(), ' ');
    std::size_t column = indent;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!first && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            first = true;
        }
        if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + "\n";
}

template <class Item>
std::string items(std::span<const Item> list, std::size_t column)
{
    std::string out;
    for (const Item& item : list) out += wrapped("  " + std::string(item.term), item.text, column);
    return out;
}

// Text as roff reads it: backslashes and minus signs escaped, no line starting with a control
// character.
std::string roff(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    std::string safe;
    bool lineStart = true;
    for (const char c : out) {
        if (lineStart && (c == '.' || c == '\'')) safe += "\\&";
        safe += c;
        lineStart = c == '\n';
    }
    return safe;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

template <class Item>
std::string manualItems(std::string_view heading, std::span<const Item> list, bool boldTerms)
{
    std::string out = ".SH " + upper(heading) + "\n";
    for (const Item& item : list) {
        out += ".TP\n";
        out += (boldTerms ? ".B " : "") + roff(item.term) + "\n";
        out += roff(item.text) + "\n";
    }
    return out;
}

}  // namespace

std::string helpText(const CommandReference& reference)
{
    std::string out;
    for (std::size_t i = 0; i < reference.synopsis.size(); ++i)
        out += (i == 0 ? "Usage: quarda " : "       quarda ") + std::string(reference.synopsis[i]) + "\n";
    out += "\nCommands:\n" + items(reference.commands, kTermColumn);
    out += "\nOptions:\n" + items(reference.options, kTermColumn);
    out += "\n" + wrapped("", reference.passwordNote, 0);
    out += "\n" + wrapped("", reference.weakEngineNote, 0);
    out += "\nExit codes:\n" + items(reference.exitCodes, 8);
    out += "\n" + wrapped("", reference.exitCodeNote, 0);
    return out;
}

std::string manualPage(const CommandReference& reference, std::string_view version, std::string_view date)
{
    std::string out;
    out += ".TH QUARDA 1 \"" + std::string(date) + "\" \"Pelora.Quarda " + std::string(version) +
           "\" \"User Commands\"\n";
    out += ".SH NAME\nquarda \\- " + roff(reference.summary) + "\n";
    out += ".SH SYNOPSIS\n";
    for (const std::string_view line : reference.synopsis) out += ".B quarda\n" + roff(line) + "\n.br\n";
    out += ".SH DESCRIPTION\n";
    for (std::size_t i = 0; i < reference.description.size(); ++i)
        out += (i == 0 ? "" : ".PP\n") + roff(reference.description[i]) + "\n";
    out += manualItems("Commands", reference.commands, true);
    out += manualItems("Options", reference.options, true);
    out += ".PP\n" + roff(reference.passwordNote) + "\n";
    out += ".SH THE 25-BIT ENGINE\n" + roff(reference.weakEngineNote) + "\n";
    out += manualItems("Exit status", reference.exitCodes, true);
    out += ".PP\n" + roff(reference.exitCodeNote) + "\n";
    out += manualItems("Environment", reference.environment, true);
    out += manualItems("Files", reference.files, false);
    out += ".SH EXAMPLES\n";
    for (const ReferenceItem& example : reference.examples)
        out += ".PP\n" + roff(example.term) + "\n.PP\n.RS\n.EX\n" + roff(example.text) + "\n.EE\n.RE\n";
    out += ".SH SEE ALSO\n.BR pelora\\-quarda (1)\n";
    return out;
}

namespace {

// The commands as the completions name them, each by its first word.
std::vector<std::string> commandNames()
{
    std::vector<std::string> names;
    for (const ReferenceItem& item : commandReference().commands)
        names.emplace_back(item.term.substr(0, item.term.find(' ')));
    return names;
}

// The options of command ("" before any command: every option), their names joined by blanks.
std::string optionsOf(std::string_view command)
{
    std::string words;
    for (const ReferenceOption& option : commandReference().options) {
        if (!command.empty() && !optionBelongsTo(option, command)) continue;
        for (const std::string_view name : optionNames(option)) {
            if (!words.empty()) words += ' ';
            words += name;
        }
    }
    return words;
}

// The names of the options whose value is of the given kind, as a bash pattern ("--a|--b").
std::string optionsTaking(OptionValue value)
{
    std::string pattern;
    for (const ReferenceOption& option : commandReference().options) {
        if (option.value != value) continue;
        for (const std::string_view name : optionNames(option)) {
            if (!pattern.empty()) pattern += '|';
            pattern += name;
        }
    }
    return pattern;
}

// The files each command takes, as the shells' own helpers filter them.
enum class Files { None, Any, Encrypted, Encrypted128 };

Files filesOf(std::string_view command)
{
    if (command == "decrypt") return Files::Encrypted;
    if (command == "convert") return Files::Encrypted128;
    if (command == "encrypt" || command == "check") return Files::Any;
    return Files::None;
}

// A command's description as a completion menu shows it: its first clause.
std::string_view brief(std::string_view text) { return text.substr(0, text.find("; ")); }

// Text inside single quotes of a shell: a quote ends the string, gives itself escaped and
// starts it again.
std::string singleQuoted(std::string_view text)
{
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// A description inside the brackets of a zsh option spec, or after the colon of a value.
std::string zshEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string zshOptionSpecs(std::string_view command, std::string_view indent)
{
    std::string out;
    for (const ReferenceOption& option : commandReference().options) {
        if (!command.empty() && !optionBelongsTo(option, command)) continue;
        for (const std::string_view name : optionNames(option)) {
            std::string spec(name);
            if (option.value != OptionValue::None) spec += name.starts_with("--") ? "=" : "+";
            spec += "[" + zshEscaped(option.summary) + "]";
            switch (option.value) {
            case OptionValue::None: break;
            case OptionValue::Mode: spec += ":engine:(128 25)"; break;
            case OptionValue::Number: spec += ":descriptor: "; break;
            case OptionValue::File: spec += ":file:_files"; break;
            }
            out += std::string(indent) + singleQuoted(spec) + " \\\n";
        }
    }
    return out;
}

}  // namespace

std::string bashCompletion()
{
    std::string out = "# bash completion for quarda, the command-line tool of Pelora.Quarda\n"
                      "_quarda()\n"
                      "{\n"
                      "    local cur prev words cword\n"
                      "    _init_completion || return\n"
                      "    case $prev in\n"
                      "        " +
                      optionsTaking(OptionValue::Mode) +
                      ") COMPREPLY=($(compgen -W '128 25' -- \"$cur\")); return ;;\n"
                      "        " +
                      optionsTaking(OptionValue::File) +
                      ") _filedir; return ;;\n"
                      "        " +
                      optionsTaking(OptionValue::Number) +
                      ") return ;;\n"
                      "    esac\n"
                      "    local i command=\n"
                      "    for ((i = 1; i < cword; i++)); do\n"
                      "        [[ ${words[i]} == -* ]] && continue\n"
                      "        [[ ${words[i-1]} == @(" +
                      optionsTaking(OptionValue::Mode) + "|" + optionsTaking(OptionValue::File) + "|" +
                      optionsTaking(OptionValue::Number) +
                      ") ]] && continue\n"
                      "        command=${words[i]}\n"
                      "        break\n"
                      "    done\n"
                      "    if [[ $cur == -* ]]; then\n"
                      "        local options\n"
                      "        case $command in\n"
                      "            '') options='" +
                      optionsOf("") + "' ;;\n";
    for (const std::string& command : commandNames())
        out += "            " + command + ") options='" + optionsOf(command) + "' ;;\n";
    out += "        esac\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case $command in\n"
           "        '') COMPREPLY=($(compgen -W '" +
           commandWords() + "' -- \"$cur\")) ;;\n";
    for (const std::string& command : commandNames()) {
        switch (filesOf(command)) {
        case Files::None: break;
        case Files::Any: out += "        " + command + ") _filedir ;;\n"; break;
        case Files::Encrypted:
            out += "        " + command + ") _filedir '@([Qq][Uu][Aa][Rr][Dd][Aa]128|[Qq][Uu][Aa][Rr][Dd][Aa]25)' ;;\n";
            break;
        case Files::Encrypted128: out += "        " + command + ") _filedir '[Qq][Uu][Aa][Rr][Dd][Aa]128' ;;\n"; break;
        }
    }
    out += "    esac\n"
           "} &&\n"
           "    complete -F _quarda quarda\n";
    return out;
}

std::string zshCompletion()
{
    std::string out = "#compdef quarda\n"
                      "# zsh completion for quarda, the command-line tool of Pelora.Quarda\n"
                      "\n"
                      "_quarda() {\n"
                      "    local curcontext=$curcontext state line ret=1\n"
                      "    local -a commands\n"
                      "    commands=(\n";
    for (const ReferenceItem& item : commandReference().commands) {
        const std::string_view name = item.term.substr(0, item.term.find(' '));
        out += "        " + singleQuoted(std::string(name) + ":" + zshEscaped(brief(item.text))) + "\n";
    }
    out += "    )\n"
           "    _arguments -C \\\n" +
           zshOptionSpecs("", "        ") +
           "        '1: :->command' \\\n"
           "        '*:: :->argument' && ret=0\n"
           "    case $state in\n"
           "        command) _describe -t commands 'quarda command' commands && ret=0 ;;\n"
           "        argument)\n"
           "            case $words[1] in\n";
    for (const std::string& command : commandNames()) {
        out += "                " + command +
               ")\n"
               "                    _arguments \\\n" +
               zshOptionSpecs(command, "                        ");
        switch (filesOf(command)) {
        case Files::None: out += "                        && ret=0 ;;\n"; break;
        case Files::Any: out += "                        '*:file:_files' && ret=0 ;;\n"; break;
        case Files::Encrypted:
            out += "                        '*:encrypted file:_files -g \"*.(#i)quarda(128|25)(-.)\"' && ret=0 ;;\n";
            break;
        case Files::Encrypted128:
            out += "                        '*:128-bit file:_files -g \"*.(#i)quarda128(-.)\"' && ret=0 ;;\n";
            break;
        }
    }
    out += "            esac ;;\n"
           "    esac\n"
           "    return ret\n"
           "}\n"
           "\n"
           "_quarda \"$@\"\n";
    return out;
}

std::string fishCompletion()
{
    std::string commands;
    for (const std::string& command : commandNames()) commands += (commands.empty() ? "" : " ") + command;
    std::string out = "# fish completion for quarda, the command-line tool of Pelora.Quarda\n"
                      "complete -c quarda -f\n";
    const std::string none = "not __fish_seen_subcommand_from " + commands;
    for (const ReferenceItem& item : commandReference().commands) {
        const std::string_view name = item.term.substr(0, item.term.find(' '));
        out += "complete -c quarda -n " + singleQuoted(none) + " -a " + std::string(name) + " -d " +
               singleQuoted(brief(item.text)) + "\n";
    }
    for (const ReferenceOption& option : commandReference().options) {
        const std::string condition = option.commands.empty()
                                          ? none
                                          : "__fish_seen_subcommand_from " + std::string(option.commands);
        for (const std::string_view name : optionNames(option)) {
            out += "complete -c quarda -n " + singleQuoted(condition) +
                   (name.starts_with("--") ? " -l " + std::string(name.substr(2))
                                           : " -s " + std::string(name.substr(1)));
            switch (option.value) {
            case OptionValue::None: break;
            case OptionValue::Mode: out += " -x -a '128 25'"; break;
            case OptionValue::Number: out += " -x"; break;
            case OptionValue::File: out += " -r -F"; break;
            }
            out += " -d " + singleQuoted(option.summary) + "\n";
        }
    }
    for (const std::string& command : commandNames())
        if (filesOf(command) != Files::None)
            out += "complete -c quarda -n " + singleQuoted("__fish_seen_subcommand_from " + command) + " -F\n";
    return out;
}

}  // namespace quarda::cli
