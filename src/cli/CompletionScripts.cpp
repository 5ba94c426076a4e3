#include "cli/CompletionScripts.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandReference.h"

namespace quarda::cli {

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

// Text for the brackets of a zsh _arguments entry, or after the colon of a value.
std::string zshEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string zshOptionArguments(std::string_view command, std::string_view indent)
{
    std::string out;
    for (const ReferenceOption& option : commandReference().options) {
        if (!command.empty() && !optionBelongsTo(option, command)) continue;
        for (const std::string_view name : optionNames(option)) {
            std::string argument(name);
            if (option.value != OptionValue::None) argument += name.starts_with("--") ? "=" : "+";
            argument += "[" + zshEscaped(option.summary) + "]";
            switch (option.value) {
            case OptionValue::None: break;
            case OptionValue::Mode: argument += ":engine:(128 25)"; break;
            case OptionValue::Number: argument += ":descriptor: "; break;
            case OptionValue::File: argument += ":file:_files"; break;
            }
            out += std::string(indent) + singleQuoted(argument) + " \\\n";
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
           zshOptionArguments("", "        ") +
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
               zshOptionArguments(command, "                        ");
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
