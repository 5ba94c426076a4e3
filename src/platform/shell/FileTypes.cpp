#include "platform/shell/FileTypes.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QCoreApplication>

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

const QMimeDatabase& database()
{
    static const QMimeDatabase mimes;
    return mimes;
}

// Whether the glob may match the name, both in lower case ASCII: '?' and a bracket take one
// character (a whole UTF-8 sequence) whatever it is, so this answers yes wherever the
// database's own matching could.
bool mayMatch(std::string_view glob, std::string_view name)
{
    const auto oneCharacter = [&name](std::size_t n) {
        ++n;
        while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
        return n;
    };
    std::size_t g = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            star = ++g;
            resume = n;
        } else if (g < glob.size() && (glob[g] == '?' || glob[g] == '[')) {
            if (glob[g] == '[') g = std::min(glob.find(']', g + 2), glob.size() - 1);
            ++g;
            n = oneCharacter(n);
        } else if (g < glob.size() && glob[g] == name[n]) {
            ++g;
            ++n;
        } else if (star != std::string_view::npos) {
            g = star;
            n = resume = oneCharacter(resume);
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    return g == glob.size();
}

// The database's globs, sorted for the one question a listing asks of each name: may any of
// them match it? Nearly all are "*.ext", which only the extension after the last dot can
// match; the few others (README*, *.tar.gz, *~) are kept as whole names, endings by their last
// character, and the rest.
class GlobIndex {
public:
    GlobIndex()
    {
        for (const QMimeType& mime : database().allMimeTypes())
            for (const QString& pattern : mime.globPatterns()) add(lowerAscii(pattern.toStdString()));
    }

    // False only when no glob can match the name: the database then gives its default type.
    bool anyMayMatch(std::string_view name) const
    {
        if (unsure_) return true;
        for (const char c : name)
            if (static_cast<unsigned char>(c) >= 0x80) return true;  // Unicode's case folding
        const std::string lower = lowerAscii(name);
        if (const auto dot = lower.rfind('.'); dot != std::string::npos && extensions_.count(lower.substr(dot + 1)))
            return true;
        if (wholeNames_.count(lower)) return true;
        for (const std::string& ending : endings_[static_cast<unsigned char>(lower.empty() ? 0 : lower.back())])
            if (lower.size() >= ending.size() &&
                lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
                return true;
        return std::any_of(others_.begin(), others_.end(), [&](const std::string& g) { return mayMatch(g, lower); });
    }

private:
    void add(const std::string& glob)
    {
        const auto wild = [](char c) { return c == '*' || c == '?' || c == '['; };
        if (std::any_of(glob.begin(), glob.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            unsure_ = true;
        else if (glob.size() > 2 && glob.compare(0, 2, "*.") == 0 &&
                 std::none_of(glob.begin() + 2, glob.end(), [&](char c) { return wild(c) || c == '.'; }))
            extensions_.insert(glob.substr(2));
        else if (std::none_of(glob.begin(), glob.end(), wild)) wholeNames_.insert(glob);
        else if (glob.size() > 1 && glob[0] == '*' && std::none_of(glob.begin() + 1, glob.end(), wild))
            endings_[static_cast<unsigned char>(glob.back())].push_back(glob.substr(1));
        else others_.push_back(glob);
    }

    bool unsure_ = false;  // a glob beyond ASCII: every name goes to the database
    std::unordered_set<std::string> extensions_;
    std::unordered_set<std::string> wholeNames_;
    std::array<std::vector<std::string>, 256> endings_;
    std::vector<std::string> others_;
};

const GlobIndex& globIndex()
{
    static const GlobIndex index;
    return index;
}

// What a name no glob matches is: the database's default type, named for its extension.
FileType unknownType(std::string_view name)
{
    FileType type;
    const auto dot = name.find_last_of('.');
    std::string ext = dot == std::string_view::npos || dot == 0 ? std::string() : std::string(name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    type.typeName = ext.empty() ? "File" : ext + " File";
    type.iconIndex = iconIndexFor("application-octet-stream", "text-x-generic");
    type.openIconIndex = type.iconIndex;
    return type;
}

FileType lookUp(std::string_view name)
{
    const QMimeType mime = database().mimeTypeForFile(QString::fromUtf8(name.data(), static_cast<int>(name.size())),
                                                      QMimeDatabase::MatchExtension);
    if (!mime.isValid() || mime.isDefault()) return unknownType(name);
    FileType type;
    {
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
    // A name no glob may match is of the default type, without asking the database and without
    // room in the cache: the names of a folder of numbered files ("scan 0001", "log.20240101")
    // would each ask it, and past the cache's bound every time the folder is listed.
    if (!anyTypeGlobMayMatch(fileName)) return unknownType(fileName);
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

bool anyTypeGlobMayMatch(std::string_view fileName) { return globIndex().anyMayMatch(fileName); }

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
