#pragma once
// The access pattern every setting uses: a store opened on a key path under HKEY_CURRENT_USER
// (opening creates the key, for reads too), values addressed by section and name, everything
// written as a string. Numbers read as hexadecimal after "0x", else as decimal; text that is no
// number, and a missing value, give the caller's default. Booleans are numbers: "1" and "0".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace quarda::platform {

// The number a stored text stands for under the reading rule, or nothing when it is none.
std::optional<std::int32_t> parseStoredNumber(std::string_view text);

class RegistryStore {
public:
    explicit RegistryStore(std::string keyPath, RootKey root = RootKey::CurrentUser);

    // A value stored with another type than string raises "Invalid data type for '%s'", followed
    // by " in the settings store " and the store's path.
    std::string readString(std::string_view section, std::string_view name, std::string_view defaultValue);
    std::int32_t readInteger(std::string_view section, std::string_view name, std::int32_t defaultValue);
    bool readBool(std::string_view section, std::string_view name, bool defaultValue);

    // Creates the section when missing ("Failed to create key %s"); a refused write raises
    // "Failed to set data for '%s'".
    void writeString(std::string_view section, std::string_view name, std::string_view value);
    void writeInteger(std::string_view section, std::string_view name, std::int32_t value);
    void writeBool(std::string_view section, std::string_view name, bool value);

private:
    std::string sectionPath(std::string_view section) const;
    // The text of a string value; nothing when it is missing.
    std::optional<std::string> readText(std::string_view section, std::string_view name);

    Registry registry_;
    RootKey root_;
    std::string keyPath_;
};

}  // namespace quarda::platform
