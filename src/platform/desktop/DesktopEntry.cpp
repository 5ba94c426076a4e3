#include "platform/desktop/DesktopEntry.h"

#include <QString>

#include "platform/desktop/AtomicWrite.h"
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
    const bool needsQuotes =
        argument.empty() || argument.find_first_of(kReservedCharacters) != std::string_view::npos;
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

    // Then the escapes of string values (applied before unquoting by a reader) and of field codes.
    std::string written;
    for (const char c : quoted) {
        if (c == '\\')
            written += "\\\\";
        else if (c == '%')
            written += "%%";
        else
            written += c;
    }
    return written;
}

std::string desktopEntryText(std::string_view programPath)
{
    std::string text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Version=1.4\n";
    text += "Name=Pelora.Quarda\n";
    text += "GenericName=File Encryption\n";
    text += "Comment=Encrypt and decrypt files and clipboard text under a password\n";
    text += "Icon=" + std::string(kApplicationIconName) + "\n";
    text += "Exec=" + execArgument(programPath) + " /DECRYPT %f\n";
    text += "Terminal=false\n";
    text += "MimeType=" + std::string(kEncryptedMimeType) + ";\n";
    text += "Categories=Utility;\n";
    text += "Keywords=encrypt;decrypt;password;clipboard;\n";
    return text;
}

std::filesystem::path desktopEntryPath() { return xdg::dataHome() / "applications" / kDesktopEntryId; }

bool writeDesktopEntry(std::string_view programPath)
{
    const std::string text = desktopEntryText(programPath);
    const std::filesystem::path path = desktopEntryPath();
    if (fileHolds(path, text)) return false;
    writeFileAtomically(path, text);
    return true;
}

}  // namespace quarda::platform::desktop
