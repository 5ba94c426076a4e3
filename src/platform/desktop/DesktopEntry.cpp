#include "platform/desktop/DesktopEntry.h"

#include <QString>

#include "platform/desktop/AtomicWrite.h"
#include "platform/desktop/DesktopEntryTemplate.h"
#include "platform/desktop/DesktopNames.h"
#include "platform/XdgDirs.h"

namespace quarda::platform::desktop {
namespace {

constexpr std::string_view kReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";
// Inside double quotes these still need a backslash before them.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

bool isValidUtf8(std::string_view text)
{
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

}  // namespace

std::string execArgument(std::string_view argument)
{
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            throw DesktopFileError("The path \"" + std::string(argument) +
                                   "\" holds a control character; a desktop entry cannot name it.");
    }
    if (!isValidUtf8(argument))
        throw DesktopFileError("The path \"" + std::string(argument) +
                               "\" is not valid UTF-8; a desktop entry cannot name it.");

    // The quoting rule first.
    std::string quoted;
    const bool needsQuotes = argument.empty() || argument.find_first_of(kReservedCharacters) != std::string_view::npos;
    if (needsQuotes) {
        quoted += '"';
        for (const char c : argument) {
            if (kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    } else {
        quoted = argument;
    }

    // Then the escapes of field codes, and of string values (undone by a reader before it
    // unquotes).
    std::string fieldCodes;
    for (const char c : quoted) {
        if (c == '%') fieldCodes += '%';
        fieldCodes += c;
    }
    return escapeEntryValue(fieldCodes);
}

std::string escapeEntryValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescapeEntryValue(std::string_view value)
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
        default: out += '\\'; out += value[i];
        }
    }
    return out;
}

std::string desktopEntryGroup(const EntryKeys& keys)
{
    std::string text = "[Desktop Entry]\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
    return text;
}

static_assert(kDesktopEntryTemplate.find(kDesktopEntryExecField) != std::string_view::npos,
              "the desktop entry template has no Exec field");

std::string desktopEntryText(std::string_view programPath)
{
    std::string text(kDesktopEntryTemplate);
    const std::size_t field = text.find(kDesktopEntryExecField);
    text.replace(field, kDesktopEntryExecField.size(), execArgument(programPath));
    return text;
}

std::string localDesktopEntryText(std::string_view programPath)
{
    std::string text = desktopEntryText(programPath);
    const std::size_t icon = text.find("\nIcon=");
    const std::size_t iconEnd = text.find('\n', icon + 1);
    text.replace(icon + 1, iconEnd - icon - 1, "Icon=" + std::string(kLocalApplicationIconName));
    const std::size_t exec = text.find("\nExec=");
    text.insert(exec + 1, "TryExec=" + escapeEntryValue(programPath) + "\n");
    return text;
}

std::filesystem::path desktopEntryPath() { return xdg::dataHome() / "applications" / kLocalDesktopEntryId; }

bool writeDesktopEntry(std::string_view programPath)
{
    const std::string text = localDesktopEntryText(programPath);
    const std::filesystem::path path = desktopEntryPath();
    if (fileHolds(path, text)) return false;
    writeFileAtomically(path, text);
    return true;
}

}  // namespace quarda::platform::desktop
