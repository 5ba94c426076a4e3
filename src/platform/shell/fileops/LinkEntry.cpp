#include "platform/shell/fileops/LinkEntry.h"

#include <sstream>

#include "platform/WideText.h"
#include "platform/desktop/DesktopEntry.h"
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

std::string formatLinkEntry(const LinkEntry& entry)
{
    desktop::EntryKeys keys = {{"Version", "1.0"},
                               {"Type", "Link"},
                               {"Name", desktop::escapeEntryValue(shownText(entry.name))}};
    if (!entry.description.empty())
        keys.emplace_back("Comment", desktop::escapeEntryValue(shownText(entry.description)));
    keys.emplace_back("URL", desktop::escapeEntryValue(kFileScheme + percentEscapePath(entry.target)));
    return desktop::desktopEntryGroup(keys);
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
        else if (key == "Name") entry.name = desktop::unescapeEntryValue(value);
        else if (key == "Comment") entry.description = desktop::unescapeEntryValue(value);
    }
    if (!isLink || !url || url->rfind(kFileScheme, 0) != 0) return std::nullopt;
    auto path = percentUnescape(desktop::unescapeEntryValue(url->substr(sizeof kFileScheme - 1)));
    if (!path || path->empty() || (*path)[0] != '/') return std::nullopt;
    entry.target = *path;
    return entry;
}

}  // namespace quarda::platform
