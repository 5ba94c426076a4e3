#include "platform/desktop/DesktopAssociation.h"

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

// The icons come from the program itself, so a program run from any folder shows them.
void installIcon(const char* resource, const char* context, const char* iconName)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray svg = file.readAll();
    const std::string_view contents(svg.constData(), static_cast<std::size_t>(svg.size()));
    const auto path = xdg::dataHome() / "icons" / "hicolor" / "scalable" / context / (std::string(iconName) + ".svg");
    if (!fileHolds(path, contents)) writeFileAtomically(path, contents);
}

}  // namespace

void registerDesktopFileType(std::string_view programPath)
{
    installIcon(":/icons/app.svg", "apps", kApplicationIconName);
    installIcon(":/icons/application-x-quarda-encrypted.svg", "mimetypes", kEncryptedTypeIconName);
    if (writeDesktopEntry(programPath))
        runTool("update-desktop-database", {(xdg::dataHome() / "applications").string()});
    setDefaultApplication(kEncryptedMimeType, kDesktopEntryId);
}

void associateDesktopExtension(std::string_view extension)
{
    // Rebuilt also for an unchanged package when the database is older than it (or missing).
    const bool written = writeMimePackage(extension);
    std::error_code ec;
    const auto cache = xdg::dataHome() / "mime" / "mime.cache";
    const auto cacheTime = std::filesystem::last_write_time(cache, ec);
    const bool stale = ec || cacheTime < std::filesystem::last_write_time(mimePackagePath(extension), ec) || ec;
    if (written || stale) updateMimeDatabase();
}

}  // namespace quarda::platform::desktop
