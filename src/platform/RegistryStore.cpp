#include "platform/RegistryStore.h"

#include <charconv>
#include <limits>

namespace quarda::platform {

std::optional<std::int32_t> parseStoredNumber(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    bool negative = false;
    if (base == 10 && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (base == 16) {
        // Hexadecimal text names the 32 bits themselves: 0xFFFFFFFF is -1.
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (value > limit) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

RegistryStore::RegistryStore(std::string keyPath, RootKey root) : root_(root), keyPath_(std::move(keyPath))
{
    // Opening creates the key, for reads as well; a store that can't be written then reads empty.
    registry_.tryCreateKey(root_, keyPath_);
}

std::string RegistryStore::sectionPath(std::string_view section) const
{
    if (section.empty()) return keyPath_;
    if (keyPath_.empty()) return std::string(section);
    return keyPath_ + "\\" + std::string(section);
}

std::optional<std::string> RegistryStore::readText(std::string_view section, std::string_view name)
{
    auto value = registry_.readValue(root_, sectionPath(section), name);
    if (!value) return std::nullopt;
    // The store is named too: the value was put there by something other than this program,
    // and the person needs to know which file to look at.
    if (value->type != ValueType::String)
        throw RegistryError("Invalid data type for '" + std::string(name) + "' in the settings store " +
                            registry_.storePath().string());
    return std::move(value->data);
}

std::string RegistryStore::readString(std::string_view section, std::string_view name, std::string_view defaultValue)
{
    return readText(section, name).value_or(std::string(defaultValue));
}

std::int32_t RegistryStore::readInteger(std::string_view section, std::string_view name, std::int32_t defaultValue)
{
    const auto text = readText(section, name);
    if (!text) return defaultValue;
    return parseStoredNumber(*text).value_or(defaultValue);
}

bool RegistryStore::readBool(std::string_view section, std::string_view name, bool defaultValue)
{
    return readInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void RegistryStore::writeString(std::string_view section, std::string_view name, std::string_view value)
{
    const std::string path = sectionPath(section);
    registry_.createKey(root_, path);
    registry_.writeValue(root_, path, name, RegistryValue{ValueType::String, std::string(value)});
}

void RegistryStore::writeInteger(std::string_view section, std::string_view name, std::int32_t value)
{
    writeString(section, name, std::to_string(value));
}

void RegistryStore::writeBool(std::string_view section, std::string_view name, bool value)
{
    writeString(section, name, value ? "1" : "0");
}

}  // namespace quarda::platform
