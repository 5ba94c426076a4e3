#include "platform/shell/Volumes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/UiText.h"

namespace quarda::platform {
namespace {

constexpr std::array kDiskTypes = {"ext2",  "ext3", "ext4",     "xfs",     "btrfs",   "vfat",     "msdos",
                                   "exfat", "ntfs", "ntfs3",    "fuseblk", "f2fs",    "iso9660",  "udf",
                                   "zfs",   "jfs",  "reiserfs", "hfs",     "hfsplus", "bcachefs", "nilfs2"};
constexpr std::array kNetworkTypes = {"nfs", "nfs4", "cifs", "smb3",      "smbfs",       "fuse.sshfs",
                                      "9p",  "afs",  "ceph", "glusterfs", "fuse.rclone", "davfs"};
// Places whose mounts are the system's business, not the person's.
constexpr std::array kSystemPlaces = {"/proc",           "/sys",     "/dev", "/run", "/snap", "/boot",
                                      "/var/lib/docker", "/var/snap"};
constexpr std::array kRemovablePlaces = {"/media/", "/run/media/", "/mnt/"};

template <std::size_t N>
bool among(std::string_view value, const std::array<const char*, N>& list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* s) { return value == s; });
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isBelow(std::string_view path, std::string_view folder)
{
    if (folder == "/") return startsWith(path, "/");
    return path == folder || (startsWith(path, folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

// The mount table writes blanks, tabs, newlines and backslashes as \ooo.
std::string unescapeOctal(std::string_view field)
{
    const auto octal = [&](std::size_t k) { return field[k] >= '0' && field[k] <= '7'; };
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out.push_back(
                static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// udev writes labels with blanks and other bytes as \xHH.
std::string unescapeHex(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
            hexDigit(text[i + 3]) >= 0) {
            out.push_back(static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::map<std::string, std::string> labelsByDevice()
{
    std::map<std::string, std::string> labels;
    const char* folder = "/dev/disk/by-label";
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder), closedir);
    if (!dir) return labels;
    while (dirent* e = readdir(dir.get())) {
        if (e->d_name[0] == '.') continue;
        const std::string link = std::string(folder) + "/" + e->d_name;
        char resolved[PATH_MAX];
        if (realpath(link.c_str(), resolved)) labels[resolved] = unescapeHex(e->d_name);
    }
    return labels;
}

bool isFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<Volume> parseMountInfo(std::string_view text)
{
    std::vector<Volume> volumes;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mountpoint options [optional...] - fstype source superopts
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        const auto dash = std::find(f.begin(), f.end(), "-");
        if (f.size() < 5 || dash == f.end() || f.end() - dash < 3) continue;
        Volume v;
        const std::string root = unescapeOctal(f[3]);
        v.mountPoint = unescapeOctal(f[4]);
        v.fsType = dash[1];
        v.source = unescapeOctal(dash[2]);
        // An overmount hides what was mounted there before.
        std::erase_if(volumes, [&](const Volume& old) { return old.mountPoint == v.mountPoint; });
        v.network = among(v.fsType, kNetworkTypes);
        const bool disk = among(v.fsType, kDiskTypes) || (v.fsType == "overlay" && v.mountPoint == "/");
        if (!disk && !v.network) continue;
        // A bind mount of part of a volume is not a drive of its own (btrfs subvolumes are).
        if (root != "/" && v.fsType != "btrfs" && !v.network) continue;
        if (v.mountPoint != "/" && std::any_of(kSystemPlaces.begin(), kSystemPlaces.end(), [&](const char* place) {
                return isBelow(v.mountPoint, place) && !startsWith(v.mountPoint, "/run/media/");
            }))
            continue;
        v.removable = std::any_of(kRemovablePlaces.begin(), kRemovablePlaces.end(),
                                  [&](const char* place) { return startsWith(v.mountPoint, place); });
        volumes.push_back(std::move(v));
    }
    std::stable_sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) {
        if ((a.mountPoint == "/") != (b.mountPoint == "/")) return a.mountPoint == "/";
        return a.mountPoint < b.mountPoint;
    });
    return volumes;
}

std::vector<Volume> mountedVolumes()
{
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    auto volumes = parseMountInfo(text.str());
    // Mounts of single files (a container's /etc/hosts) are not folders to browse.
    std::erase_if(volumes, [](const Volume& v) { return !isFolder(v.mountPoint); });
    const auto labels = labelsByDevice();
    for (auto& v : volumes) {
        char resolved[PATH_MAX];
        if (startsWith(v.source, "/dev/") && realpath(v.source.c_str(), resolved)) {
            if (auto it = labels.find(resolved); it != labels.end()) v.label = it->second;
        }
    }
    return volumes;
}

std::optional<Volume> volumeAt(std::string_view mountPoint)
{
    for (auto& v : mountedVolumes())
        if (v.mountPoint == mountPoint) return v;
    return std::nullopt;
}

std::string volumeHolding(std::string_view path, const std::vector<Volume>& volumes)
{
    std::string best = "/";
    for (const auto& v : volumes)
        if (isBelow(path, v.mountPoint) && v.mountPoint.size() > best.size()) best = v.mountPoint;
    return best;
}

std::string volumeDisplayName(const Volume& volume)
{
    std::string name = volume.label;
    if (name.empty()) {
        if (volume.mountPoint == "/") {
            name = "File System";
        } else {
            const auto slash = volume.mountPoint.find_last_of('/');
            name = volume.mountPoint.substr(slash + 1);
        }
    }
    return name + " (" + volume.mountPoint + ")";
}

std::string volumeTypeName(const Volume& volume)
{
    if (volume.network) return Ui::tr("Network Drive").toStdString();
    if (volume.removable) return Ui::tr("Removable Disk").toStdString();
    return Ui::tr("Local Disk").toStdString();
}

std::string volumeIconName(const Volume& volume)
{
    if (volume.network) return "folder-remote";
    if (volume.removable) return "drive-removable-media";
    return "drive-harddisk";
}

}  // namespace quarda::platform
