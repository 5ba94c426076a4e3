#include "shell/ShortcutName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shell/fileops/ShellLink.h"
#include "shell/FileCommands.h"

namespace quarda::shell {
namespace {

constexpr int kMostTries = 9999;

std::string inFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool taken(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

std::string ShortcutBaseName(const std::string& sourcePath)
{
    std::string name = sourcePath;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    name = name.substr(name.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ShortcutDescription(const std::string& sourcePath) { return "Shortcut to " + ShortcutBaseName(sourcePath); }

std::string ShortcutFileName(const std::string& baseName, int n)
{
    std::string name = "Shortcut to " + baseName;
    if (n > 1) name += " (" + std::to_string(n) + ")";
    return name + kShortcutSuffix;
}

std::string FreeShortcutName(const std::string& targetFolder, const std::string& sourcePath)
{
    const std::string base = ShortcutBaseName(sourcePath);
    for (int n = 1; n <= kMostTries; ++n) {
        const std::string path = inFolder(targetFolder, ShortcutFileName(base, n));
        if (!taken(path)) return path;
    }
    return {};
}

com::HResult CreateShortcutUnderFreeName(const std::string& targetFolder, const std::string& sourcePath,
                                         std::string* written)
{
    if (written) written->clear();
    const std::string base = ShortcutBaseName(sourcePath);
    for (int n = 1; n <= kMostTries; ++n) {
        const std::string path = inFolder(targetFolder, ShortcutFileName(base, n));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno == EACCES || errno == EPERM ? platform::E_ACCESSDENIED : com::E_FAIL;
        }
        ::close(fd);
        const com::HResult hr = CreateShortcut(sourcePath, path, ShortcutDescription(sourcePath));
        if (com::failed(hr)) {
            ::unlink(path.c_str());
            return hr;
        }
        if (written) *written = path;
        return hr;
    }
    return com::E_FAIL;
}

}  // namespace quarda::shell
