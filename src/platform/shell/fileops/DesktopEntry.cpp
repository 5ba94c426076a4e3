#include "platform/shell/fileops/DesktopEntry.h"

#include <sstream>

#include "platform/WideText.h"
#include "platform/shell/fileops/PathEscape.h"

namespace quarda::platform {
namespace {

constexpr char kGroup[] = "[Desktop Entry]";
constexpr char kFileScheme[] = "file://";

// Valid UTF-8 for the shown texts: any byte that is not becomes U+FFFD.
std::string shownText(const std::string& bytes)
{
    std::u16string wide = toWide(bytes);
    for (auto& c : wide)
        if (c >= 0xDC80 && c <= 0xDCFF) c = 0xFFFD;
    return fromWide(wide);
}

}  // namespace

std::string escapeEntryValue(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case ' ':
            out += i == 0 ? "\\s" : " ";  // a leading blank would be trimmed by readers
            break;
        default: out += c;
        }
    }
    return out;
}

std::string unescapeEntryValue(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

std::string formatLinkEntry(const LinkEntry& entry)
{
    std::string text = kGroup;
    text += "\nVersion=1.0\nType=Link\n";
    text += "Name=" + escapeEntryValue(shownText(entry.name)) + "\n";
    if (!entry.description.empty()) text += "Comment=" + escapeEntryValue(shownText(entry.description)) + "\n";
    text += "URL=" + std::string(kFileScheme) + percentEscapePath(entry.target) + "\n";
    return text;
}

std::optional<LinkEntry> parseLinkEntry(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    bool inGroup = false;
    bool isLink = false;
    std::optional<std::string> url;
    LinkEntry entry;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == kGroup;
            continue;
        }
        if (!inGroup) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        std::string value = line.substr(eq + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (key == "Type") isLink = value == "Link";
        else if (key == "URL") url = value;
        else if (key == "Name") entry.name = unescapeEntryValue(value);
        else if (key == "Comment") entry.description = unescapeEntryValue(value);
    }
    if (!isLink || !url || url->rfind(kFileScheme, 0) != 0) return std::nullopt;
    auto path = percentUnescape(unescapeEntryValue(url->substr(sizeof kFileScheme - 1)));
    if (!path || path->empty() || (*path)[0] != '/') return std::nullopt;
    entry.target = *path;
    return entry;
}

}  // namespace quarda::platform
