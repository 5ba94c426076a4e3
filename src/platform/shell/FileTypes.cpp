#include "platform/shell/FileTypes.h"

#include <QCoreApplication>
#include <mutex>
#include <unordered_map>

#include <QMimeDatabase>
#include <QMimeType>

#include "platform/shell/ImageList.h"

namespace quarda::platform {
namespace {

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The part from the first dot after a leading run of dots ("archive.tar.gz" gives ".tar.gz"),
// so compound extensions keep their own type; empty when the name has none.
std::string_view extensionKey(std::string_view name)
{
    std::size_t start = 0;
    while (start < name.size() && name[start] == '.') ++start;
    const std::size_t dot = name.find('.', start);
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

std::string capitalised(const QString& text)
{
    std::string out = text.toStdString();
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

FileType lookUp(std::string_view name)
{
    static const QMimeDatabase database;
    const QMimeType mime = database.mimeTypeForFile(QString::fromUtf8(name.data(), static_cast<int>(name.size())),
                                                    QMimeDatabase::MatchExtension);
    FileType type;
    if (!mime.isValid() || mime.isDefault()) {
        const auto dot = name.find_last_of('.');
        std::string ext = dot == std::string_view::npos || dot == 0 ? std::string() : std::string(name.substr(dot + 1));
        for (char& c : ext)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        type.typeName = ext.empty() ? "File" : ext + " File";
        type.iconIndex = iconIndexFor("application-octet-stream", "text-x-generic");
    } else {
        type.typeName = capitalised(mime.comment());
        type.iconIndex = iconIndexFor(mime.iconName().toStdString(), mime.genericIconName().toStdString());
    }
    type.openIconIndex = type.iconIndex;
    return type;
}

struct Cache {
    std::mutex lock;
    std::unordered_map<std::string, FileType> byKey;
};

Cache& cache()
{
    static Cache* c = new Cache;
    return *c;
}

}  // namespace

FileType fileTypeForName(std::string_view fileName)
{
    const std::string_view ext = extensionKey(fileName);
    // Names without an extension may still match whole-name patterns (Makefile, README).
    std::string key = ext.empty() ? "=" + std::string(fileName) : lowerAscii(ext);
    auto& c = cache();
    {
        std::lock_guard guard(c.lock);
        if (auto it = c.byKey.find(key); it != c.byKey.end()) return it->second;
    }
    FileType type = lookUp(fileName);
    std::lock_guard guard(c.lock);
    if (c.byKey.size() < 4096) c.byKey.emplace(std::move(key), type);
    return type;
}

FileType folderType()
{
    return {QCoreApplication::translate("Ui", "Folder").toStdString(), iconIndexFor("folder", "folder"),
            iconIndexFor("folder-open", "folder")};
}

FileType linkType()
{
    const int icon = iconIndexFor("emblem-symbolic-link", "text-x-generic");
    return {"Link", icon, icon};
}

}  // namespace quarda::platform
