#include "platform/shell/Enumerator.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ComObject.h"
#include "platform/shell/ItemFacts.h"

namespace quarda::platform {
namespace {

HResult fromErrno(int error)
{
    switch (error) {
    case ENOENT: return HRESULT_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return HRESULT_ACCESS_DENIED;
    case ENOTDIR: return HRESULT_NOT_A_DIRECTORY;
    default: return com::E_FAIL;
    }
}

class FolderEnumerator final : public ComObject<IEnumIDListDetails, IID_IEnumIDList, IID_IEnumIDListDetails> {
public:
    FolderEnumerator(std::vector<FixedItem> fixed, std::string folder, std::uint32_t flags)
            : fixed_(std::move(fixed)), folder_(std::move(folder)), flags_(flags)
    {}
    ~FolderEnumerator() override { closeFolder(); }

    HResult open()
    {
        if (folder_.empty()) return com::S_OK;
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return fromErrno(errno);
        dir_ = fdopendir(fd);
        if (!dir_) {
            const int error = errno;
            close(fd);
            return fromErrno(error);
        }
        readNames();
        return com::S_OK;
    }

    HResult Next(std::uint32_t count, Pidl* out, std::uint32_t* fetched) override
    {
        if (!out || (count > 1 && !fetched)) return com::E_POINTER;
        std::uint32_t n = 0;
        while (n < count && step(&out[n], nullptr)) ++n;
        if (fetched) *fetched = n;
        return n == count ? com::S_OK : com::S_FALSE;
    }
    HResult NextWithDetails(Pidl* item, ItemDetails* details) override
    {
        if (!item) return com::E_POINTER;
        ItemDetails scratch;
        return step(item, details ? details : &scratch) ? com::S_OK : com::S_FALSE;
    }
    HResult Skip(std::uint32_t count) override
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            Pidl item = nullptr;
            if (!step(&item, nullptr)) return com::S_FALSE;
            shellAllocatorFree(item);
        }
        return com::S_OK;
    }
    HResult Reset() override
    {
        position_ = 0;
        if (dir_) {
            rewinddir(dir_);
            readNames();
        }
        return com::S_OK;
    }
    HResult Clone(IEnumIDList** copy) override
    {
        if (!copy) return com::E_POINTER;
        *copy = nullptr;
        return makeEnumerator(fixed_, folder_, flags_, copy);
    }

private:
    static void shellAllocatorFree(Pidl item);

    bool wanted(bool folder, bool hidden) const
    {
        if (hidden && !(flags_ & SHCONTF_INCLUDEHIDDEN)) return false;
        return folder ? (flags_ & SHCONTF_FOLDERS) != 0 : (flags_ & SHCONTF_NONFOLDERS) != 0;
    }

    // One more item; false at the end.
    bool step(Pidl* item, ItemDetails* details)
    {
        *item = nullptr;
        while (position_ < fixed_.size()) {
            const FixedItem& f = fixed_[position_++];
            if (!wanted((f.attributes & SFGAO_FOLDER) != 0, false)) continue;
            *item = items::makeOne(f.kind, f.name);
            if (details) *details = ItemDetails{f.attributes, 0, 0, 0, 0};
            return *item != nullptr;
        }
        if (!dir_) return false;
        if (!writableChecked_) {
            writable_ = access(folder_.c_str(), W_OK) == 0;
            writableChecked_ = true;
        }
        const int fd = dirfd(dir_);
        while (next_ < names_.size()) {
            const Name& entry = names_[next_++];
            const char* name = entry.name.c_str();
            const auto* e = &entry;
            const bool hidden = name[0] == '.';
            if (hidden && !(flags_ & SHCONTF_INCLUDEHIDDEN)) continue;
            const bool both = (flags_ & (SHCONTF_FOLDERS | SHCONTF_NONFOLDERS)) ==
                              (SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
            bool isLink = e->d_type == DT_LNK;
            bool folder = e->d_type == DT_DIR;
            struct stat target {};
            bool reachable = false;
            const bool unsure = e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
            if (details || (!both && unsure)) {
                if (fstatat(fd, name, &target, 0) == 0) {
                    reachable = true;
                } else if (fstatat(fd, name, &target, AT_SYMLINK_NOFOLLOW) != 0) {
                    continue;  // gone while we listed
                } else {
                    isLink = S_ISLNK(target.st_mode);  // a link that leads nowhere, or a loop
                }
                if (e->d_type == DT_UNKNOWN && reachable) {
                    struct stat own {};
                    isLink = fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
                }
                folder = reachable && S_ISDIR(target.st_mode);
            }
            if (!wanted(folder, hidden)) continue;
            *item = items::makeOne(items::Kind::Entry, name);
            if (!*item) return false;
            if (details) {
                details->attributes = entryAttributes(name, target, isLink, reachable, writable_, {}, 0);
                details->size = reachable ? target.st_size : 0;
                details->modifiedSeconds = target.st_mtim.tv_sec;
                details->modifiedNanoseconds = static_cast<std::int32_t>(target.st_mtim.tv_nsec);
                details->mode = target.st_mode;
            }
            return true;
        }
        return false;
    }

    // The folder's names in name order without regard to letter case (the order a person reads
    // a listing in; the directory itself hands them out in hash order).
    void readNames()
    {
        names_.clear();
        next_ = 0;
        while (dirent* e = readdir(dir_)) {
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            if (name[0] == '.' && !(flags_ & SHCONTF_INCLUDEHIDDEN)) continue;
            names_.push_back({name, e->d_type});
        }
        std::sort(names_.begin(), names_.end(),
                  [](const Name& a, const Name& b) { return items::compareNames(a.name, b.name) < 0; });
    }

    void closeFolder()
    {
        if (dir_) closedir(dir_);
        dir_ = nullptr;
    }

    std::vector<FixedItem> fixed_;
    std::string folder_;
    std::uint32_t flags_;
    std::size_t position_ = 0;
    DIR* dir_ = nullptr;
    struct Name {
        std::string name;
        unsigned char d_type;
    };
    std::vector<Name> names_;
    std::size_t next_ = 0;
    bool writableChecked_ = false;
    bool writable_ = false;
};

void FolderEnumerator::shellAllocatorFree(Pidl item) { items::OwnedPidl drop(item); }

}  // namespace

HResult makeEnumerator(std::vector<FixedItem> fixed, const std::string& folder, std::uint32_t flags, IEnumIDList** out)
{
    if (!out) return com::E_POINTER;
    *out = nullptr;
    auto* e = new FolderEnumerator(std::move(fixed), folder, flags);
    const auto keep = owned<IEnumIDList>(e);
    const HResult hr = e->open();
    if (com::failed(hr)) return hr;
    e->AddRef();
    *out = e;
    return com::S_OK;
}

}  // namespace quarda::platform
