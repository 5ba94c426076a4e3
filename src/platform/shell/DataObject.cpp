#include "platform/shell/DataObject.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QMimeData>

#include "platform/ComObject.h"
#include "platform/shell/fileops/PathEscape.h"

namespace quarda::platform {
namespace {

constexpr std::uint32_t kHeaderSize = 20;

class FileDataObject final : public ComObject<IDataObject, IID_IDataObject> {
public:
    explicit FileDataObject(std::optional<std::vector<std::string>> paths) : paths_(std::move(paths)) {}

    HResult GetData(const FormatEtc* format, StgMedium* medium) override
    {
        if (!format || !medium) return com::E_INVALIDARG;
        *medium = StgMedium{};
        const HResult ok = QueryGetData(format);
        if (ok != com::S_OK) return ok;
        DropHandle drop = makeDropHandle(*paths_);
        if (!drop) return com::E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = drop;
        return com::S_OK;
    }
    HResult GetDataHere(const FormatEtc*, StgMedium*) override { return com::E_NOTIMPL; }
    HResult QueryGetData(const FormatEtc* format) override
    {
        if (!format) return com::E_INVALIDARG;
        if (format->cfFormat != CF_HDROP || !paths_) return DV_E_FORMATETC;
        if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
        return com::S_OK;
    }
    HResult GetCanonicalFormatEtc(const FormatEtc*, FormatEtc* out) override
    {
        if (out) out->ptd = nullptr;
        return com::E_NOTIMPL;
    }
    HResult SetData(const FormatEtc* format, StgMedium* medium, bool release) override
    {
        if (!format || !medium) return com::E_INVALIDARG;
        if (format->cfFormat != CF_HDROP || medium->tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
        std::vector<std::string> paths;
        const std::uint32_t n = DragQueryFile(medium->hGlobal, 0xFFFFFFFF, nullptr, 0);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::string name(DragQueryFile(medium->hGlobal, i, nullptr, 0), '\0');
            DragQueryFile(medium->hGlobal, i, name.data(), static_cast<std::uint32_t>(name.size() + 1));
            paths.push_back(std::move(name));
        }
        paths_ = std::move(paths);
        if (release) ReleaseStgMedium(medium);
        return com::S_OK;
    }
    HResult EnumFormatEtc(std::uint32_t, void** formats) override
    {
        if (formats) *formats = nullptr;
        return com::E_NOTIMPL;
    }
    HResult DAdvise(FormatEtc*, std::uint32_t, void*, std::uint32_t*) override { return com::E_NOTIMPL; }
    HResult DUnadvise(std::uint32_t) override { return com::E_NOTIMPL; }
    HResult EnumDAdvise(void** advises) override
    {
        if (advises) *advises = nullptr;
        return com::E_NOTIMPL;
    }

private:
    std::optional<std::vector<std::string>> paths_;
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string thisHost()
{
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

}  // namespace

void* globalAlloc(std::size_t size) { return std::calloc(1, size ? size : 1); }
void globalFree(void* block) { std::free(block); }

DropHandle makeDropHandle(const std::vector<std::string>& paths)
{
    std::size_t size = kHeaderSize + 1;
    for (const auto& p : paths) size += p.size() + 1;
    auto* block = static_cast<unsigned char*>(globalAlloc(size));
    if (!block) return nullptr;
    std::memcpy(block, &kHeaderSize, sizeof kHeaderSize);  // x, y, flags stay zero
    std::size_t at = kHeaderSize;
    for (const auto& p : paths) {
        std::memcpy(block + at, p.data(), p.size());
        at += p.size() + 1;
    }
    return block;
}

std::uint32_t DragQueryFile(DropHandle drop, std::uint32_t index, char* buffer, std::uint32_t size)
{
    if (!drop) return 0;
    const auto* block = static_cast<const char*>(drop);
    std::uint32_t offset = 0;
    std::memcpy(&offset, block, sizeof offset);
    const char* p = block + offset;
    std::uint32_t i = 0;
    while (*p) {
        const std::size_t length = std::strlen(p);
        if (i == index) {
            if (buffer && size > 0) {
                const std::size_t n = std::min<std::size_t>(length, size - 1);
                std::memcpy(buffer, p, n);
                buffer[n] = 0;
                return static_cast<std::uint32_t>(n);
            }
            return static_cast<std::uint32_t>(length);
        }
        p += length + 1;
        ++i;
    }
    return index == 0xFFFFFFFF ? i : 0;
}

void ReleaseStgMedium(StgMedium* medium)
{
    if (!medium) return;
    if (medium->pUnkForRelease) {
        medium->pUnkForRelease->Release();
    } else if (medium->tymed == TYMED_HGLOBAL) {
        globalFree(medium->hGlobal);
    }
    *medium = StgMedium{};
}

com::ComPtr<IDataObject> makeFileDataObject(std::optional<std::vector<std::string>> paths)
{
    return owned<IDataObject>(new FileDataObject(std::move(paths)));
}

std::optional<std::vector<std::string>> filesOf(IDataObject* data)
{
    if (!data) return std::nullopt;
    FormatEtc format;
    format.cfFormat = CF_HDROP;
    format.tymed = TYMED_HGLOBAL;
    StgMedium medium;
    if (data->GetData(&format, &medium) != com::S_OK) return std::nullopt;
    std::vector<std::string> paths;
    const std::uint32_t n = DragQueryFile(medium.hGlobal, 0xFFFFFFFF, nullptr, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string name(DragQueryFile(medium.hGlobal, i, nullptr, 0), '\0');
        DragQueryFile(medium.hGlobal, i, name.data(), static_cast<std::uint32_t>(name.size() + 1));
        paths.push_back(std::move(name));
    }
    ReleaseStgMedium(&medium);
    return paths;
}

std::string uriListOf(const std::vector<std::string>& paths)
{
    std::string out;
    for (const auto& path : paths) out += "file://" + percentEscapePath(path) + "\r\n";
    return out;
}

std::string percentDecodedPath(std::string_view uri)
{
    if (uri.substr(0, 5) != "file:") return {};
    std::string_view rest = uri.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return {};
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost" && host != thisHost()) return {};
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/') return {};
    std::string out;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 && hexValue(rest[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else if (rest[i] == '?' || rest[i] == '#') {
            break;
        } else {
            out += rest[i];
        }
    }
    return out;
}

std::vector<std::string> pathsOfUriList(std::string_view list)
{
    std::vector<std::string> paths;
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t end = list.find('\n', i);
        if (end == std::string_view::npos) end = list.size();
        std::string_view line = list.substr(i, end - i);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        i = end + 1;
        if (line.empty() || line.front() == '#') continue;
        std::string path = percentDecodedPath(line);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

QMimeData* toMimeData(IDataObject* data)
{
    auto* mime = new QMimeData;
    if (auto paths = filesOf(data)) {
        const std::string list = uriListOf(*paths);
        mime->setData(QStringLiteral("text/uri-list"), QByteArray(list.data(), static_cast<int>(list.size())));
        std::string text;
        for (const auto& p : *paths) (text += p) += '\n';
        mime->setData(QStringLiteral("text/plain"), QByteArray(text.data(), static_cast<int>(text.size())));
    }
    return mime;
}

com::ComPtr<IDataObject> dataObjectFromMimeData(const QMimeData* mime)
{
    std::optional<std::vector<std::string>> paths;
    if (mime && mime->hasFormat(QStringLiteral("text/uri-list"))) {
        const QByteArray raw = mime->data(QStringLiteral("text/uri-list"));
        auto found = pathsOfUriList(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
        if (!found.empty()) paths = std::move(found);
    }
    return makeFileDataObject(std::move(paths));
}

}  // namespace quarda::platform
