#include "platform/desktop/DesktopAssociation.h"

#include <fstream>
#include <iterator>

#include <QFile>

#include "platform/desktop/AtomicWrite.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/DesktopNames.h"
#include "platform/desktop/ExternalTool.h"
#include "platform/desktop/MimeApps.h"
#include "platform/desktop/MimePackage.h"
#include "platform/XdgDirs.h"

namespace quarda::platform::desktop {
namespace {

namespace fs = std::filesystem;

const fs::path kIcons = fs::path("icons") / "hicolor" / "scalable";

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The icons come from the program itself, so a program run from any folder shows them.
void installIcon(const char* resource, const char* context, const char* iconName)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray svg = file.readAll();
    const std::string_view contents(svg.constData(), static_cast<std::size_t>(svg.size()));
    const auto path = xdg::dataHome() / kIcons / context / (std::string(iconName) + ".svg");
    if (!fileHolds(path, contents)) writeFileAtomically(path, contents);
}

bool removeFile(const fs::path& path)
{
    std::error_code ec;
    return fs::remove(path, ec);
}

// Earlier versions wrote their per-user files under the packages' own names, so they shadowed
// a package's files and outlived its purge.
bool removeEarlierUserFiles()
{
    const fs::path data = xdg::dataHome();
    bool removed = false;
    const fs::path entry = data / "applications" / kDesktopEntryId;
    const std::string text = contentsOf(entry);
    if (text.find("\nMimeType=" + std::string(kEncryptedMimeType) + ";") != std::string::npos &&
        text.find("\nKeywords=encrypt;decrypt;password;clipboard;") != std::string::npos && removeFile(entry)) {
        // The default that named it was ours too; a person's own choice of the package's entry
        // is kept.
        removeDefaultApplication(kEncryptedMimeType, kDesktopEntryId);
        removed = true;
    }
    for (const char* word : {"quarda25", "quarda128"})
        removed = removeFile(data / "mime" / "packages" / ("pelora-quarda-" + std::string(word) + ".xml")) || removed;
    removed = removeFile(data / kIcons / "apps" / (std::string(kApplicationIconName) + ".svg")) || removed;
    removed = removeFile(data / kIcons / "mimetypes" / (std::string(kEncryptedTypeIconName) + ".svg")) || removed;
    return removed;
}

// What a program outside an installation wrote for this user.
bool removeLocalUserFiles()
{
    const fs::path data = xdg::dataHome();
    bool removed = removeFile(desktopEntryPath());
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(data / "mime" / "packages", ec)) {
        if (item.path().filename().string().starts_with(kLocalMimePackagePrefix))
            removed = removeFile(item.path()) || removed;
    }
    removed = removeFile(data / kIcons / "apps" / (std::string(kLocalApplicationIconName) + ".svg")) || removed;
    removed = removeFile(data / kIcons / "mimetypes" / (std::string(kLocalEncryptedTypeIconName) + ".svg")) || removed;
    removed = removeDefaultApplication(kEncryptedMimeType, kLocalDesktopEntryId) || removed;
    return removed;
}

void refreshDesktopDatabases()
{
    runTool("update-desktop-database", {(xdg::dataHome() / "applications").string()});
    updateMimeDatabase();
}

}  // namespace

bool desktopFilesShipped(std::string_view programPath)
{
    std::error_code ec;
    const fs::path program = fs::weakly_canonical(fs::path(programPath), ec);
    if (ec || !program.has_parent_path()) return false;
    const fs::path share = program.parent_path().parent_path() / "share";
    bool read = false;
    for (const fs::path& folder : xdg::dataDirs()) read = read || fs::equivalent(folder, share, ec);
    if (!read) return false;
    const std::string entry = contentsOf(share / "applications" / kDesktopEntryId);
    return entry.find("\nExec=" + execArgument(program.string()) + " /DECRYPT ") != std::string::npos;
}

void registerDesktopFileType(std::string_view programPath)
{
    const bool earlier = removeEarlierUserFiles();
    if (desktopFilesShipped(programPath)) {
        if (removeLocalUserFiles() || earlier) refreshDesktopDatabases();
        return;
    }
    installIcon(":/icons/app.svg", "apps", kLocalApplicationIconName);
    installIcon(":/icons/application-x-quarda-encrypted.svg", "mimetypes", kLocalEncryptedTypeIconName);
    if (writeDesktopEntry(programPath) || earlier) refreshDesktopDatabases();
    setDefaultApplication(kEncryptedMimeType, kLocalDesktopEntryId);
}

void associateDesktopExtension(std::string_view programPath, std::string_view extension)
{
    if (desktopFilesShipped(programPath)) return;
    // Rebuilt also for an unchanged package when the database is older than it (or missing).
    const bool written = writeMimePackage(extension);
    std::error_code ec;
    const auto cache = xdg::dataHome() / "mime" / "mime.cache";
    const auto cacheTime = std::filesystem::last_write_time(cache, ec);
    const bool stale = ec || cacheTime < std::filesystem::last_write_time(mimePackagePath(extension), ec) || ec;
    if (written || stale) updateMimeDatabase();
}

}  // namespace quarda::platform::desktop
