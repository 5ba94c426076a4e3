// A FUSE file system for the tests that passes everything through to a backing folder, but is
// short of what some real ones lack, as each test asks:
//   --no-rename-noreplace  a rename that must not replace is refused with EINVAL, as sshfs does
//   --no-links             hard links are refused (EPERM), as on FAT
//   --coarse-times         times are whole even seconds, as on FAT
//   --space BYTES          writes beyond BYTES in all fail with ENOSPC, as on a full disk
// Run as: quirky_fs BACKING MOUNTPOINT [options]; it stays in the foreground until unmounted.
#define FUSE_USE_VERSION 31
#include <fuse3/fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Quirks {
    std::string backing;
    bool noRenameNoReplace = false;
    bool noLinks = false;
    bool coarseTimes = false;
    long long space = -1;
    std::atomic<long long> written{0};
} quirks;

std::string real(const char* path) { return quirks.backing + path; }

int result(int r) { return r < 0 ? -errno : r; }

void coarsen(struct timespec& t)
{
    t.tv_sec &= ~static_cast<time_t>(1);
    t.tv_nsec = 0;
}

int doGetattr(const char* path, struct stat* st, fuse_file_info* fi)
{
    const int r = fi ? ::fstat(static_cast<int>(fi->fh), st) : ::lstat(real(path).c_str(), st);
    if (r != 0) return -errno;
    if (quirks.coarseTimes) {
        coarsen(st->st_atim);
        coarsen(st->st_mtim);
        coarsen(st->st_ctim);
    }
    return 0;
}

int doReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    DIR* dir = ::opendir(real(path).c_str());
    if (!dir) return -errno;
    while (const dirent* entry = ::readdir(dir)) fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
    ::closedir(dir);
    return 0;
}

int doOpen(const char* path, fuse_file_info* fi)
{
    const int fd = ::open(real(path).c_str(), fi->flags & ~O_NOFOLLOW);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int doCreate(const char* path, mode_t mode, fuse_file_info* fi)
{
    const int fd = ::open(real(path).c_str(), fi->flags | O_CREAT, mode);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int doRead(const char*, char* data, size_t size, off_t offset, fuse_file_info* fi)
{
    return result(static_cast<int>(::pread(static_cast<int>(fi->fh), data, size, offset)));
}

int doWrite(const char*, const char* data, size_t size, off_t offset, fuse_file_info* fi)
{
    if (quirks.space >= 0 && quirks.written + static_cast<long long>(size) > quirks.space) return -ENOSPC;
    const ssize_t n = ::pwrite(static_cast<int>(fi->fh), data, size, offset);
    if (n > 0) quirks.written += n;
    return result(static_cast<int>(n));
}

int doRelease(const char*, fuse_file_info* fi) { return result(::close(static_cast<int>(fi->fh))); }
int doFsync(const char*, int, fuse_file_info* fi) { return result(::fsync(static_cast<int>(fi->fh))); }
int doUnlink(const char* path) { return result(::unlink(real(path).c_str())); }
int doMkdir(const char* path, mode_t mode) { return result(::mkdir(real(path).c_str(), mode)); }
int doRmdir(const char* path) { return result(::rmdir(real(path).c_str())); }
int doSymlink(const char* target, const char* path) { return result(::symlink(target, real(path).c_str())); }

int doReadlink(const char* path, char* buffer, size_t size)
{
    const ssize_t n = ::readlink(real(path).c_str(), buffer, size - 1);
    if (n < 0) return -errno;
    buffer[n] = 0;
    return 0;
}

int doRename(const char* from, const char* to, unsigned int flags)
{
    if (flags != 0 && quirks.noRenameNoReplace) return -EINVAL;
    return result(::renameat2(AT_FDCWD, real(from).c_str(), AT_FDCWD, real(to).c_str(), flags));
}

int doLink(const char* from, const char* to)
{
    if (quirks.noLinks) return -EPERM;
    return result(::link(real(from).c_str(), real(to).c_str()));
}

int doChmod(const char* path, mode_t mode, fuse_file_info* fi)
{
    return result(fi ? ::fchmod(static_cast<int>(fi->fh), mode) : ::chmod(real(path).c_str(), mode));
}

int doChown(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi)
{
    return result(fi ? ::fchown(static_cast<int>(fi->fh), uid, gid) : ::lchown(real(path).c_str(), uid, gid));
}

int doTruncate(const char* path, off_t size, fuse_file_info* fi)
{
    return result(fi ? ::ftruncate(static_cast<int>(fi->fh), size) : ::truncate(real(path).c_str(), size));
}

int doUtimens(const char* path, const struct timespec times[2], fuse_file_info* fi)
{
    return result(fi ? ::futimens(static_cast<int>(fi->fh), times)
                     : ::utimensat(AT_FDCWD, real(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int doStatfs(const char*, struct statvfs* st) { return result(::statvfs(quirks.backing.c_str(), st)); }

int doAccess(const char* path, int mask) { return result(::access(real(path).c_str(), mask)); }

void* doInit(fuse_conn_info*, fuse_config* config)
{
    config->use_ino = 1;  // the backing folder's inodes, so identities hold
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s BACKING MOUNTPOINT [--no-rename-noreplace] [--no-links] "
                     "[--coarse-times] [--space BYTES]\n",
                     argv[0]);
        return 2;
    }
    quirks.backing = argv[1];
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-rename-noreplace") quirks.noRenameNoReplace = true;
        else if (option == "--no-links") quirks.noLinks = true;
        else if (option == "--coarse-times") quirks.coarseTimes = true;
        else if (option == "--space" && i + 1 < argc) quirks.space = std::atoll(argv[++i]);
        else return 2;
    }
    fuse_operations ops{};
    ops.init = doInit;
    ops.getattr = doGetattr;
    ops.readdir = doReaddir;
    ops.open = doOpen;
    ops.create = doCreate;
    ops.read = doRead;
    ops.write = doWrite;
    ops.release = doRelease;
    ops.fsync = doFsync;
    ops.unlink = doUnlink;
    ops.mkdir = doMkdir;
    ops.rmdir = doRmdir;
    ops.symlink = doSymlink;
    ops.readlink = doReadlink;
    ops.rename = doRename;
    ops.link = doLink;
    ops.chmod = doChmod;
    ops.chown = doChown;
    ops.truncate = doTruncate;
    ops.utimens = doUtimens;
    ops.statfs = doStatfs;
    ops.access = doAccess;
    std::vector<char*> args = {argv[0], argv[2], const_cast<char*>("-f"), const_cast<char*>("-o"),
                               const_cast<char*>("default_permissions,allow_other")};
    return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
