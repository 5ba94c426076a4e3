#include "platform/desktop/MimePackage.h"

#include "platform/desktop/AtomicWrite.h"
#include "platform/desktop/DesktopNames.h"
#include "platform/desktop/ExternalTool.h"
#include "platform/XdgDirs.h"

namespace quarda::platform::desktop {
namespace {

// The extension in lower case without its dot, after checking it is one we can write as is.
std::string extensionWord(std::string_view extension)
{
    bool valid = extension.size() > 1 && extension.front() == '.';
    std::string word;
    for (const char c : extension.substr(valid ? 1 : 0)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) valid = false;
        word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (!valid)
        throw DesktopFileError("\"" + std::string(extension) + "\" is not a file extension that can be associated.");
    return word;
}

}  // namespace

std::string mimePackageText(std::string_view extension)
{
    return mimePackageText(std::vector<std::string>{std::string(extension)}, kLocalEncryptedTypeIconName);
}

std::string mimePackageText(const std::vector<std::string>& extensions, std::string_view iconName)
{
    std::string globs;
    for (const std::string& extension : extensions)
        globs += "    <glob pattern=\"*." + extensionWord(extension) + "\" case-sensitive=\"false\"/>\n";
    std::string text;
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    text += "  <mime-type type=\"" + std::string(kEncryptedMimeType) + "\">\n";
    text += "    <comment>" + std::string(kEncryptedTypeComment) + "</comment>\n";
    text += "    <icon name=\"" + std::string(iconName) + "\"/>\n";
    text += globs;
    // The header's magic finds a file renamed without its extension; its priority is below the
    // default, so the extension decides first.
    text += "    <magic priority=\"40\">\n";
    text += "      <match type=\"string\" offset=\"0\" value=\"PQUARDA\"/>\n";
    text += "    </magic>\n";
    text += "  </mime-type>\n";
    text += "</mime-info>\n";
    return text;
}

std::filesystem::path mimePackagePath(std::string_view extension)
{
    return xdg::dataHome() / "mime" / "packages" / (kLocalMimePackagePrefix + extensionWord(extension) + ".xml");
}

bool writeMimePackage(std::string_view extension)
{
    const std::string text = mimePackageText(extension);
    const std::filesystem::path path = mimePackagePath(extension);
    if (fileHolds(path, text)) return false;
    writeFileAtomically(path, text);
    return true;
}

bool updateMimeDatabase()
{
    const auto status = runTool("update-mime-database", {(xdg::dataHome() / "mime").string()});
    return !status || *status == 0;
}

}  // namespace quarda::platform::desktop
