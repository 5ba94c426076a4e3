#include "platform/shell/ItemData.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/shell/Allocator.h"

namespace quarda::platform::items {
namespace {

std::uint16_t sizeAt(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool knownKind(std::uint8_t k)
{
    switch (static_cast<Kind>(k)) {
    case Kind::Home:
    case Kind::Computer:
    case Kind::Network:
    case Kind::Trash:
    case Kind::Volume:
    case Kind::Entry: return true;
    }
    return false;
}

std::optional<Item> readItem(const std::uint8_t* p)
{
    const std::size_t size = sizeAt(p);
    if (size < kNameOffset + 1 || !knownKind(p[2]) || p[size - 1] != 0) return std::nullopt;
    const auto* name = reinterpret_cast<const char*>(p + kNameOffset);
    const std::size_t length = size - kNameOffset - 1;
    if (std::memchr(name, 0, length)) return std::nullopt;
    return Item{static_cast<Kind>(p[2]), std::string_view(name, length)};
}

}  // namespace

std::size_t listSize(ConstPidl list)
{
    if (!list) return 0;
    const auto* p = list->bytes;
    std::size_t total = 0;
    while (std::size_t size = sizeAt(p + total)) total += size;
    return total + 2;
}

std::optional<std::vector<Item>> parse(ConstPidl list)
{
    if (!list) return std::nullopt;
    std::vector<Item> out;
    const auto* p = list->bytes;
    while (std::size_t size = sizeAt(p)) {
        auto item = readItem(p);
        if (!item) return std::nullopt;
        out.push_back(*item);
        p += size;
    }
    return out;
}

std::optional<Item> first(ConstPidl list)
{
    if (!list || sizeAt(list->bytes) == 0) return std::nullopt;
    return readItem(list->bytes);
}

std::optional<Item> last(ConstPidl list)
{
    if (!list) return std::nullopt;
    const auto* p = list->bytes;
    const std::uint8_t* lastItem = nullptr;
    while (std::size_t size = sizeAt(p)) {
        lastItem = p;
        p += size;
    }
    if (!lastItem) return std::nullopt;
    return readItem(lastItem);
}

Pidl make(const std::vector<Item>& items)
{
    std::size_t total = 2;
    for (const auto& item : items) total += kNameOffset + item.name.size() + 1;
    auto* block = static_cast<std::uint8_t*>(shellAllocator().Alloc(total));
    if (!block) return nullptr;
    auto* p = block;
    for (const auto& item : items) {
        const std::size_t size = kNameOffset + item.name.size() + 1;
        p[0] = static_cast<std::uint8_t>(size & 0xFF);
        p[1] = static_cast<std::uint8_t>(size >> 8);
        p[2] = static_cast<std::uint8_t>(item.kind);
        // An empty name may have no storage at all (a default string_view's data() is null).
        std::copy(item.name.begin(), item.name.end(), p + kNameOffset);
        p[size - 1] = 0;
        p += size;
    }
    p[0] = p[1] = 0;
    return reinterpret_cast<Pidl>(block);
}

Pidl makeOne(Kind kind, std::string_view name) { return make({Item{kind, name}}); }

Pidl copy(ConstPidl list) { return list ? fromBytes(bytes(list)) : nullptr; }

Pidl join(ConstPidl first, ConstPidl second)
{
    std::string joined = first ? bytes(first) : std::string("\0\0", 2);
    joined.resize(joined.size() - 2);
    joined += second ? bytes(second) : std::string("\0\0", 2);
    return fromBytes(joined);
}

std::string bytes(ConstPidl list)
{
    if (!list) return {};
    return std::string(reinterpret_cast<const char*>(list->bytes), listSize(list));
}

Pidl fromBytes(std::string_view data)
{
    if (data.size() < 2) return nullptr;
    auto* block = shellAllocator().Alloc(data.size());
    if (!block) return nullptr;
    std::memcpy(block, data.data(), data.size());
    return static_cast<Pidl>(block);
}

OwnedPidl& OwnedPidl::operator=(OwnedPidl&& other) noexcept
{
    if (this != &other) {
        shellAllocator().Free(list_);
        list_ = other.release();
    }
    return *this;
}

OwnedPidl::~OwnedPidl() { shellAllocator().Free(list_); }

Pidl OwnedPidl::release() { return std::exchange(list_, nullptr); }

int compareNames(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        const int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d) return d < 0 ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Names that differ only in letter case are different files here.
    const int d = a.compare(b);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

}  // namespace quarda::platform::items
