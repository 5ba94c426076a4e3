#include "support/OwnFileSystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "support/Processes.h"

namespace quarda::test {

namespace {

// Once per process: mounts made from here on are this process's and its children's alone.
bool ownMountNamespace(std::string& whyNot)
{
    static const int error = [] {
        if (::unshare(CLONE_NEWNS) != 0) return errno;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
    }();
    if (error != 0) whyNot = std::string("no mount namespace of our own: ") + std::strerror(error);
    return error == 0;
}

void appendEntry(std::string& list, std::uint16_t tag, std::uint16_t permissions, std::uint32_t id)
{
    const unsigned char bytes[8] = {
        static_cast<unsigned char>(tag),         static_cast<unsigned char>(tag >> 8),
        static_cast<unsigned char>(permissions), static_cast<unsigned char>(permissions >> 8),
        static_cast<unsigned char>(id),          static_cast<unsigned char>(id >> 8),
        static_cast<unsigned char>(id >> 16),    static_cast<unsigned char>(id >> 24)};
    list.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Whether a file in folder takes a user attribute and an access control list with a named user.
bool holdsAttributes(const std::string& folder)
{
    const std::string probe = folder + "/.probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0640);
    if (fd < 0) return false;
    std::string list("\x02\0\0\0", 4);
    appendEntry(list, 0x01, 6, 0xFFFFFFFF);  // owner
    appendEntry(list, 0x02, 4, 4242);  // a named user
    appendEntry(list, 0x04, 0, 0xFFFFFFFF);  // the owning group
    appendEntry(list, 0x10, 4, 0xFFFFFFFF);  // the mask
    appendEntry(list, 0x20, 0, 0xFFFFFFFF);  // others
    const bool holds = ::fsetxattr(fd, "user.probe", "1", 1, 0) == 0 &&
                       ::fsetxattr(fd, "system.posix_acl_access", list.data(), list.size(), 0) == 0;
    ::close(fd);
    ::unlink(probe.c_str());
    return holds;
}

}  // namespace

OwnFileSystem::OwnFileSystem(Kind kind, std::string folder) : folder_(std::move(folder))
{
    if (!ownMountNamespace(whyNot_)) return;
    std::filesystem::create_directories(folder_);
    if (kind == Kind::NoAttributes) {
        mounted_ = ::mount("ramfs", folder_.c_str(), "ramfs", 0, "mode=0755") == 0;
        if (!mounted_) whyNot_ = std::string("ramfs: ") + std::strerror(errno);
        return;
    }
    if (mountTmpfs()) return;
    mountExt4Image();
}

bool OwnFileSystem::mountTmpfs()
{
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64m,mode=0755") != 0) {
        whyNot_ = std::string("tmpfs: ") + std::strerror(errno);
        return false;
    }
    if (holdsAttributes(folder_)) return mounted_ = true;
    ::umount2(folder_.c_str(), MNT_DETACH);
    whyNot_ = "tmpfs holds no user attributes or access control lists here";
    return false;
}

bool OwnFileSystem::mountExt4Image()
{
    image_ = folder_ + ".ext4";
    const auto made = runProcess("mkfs.ext4", {"-q", "-F", "-b", "4096", "-O", "^has_journal", image_, "32M"});
    const auto attached = made.exitCode == 0 ? runProcess("mount", {"-o", "loop", image_, folder_}) : made;
    if (attached.exitCode != 0) {
        whyNot_ += "; ext4 image: " + attached.errors;
        return false;
    }
    if (holdsAttributes(folder_)) return mounted_ = true;
    whyNot_ += "; the ext4 image holds no attributes either";
    ::umount2(folder_.c_str(), MNT_DETACH);
    return false;
}

OwnFileSystem::~OwnFileSystem()
{
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (!image_.empty()) ::unlink(image_.c_str());
}

}  // namespace quarda::test
