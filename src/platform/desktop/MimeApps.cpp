#include "platform/desktop/MimeApps.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/desktop/AtomicWrite.h"
#include "platform/XdgDirs.h"

namespace quarda::platform::desktop {
namespace {

constexpr std::string_view kDefaultsGroup = "[Default Applications]";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isGroupHeader(std::string_view line)
{
    const std::string_view t = trimmed(line);
    return !t.empty() && t.front() == '[';
}

bool isKeyLine(std::string_view line, std::string_view key)
{
    const auto equals = line.find('=');
    return equals != std::string_view::npos && trimmed(line.substr(0, equals)) == key;
}

}  // namespace

std::string withDefaultApplication(std::string_view listText, std::string_view mimeType, std::string_view desktopId)
{
    const std::string entry = std::string(mimeType) + "=" + std::string(desktopId) + ";";
    std::vector<std::string> lines = splitLines(listText);

    bool inDefaults = false;
    std::size_t groupEnd = 0;  // where a new line of the group goes: after its last non-blank line
    bool haveGroup = false;
    bool replaced = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isGroupHeader(lines[i])) {
            inDefaults = trimmed(lines[i]) == kDefaultsGroup;
            if (inDefaults) {
                haveGroup = true;
                groupEnd = i + 1;
            }
            continue;
        }
        if (!inDefaults) continue;
        if (isKeyLine(lines[i], mimeType)) {
            if (replaced) {  // a later duplicate would shadow ours
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
                continue;
            }
            lines[i] = entry;
            replaced = true;
        }
        if (!trimmed(lines[i]).empty()) groupEnd = i + 1;
    }
    if (!replaced) {
        if (haveGroup) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(groupEnd), entry);
        } else {
            if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
            lines.emplace_back(kDefaultsGroup);
            lines.push_back(entry);
        }
    }

    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::filesystem::path mimeAppsListPath() { return xdg::configHome() / "mimeapps.list"; }

bool setDefaultApplication(std::string_view mimeType, std::string_view desktopId)
{
    // A list kept as a link (by a dotfile manager, say) is updated where it really lives.
    std::filesystem::path path = mimeAppsListPath();
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) path = std::filesystem::weakly_canonical(path, ec);
    std::string present;
    if (std::ifstream in(path, std::ios::binary); in)
        present.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string updated = withDefaultApplication(present, mimeType, desktopId);
    if (updated == present) return false;
    writeFileAtomically(path, updated);
    return true;
}

}  // namespace quarda::platform::desktop
