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

std::string withoutDefaultApplication(std::string_view listText, std::string_view mimeType, std::string_view desktopId)
{
    std::vector<std::string> lines = splitLines(listText);
    bool inDefaults = false;
    bool changed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isGroupHeader(lines[i])) {
            inDefaults = trimmed(lines[i]) == kDefaultsGroup;
            continue;
        }
        if (!inDefaults || !isKeyLine(lines[i], mimeType)) continue;
        const std::string_view value = std::string_view(lines[i]).substr(lines[i].find('=') + 1);
        std::string kept;
        bool removed = false;
        for (std::size_t start = 0; start < value.size();) {
            std::size_t end = value.find(';', start);
            if (end == std::string_view::npos) end = value.size();
            const std::string_view id = trimmed(value.substr(start, end - start));
            if (id == desktopId) removed = true;
            else if (!id.empty()) kept += std::string(id) + ";";
            start = end + 1;
        }
        if (!removed) continue;
        changed = true;
        if (kept.empty()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
        else lines[i] = std::string(mimeType) + "=" + kept;
    }
    if (!changed) return std::string(listText);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::filesystem::path mimeAppsListPath() { return xdg::configHome() / "mimeapps.list"; }

namespace {

// Rewrites the user's list by the change; true when it was written.
template <class Change>
bool changeMimeAppsList(Change change)
{
    // A list kept as a link (by a dotfile manager, say) is updated where it really lives.
    std::filesystem::path path = mimeAppsListPath();
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) path = std::filesystem::weakly_canonical(path, ec);
    std::string present;
    bool exists = false;
    if (std::ifstream in(path, std::ios::binary); in) {
        present.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        exists = true;
    }
    const std::string updated = change(present);
    if (updated == present || (!exists && updated.empty())) return false;
    writeFileAtomically(path, updated);
    return true;
}

}  // namespace

bool setDefaultApplication(std::string_view mimeType, std::string_view desktopId)
{
    return changeMimeAppsList(
        [&](const std::string& text) { return withDefaultApplication(text, mimeType, desktopId); });
}

bool removeDefaultApplication(std::string_view mimeType, std::string_view desktopId)
{
    return changeMimeAppsList(
        [&](const std::string& text) { return withoutDefaultApplication(text, mimeType, desktopId); });
}

}  // namespace quarda::platform::desktop
