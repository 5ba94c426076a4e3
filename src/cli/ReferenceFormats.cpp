#include "cli/ReferenceFormats.h"

#include <QtGlobal>

namespace quarda::cli {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kTermColumn = 24;

// The columns a UTF-8 text takes on a terminal: one per character.
std::size_t columns(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// text broken into lines of at most kWidth, each after indent blanks; the first line starts
// after lead, which is padded to the indent (or gets a line of its own when longer).
std::string wrapped(std::string_view lead, std::string_view text, std::size_t indent)
{
    std::string out(lead);
    if (!lead.empty() && columns(out) + 1 > indent) out += "\n" + std::string(indent, ' ');
    else out += std::string(indent - columns(out), ' ');
    std::size_t column = indent;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!first && column + 1 + columns(word) > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            first = true;
        }
        if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += columns(word);
        first = false;
    }
    return out + "\n";
}

// A text of the reference as --help shows it.
class HelpWords {
public:
    explicit HelpWords(ReferenceTranslation translated) : translated_(translated) {}
    std::string operator()(std::string_view text) const { return translated_ ? translated_(text) : std::string(text); }

private:
    ReferenceTranslation translated_;
};

template <class Item>
std::string items(std::span<const Item> list, std::size_t column, const HelpWords& words)
{
    std::string out;
    for (const Item& item : list) out += wrapped("  " + words(item.term), words(item.text), column);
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

std::string helpText(const CommandReference& reference, ReferenceTranslation translated)
{
    const HelpWords words(translated);
    const std::string usage = words(QT_TRANSLATE_NOOP("Ui", "Usage:"));
    std::string out;
    for (std::size_t i = 0; i < reference.synopsis.size(); ++i)
        out += (i == 0 ? usage : std::string(columns(usage), ' ')) + " quarda " + words(reference.synopsis[i]) + "\n";
    out += "\n" + words(QT_TRANSLATE_NOOP("Ui", "Commands:")) + "\n" + items(reference.commands, kTermColumn, words);
    out += "\n" + words(QT_TRANSLATE_NOOP("Ui", "Options:")) + "\n" + items(reference.options, kTermColumn, words);
    out += "\n" + wrapped("", words(reference.passwordNote), 0);
    out += "\n" + wrapped("", words(reference.weakEngineNote), 0);
    out += "\n" + words(QT_TRANSLATE_NOOP("Ui", "Exit codes:")) + "\n" + items(reference.exitCodes, 8, words);
    out += "\n" + wrapped("", words(reference.exitCodeNote), 0);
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

}  // namespace quarda::cli
