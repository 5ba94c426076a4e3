#pragma once
// Shortcut files as Linux file managers open them: a Desktop Entry of Type=Link whose URL is the
// target as a percent-escaped file:// address. Writing and reading them back.
#include <optional>
#include <string>

namespace quarda::platform {

struct LinkEntry {
    std::string target;  // absolute path of the file or folder linked to
    std::string name;  // what the file manager shows
    std::string description;  // Comment=
};

// The text of the file, written by the one desktop-file writer (platform/desktop/DesktopEntry.h)
// with its escaping of values; bytes that are not UTF-8 are shown as U+FFFD in Name and Comment
// (the target keeps them).
std::string formatLinkEntry(const LinkEntry& entry);

// The entry of a shortcut file's text; nothing when it is not a link entry to a local file.
std::optional<LinkEntry> parseLinkEntry(const std::string& text);

}  // namespace quarda::platform
