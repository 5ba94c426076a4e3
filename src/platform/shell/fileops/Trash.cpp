#include "platform/shell/fileops/Trash.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "platform/Renaming.h"
#include "platform/UiText.h"
#include "platform/XdgDirs.h"
#include "platform/shell/fileops/FileTree.h"
#include "platform/shell/fileops/PathEscape.h"

namespace quarda::platform {
namespace {

struct TrashTarget {
    std::string folder;  // holds files/ and info/
    std::string base;  // Path= is relative to this; empty for absolute paths
};

using filetree::nameOf;
using filetree::parentOf;
using filetree::stripTrailingSlashes;

// The device of the path, or of its nearest existing ancestor.
dev_t deviceOfNearest(std::string path)
{
    struct stat st {};
    while (!path.empty()) {
        if (stat(path.c_str(), &st) == 0) return st.st_dev;
        if (path == "/") break;
        path = parentOf(path);
    }
    return 0;
}

bool makeFolder(const std::string& path, mode_t mode)
{
    if (mkdir(path.c_str(), mode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const std::string& path, mode_t mode)
{
    if (path.empty() || path == "/") return true;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    return makeFolders(parentOf(path), mode) && makeFolder(path, mode);
}

// A trash folder that is ours: a real folder (not a link) owned by us.
bool ownedFolder(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// The mount point holding the item: walk up while the device stays the same.
std::string topDirectory(const std::string& parent, dev_t device)
{
    std::string dir = parent;
    while (dir != "/") {
        const std::string up = parentOf(dir);
        struct stat st {};
        if (stat(up.c_str(), &st) != 0 || st.st_dev != device) break;
        dir = up;
    }
    return dir;
}

std::optional<TrashTarget> trashFor(const std::string& parent, dev_t device, int& error)
{
    const std::string home = homeTrashFolder();
    if (deviceOfNearest(home) == device) {
        if (!makeFolders(home, 0700)) {
            error = errno;
            return std::nullopt;
        }
        return TrashTarget{home, {}};
    }
    const std::string top = topDirectory(parent, device);
    const std::string uid = std::to_string(getuid());
    const std::string topPrefix = top == "/" ? "" : top;
    // An administrator's shared .Trash counts only when it is a real sticky folder.
    const std::string shared = topPrefix + "/.Trash";
    struct stat st {};
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string mine = shared + "/" + uid;
        if (makeFolder(mine, 0700) && ownedFolder(mine)) return TrashTarget{mine, top};
    }
    const std::string own = topPrefix + "/.Trash-" + uid;
    if (!makeFolder(own, 0700)) {
        error = errno;
        return std::nullopt;
    }
    if (!ownedFolder(own)) {
        error = EPERM;
        return std::nullopt;
    }
    return TrashTarget{own, top};
}

// "name", then "name.2.ext" style variants that keep the extension last.
std::string variant(const std::string& name, int n)
{
    if (n == 1) return name;
    const auto dot = name.find_last_of('.');
    const std::string tag = "." + std::to_string(n);
    if (dot == std::string::npos || dot == 0) return name + tag;
    return name.substr(0, dot) + tag + name.substr(dot);
}

std::string deletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

TrashOutcome failure(int error, std::string reason)
{
    TrashOutcome out;
    out.error = error;
    out.reason = std::move(reason);
    return out;
}

}  // namespace

std::string homeTrashFolder() { return (xdg::dataHome() / "Trash").string(); }

TrashOutcome moveToTrash(const std::string& givenPath)
{
    std::string path = stripTrailingSlashes(givenPath);
    struct stat item {};
    if (lstat(path.c_str(), &item) != 0) return failure(errno, std::strerror(errno));

    // The parent is resolved; the item itself is not, so a link goes to the trash, not its target.
    char resolved[PATH_MAX];
    if (!realpath(parentOf(path).c_str(), resolved)) return failure(errno, std::strerror(errno));
    const std::string parent = resolved;
    const std::string name = nameOf(path);
    if (name.empty() || name == "." || name == "..")
        return failure(EINVAL, Ui::tr("not a file or folder name").toStdString());
    const std::string absolute = (parent == "/" ? "" : parent) + "/" + name;

    int error = 0;
    const auto target = trashFor(parent, item.st_dev, error);
    if (!target) return failure(error, filled(Ui::tr("no trash folder on its volume: %1"), {std::strerror(error)}));
    const std::string files = target->folder + "/files";
    const std::string info = target->folder + "/info";
    if (!makeFolder(files, 0700) || !makeFolder(info, 0700)) return failure(errno, std::strerror(errno));
    if (absolute.rfind(target->folder + "/", 0) == 0)
        return failure(EINVAL, Ui::tr("it is already in the Trash").toStdString());

    std::string recorded = absolute;
    if (!target->base.empty() && target->base != "/") recorded = absolute.substr(target->base.size() + 1);
    else if (target->base == "/") recorded = absolute.substr(1);
    const std::string contents = "[Trash Info]\nPath=" + percentEscapePath(recorded) +
                                 "\nDeletionDate=" + deletionDate() + "\n";

    for (int n = 1; n < 10000; ++n) {
        const std::string trashName = variant(name, n);
        const std::string infoFile = info + "/" + trashName + ".trashinfo";
        // Creating the info file exclusively claims the name against other programs.
        const int fd = open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failure(errno, std::strerror(errno));
        }
        const std::string trashed = files + "/" + trashName;
        struct stat clash {};
        if (lstat(trashed.c_str(), &clash) == 0) {
            close(fd);
            unlink(infoFile.c_str());
            continue;
        }
        const bool written = writeAll(fd, contents) && flushFile(fd) == 0;
        const int writeError = errno;
        close(fd);
        if (!written) {
            unlink(infoFile.c_str());
            return failure(writeError, std::strerror(writeError));
        }
        if (rename(path.c_str(), trashed.c_str()) != 0) {
            const int moveError = errno;
            unlink(infoFile.c_str());
            return failure(moveError, std::strerror(moveError));
        }
        TrashOutcome out;
        out.ok = true;
        out.trashedPath = trashed;
        out.infoPath = infoFile;
        return out;
    }
    return failure(EEXIST, Ui::tr("no free name in the Trash").toStdString());
}

}  // namespace quarda::platform
