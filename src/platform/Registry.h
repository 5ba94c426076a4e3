#pragma once
// The registry: a per-user SQLite store with the roots HKEY_CURRENT_USER and HKEY_CLASSES_ROOT,
// hierarchical keys whose names compare without regard to case, and typed values. Each object is
// one connection; every read asks the store at that moment and every write is its own committed
// transaction, so two running copies see each other's writes. A store file that is damaged, empty,
// unreadable or not ours raises StoreUnusableError; it is never replaced. A new store is made
// whole before it takes its name, so copies starting together on a fresh profile never meet a
// half-made one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace quarda::platform {

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store file is damaged, unreadable or not ours: reported, never replaced.
class StoreUnusableError : public RegistryError {
public:
    using RegistryError::RegistryError;
};

enum class RootKey { CurrentUser, ClassesRoot };

// The value kinds of the platform registry, with its numbering.
enum class ValueType : std::int32_t { String = 1, Binary = 3, Number = 4 };

struct RegistryValue {
    ValueType type = ValueType::String;
    std::string data;  // the text of a string, the bytes of a binary, decimal text of a number
};

class Registry {
public:
    // <config home>/pelora-quarda/registry.sqlite3, the config home as platform/XdgDirs.h finds it.
    static std::filesystem::path defaultStorePath();

    explicit Registry(std::filesystem::path storePath = defaultStorePath());
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    const std::filesystem::path& storePath() const { return path_; }

    // Key paths are '\'-separated below the root; an empty path is the root itself.
    // Creates the key and its missing parents; raises "Failed to create key %s" when it can't.
    void createKey(RootKey root, std::string_view keyPath);
    // Like createKey, but answers false instead of raising; for opening a key to read.
    bool tryCreateKey(RootKey root, std::string_view keyPath);
    bool keyExists(RootKey root, std::string_view keyPath);

    // The value, or nothing when the key or value is missing (or there is no store yet).
    std::optional<RegistryValue> readValue(RootKey root, std::string_view keyPath, std::string_view name);
    // Writes into an existing key; raises "Failed to set data for '%s'" when refused.
    void writeValue(RootKey root, std::string_view keyPath, std::string_view name, const RegistryValue& value);

    std::vector<std::string> subKeyNames(RootKey root, std::string_view keyPath);
    std::vector<std::string> valueNames(RootKey root, std::string_view keyPath);

private:
    struct Statement;
    // Opens the connection when needed. With create, makes the folder and the store; without,
    // answers false when there is no store file.
    bool open(bool create);
    // Makes the store when there is none; true when there is one now, this copy's or another's.
    bool createStore();
    // Where a process makes a new store before it takes the store's name.
    std::filesystem::path newStorePath(long pid) const;
    // Removes new stores of processes that no longer run.
    void removeDeadNewStores(const std::filesystem::path& folder) const;
    std::optional<std::int64_t> findKey(RootKey root, std::string_view keyPath);
    std::int64_t ensureKey(RootKey root, std::string_view keyPath);
    std::vector<std::string> childNames(RootKey root, std::string_view keyPath, const char* sql);
    [[noreturn]] void raiseStoreError(const std::string& what) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

}  // namespace quarda::platform
