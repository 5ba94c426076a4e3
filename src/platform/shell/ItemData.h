#pragma once
// What our folders put inside an item of an identifier list. Each item is
//   [size: 2 bytes little-endian, counting itself][kind: 1 byte][name: raw bytes][0]
// The name is kept as the file system gives it (no re-encoding), so names that are not valid
// UTF-8 survive; Linux names never hold a zero byte, so the trailing zero makes the name a C
// string at offset 3 of the item (the display-name result may point there). Kinds:
//   'H' the home folder      'C' the computer (volumes)   'N' the network (network volumes)
//   'T' the trash            'V' a volume, name = its mount point
//   'F' an entry of a folder, name = the entry's name
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/ShellTypes.h"

namespace quarda::platform::items {

enum class Kind : std::uint8_t {
    Home = 'H',
    Computer = 'C',
    Network = 'N',
    Trash = 'T',
    Volume = 'V',
    Entry = 'F',
};

struct Item {
    Kind kind;
    std::string_view name;
};

inline constexpr std::size_t kNameOffset = 3;

// Byte size of a list including its terminator; 0 for no list.
std::size_t listSize(ConstPidl list);
// The items of a list in order; nullopt when an item is not one of ours (or is malformed).
std::optional<std::vector<Item>> parse(ConstPidl list);
// One item read from the start of the list; nullopt when empty or not ours.
std::optional<Item> first(ConstPidl list);
// The last item of a list; nullopt when empty or not ours.
std::optional<Item> last(ConstPidl list);

// New lists from the shell allocator (nullptr when it refuses).
Pidl make(const std::vector<Item>& items);
Pidl makeOne(Kind kind, std::string_view name);
Pidl copy(ConstPidl list);
Pidl join(ConstPidl first, ConstPidl second);
// Name order without regard to ASCII letter case; names that differ only in case are told
// apart by their bytes, so the order is total.
int compareNames(std::string_view a, std::string_view b);

// A list as owned bytes, and back.
std::string bytes(ConstPidl list);
Pidl fromBytes(std::string_view bytes);

// Owns a list from the shell allocator.
class OwnedPidl {
public:
    OwnedPidl() = default;
    explicit OwnedPidl(Pidl list) : list_(list) {}
    OwnedPidl(OwnedPidl&& other) noexcept : list_(other.release()) {}
    OwnedPidl& operator=(OwnedPidl&& other) noexcept;
    OwnedPidl(const OwnedPidl&) = delete;
    OwnedPidl& operator=(const OwnedPidl&) = delete;
    ~OwnedPidl();

    Pidl get() const { return list_; }
    Pidl release();
    explicit operator bool() const { return list_ != nullptr; }

private:
    Pidl list_ = nullptr;
};

}  // namespace quarda::platform::items
