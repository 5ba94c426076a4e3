#include "platform/shell/fileops/ShellLink.h"

#include "platform/ComObject.h"
#include "platform/NewFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/WideText.h"
#include "platform/shell/fileops/LinkEntry.h"

namespace quarda::platform {
namespace {

com::HResult fromErrno(int e)
{
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS: return E_ACCESSDENIED;
    case ENOENT:
    case ENOTDIR: return E_PATHNOTFOUND;
    case ENOMEM: return com::E_OUTOFMEMORY;
    default: return com::E_FAIL;
    }
}

std::string absolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    std::string cwd(4096, '\0');
    if (!getcwd(cwd.data(), cwd.size())) return path;
    cwd.resize(cwd.find('\0'));
    return cwd + "/" + path;
}

std::string baseName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot != 0) name.erase(dot);
    return name;
}

class ShellLink final : public ComObjectBase<IShellLinkA, IPersistFile> {
public:
    com::HResult SetPath(const char* path) override
    {
        if (!path) return com::E_INVALIDARG;
        entry_.target = absolutePath(path);
        dirty_ = true;
        return com::S_OK;
    }
    com::HResult GetPath(std::string* path) override
    {
        if (!path) return com::E_POINTER;
        *path = entry_.target;
        return entry_.target.empty() ? com::S_FALSE : com::S_OK;
    }
    com::HResult SetDescription(const char* description) override
    {
        if (!description) return com::E_INVALIDARG;
        entry_.description = description;
        dirty_ = true;
        return com::S_OK;
    }
    com::HResult GetDescription(std::string* description) override
    {
        if (!description) return com::E_POINTER;
        *description = entry_.description;
        return com::S_OK;
    }

    com::HResult GetClassID(com::Guid* clsid) override
    {
        if (!clsid) return com::E_POINTER;
        *clsid = CLSID_ShellLink;
        return com::S_OK;
    }
    com::HResult IsDirty() override { return dirty_ ? com::S_OK : com::S_FALSE; }
    com::HResult Load(const char16_t* fileName, std::uint32_t) override
    {
        if (!fileName) return com::E_INVALIDARG;
        const std::string path = fromWide(fileName);
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return fromErrno(errno);
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() < (1u << 20))
            text.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        const auto entry = parseLinkEntry(text);
        if (!entry) return com::E_FAIL;
        entry_ = *entry;
        file_ = fileName;
        dirty_ = false;
        return com::S_OK;
    }
    com::HResult Save(const char16_t* fileName, bool remember) override
    {
        const std::u16string wide = fileName ? std::u16string(fileName) : file_;
        if (wide.empty()) return com::E_INVALIDARG;
        if (entry_.target.empty()) return com::E_INVALIDARG;
        const std::string path = fromWide(wide);
        LinkEntry shown = entry_;
        // The name a file manager shows: the description, else the target's name.
        shown.name = !entry_.description.empty() ? entry_.description : baseName(entry_.target);
        if (const int e = writeFileAtomically(path, formatLinkEntry(shown))) return fromErrno(e);
        if (remember || !fileName) {
            file_ = wide;
            dirty_ = false;
        }
        return com::S_OK;
    }
    com::HResult SaveCompleted(const char16_t*) override { return com::S_OK; }
    com::HResult GetCurFile(std::u16string* fileName) override
    {
        if (!fileName) return com::E_POINTER;
        *fileName = file_;
        return file_.empty() ? com::S_FALSE : com::S_OK;
    }

private:
    void* interfaceFor(const com::Guid& iid) override
    {
        if (iid == com::IID_IUnknown || iid == IID_IShellLinkA) return static_cast<IShellLinkA*>(this);
        if (iid == IID_IPersistFile) return static_cast<IPersistFile*>(this);
        return nullptr;
    }

    LinkEntry entry_;
    std::u16string file_;
    bool dirty_ = false;
};

}  // namespace

com::HResult createShellObject(const com::Guid& clsid, const com::Guid& iid, void** object)
{
    if (!object) return com::E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_ShellLink) return com::REGDB_E_CLASSNOTREG;
    return createObject<ShellLink>(iid, object);
}

}  // namespace quarda::platform
