#include "platform/FileMetadata.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace quarda::platform {

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kDefaultList[] = "system.posix_acl_default";

bool isAccessList(std::string_view name) { return name == kAccessList || name == kDefaultList; }

// The namespaces a file's owner or its labels put there; trusted.* belongs to the administrator
// and other system.* names are no attributes of the file at all.
bool handedOn(std::string_view name)
{
    return name.starts_with("user.") || name.starts_with("security.") || isAccessList(name);
}

// For the steps that go as far as the kernel and the file system let them; missingOn tells the
// rest.
void bestEffort(int /*result*/) {}

// Reads into a buffer sized by a first call; a value that grows in between is read again.
template <typename Call>
bool readSized(std::string& out, Call call)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return false;
        out.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        const ssize_t got = call(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> readAttributes(int fd)
{
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string names;
    if (!readSized(names, [fd](char* data, std::size_t size) { return ::flistxattr(fd, data, size); }))
        return attributes;  // none offered here
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find('\0', at), names.size());
        std::string name = names.substr(at, end - at);
        at = end + 1;
        if (!handedOn(name)) continue;
        std::string value;
        const auto get = [fd, &name](char* data, std::size_t size) {
            return ::fgetxattr(fd, name.c_str(), data, size);
        };
        if (readSized(value, get)) attributes.emplace_back(std::move(name), std::move(value));
    }
    return attributes;
}

// Without its access control list a file's group bits are the list's mask, which may grant the
// file's group more than the list's own entry for it did; they are narrowed to that entry.
// The list is the kernel's form: a 4-byte version, then 8-byte entries of a tag, a permission
// set (2 bytes each, little-endian) and an id.
mode_t modeWithoutList(mode_t mode, std::string_view list)
{
    constexpr unsigned kGroupObject = 0x04;
    unsigned owningGroup = 0;  // a list without the entry grants the group nothing
    for (std::size_t at = 4; at + 8 <= list.size(); at += 8) {
        const auto byte = [&](std::size_t i) {
            return static_cast<unsigned>(static_cast<unsigned char>(list[at + i]));
        };
        if ((byte(0) | byte(1) << 8) == kGroupObject) owningGroup = (byte(2) | byte(3) << 8) & 7u;
    }
    const mode_t group = (mode >> 3) & 7u;
    return static_cast<mode_t>((mode & ~mode_t{070}) | ((group & owningGroup) << 3));
}

}  // namespace

FileMetadata::FileMetadata(int fd)
{
    if (::fstat(fd, &status_) == 0) attributes_ = readAttributes(fd);
}

void FileMetadata::applyTo(int fd, Owner owner) const
{
    // Owner first: a change of owner clears set-id bits and capabilities, which follow. Where
    // the owner is not ours to give, the group may still be.
    if (owner == Owner::Keep && ::fchown(fd, status_.st_uid, status_.st_gid) != 0)
        bestEffort(::fchown(fd, static_cast<uid_t>(-1), status_.st_gid));

    const auto has = [this](std::string_view name) {
        return std::any_of(attributes_.begin(), attributes_.end(), [&](const auto& a) { return a.first == name; });
    };
    // A list the folder's default gave the new file is not the original's.
    if (!has(kAccessList)) bestEffort(::fremovexattr(fd, kAccessList));
    if (S_ISDIR(status_.st_mode) && !has(kDefaultList)) bestEffort(::fremovexattr(fd, kDefaultList));

    mode_t mode = status_.st_mode & 07777;
    bestEffort(::fchmod(fd, mode));
    for (const auto& [name, value] : attributes_) {
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0) continue;
        if (name == kAccessList) mode = modeWithoutList(mode, value);
    }
    if (mode != (status_.st_mode & 07777)) bestEffort(::fchmod(fd, mode));

    const struct timespec times[2] = {status_.st_atim, status_.st_mtim};
    bestEffort(::futimens(fd, times));
}

MetadataShortfall FileMetadata::missingOn(int fd) const
{
    MetadataShortfall missing;
    const FileMetadata now(fd);
    for (const auto& attribute : attributes_) {
        if (std::find(now.attributes_.begin(), now.attributes_.end(), attribute) != now.attributes_.end()) continue;
        if (isAccessList(attribute.first)) missing.accessControlList = true;
        else missing.attributes.push_back(attribute.first);
    }
    // Without the list the group bits were narrowed on purpose; the list is what was lost.
    missing.permissions = !missing.accessControlList && (now.status_.st_mode & 07777) != (status_.st_mode & 07777);
    return missing;
}

}  // namespace quarda::platform
