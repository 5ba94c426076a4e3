#include "platform/Registry.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include <QString>

#include "platform/Renaming.h"
#include "platform/XdgDirs.h"

namespace quarda::platform {

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 10000;

std::int64_t rootId(RootKey root) { return root == RootKey::CurrentUser ? 1 : 2; }

// Key and value names compare without regard to case, as the platform's registry does.
std::string folded(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
}

std::vector<std::string_view> components(std::string_view keyPath)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        const auto end = keyPath.find('\\', start);
        const auto part = keyPath.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

bool isDamage(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

class Failure {
public:
    explicit Failure(int sqliteCode) : code(sqliteCode) {}
    int code;
};

}  // namespace

// One prepared statement; finalised on destruction.
struct Registry::Statement {
    Statement(sqlite3* database, const char* sql) : db(database)
    {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) throw Failure(rc);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, std::int64_t v)
    {
        sqlite3_bind_int64(stmt, i, v);
        return *this;
    }
    Statement& bind(int i, std::string_view v)
    {
        sqlite3_bind_text(stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBlob(int i, std::string_view v)
    {
        sqlite3_bind_blob(stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there.
    bool step()
    {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw Failure(sqlite3_extended_errcode(db));
    }
    std::int64_t integer(int col) { return sqlite3_column_int64(stmt, col); }
    std::string text(int col)
    {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
    }

    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

namespace {

void exec(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw Failure(sqlite3_extended_errcode(db));
}

// A write transaction that rolls back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
    ~WriteTransaction()
    {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        exec(db_, "COMMIT");
        db_ = nullptr;
    }

private:
    sqlite3* db_;
};

// A complete empty store of this version at path, on disk when it returns true.
bool makeEmptyStore(const std::filesystem::path& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool made = rc == SQLITE_OK;
    if (made) {
        try {
            exec(db, "PRAGMA synchronous=FULL");
            WriteTransaction t(db);
            exec(db, "CREATE TABLE keys("
                     " id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL,"
                     " folded TEXT NOT NULL, UNIQUE(parent, folded));"
                     "CREATE TABLE vals("
                     " key INTEGER NOT NULL REFERENCES keys(id), name TEXT NOT NULL,"
                     " folded TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
                     " PRIMARY KEY(key, folded)) WITHOUT ROWID;"
                     "INSERT INTO keys(id, parent, name, folded) VALUES"
                     " (1, 0, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
                     " (2, 0, 'HKEY_CLASSES_ROOT', 'hkey_classes_root');"
                     "PRAGMA user_version=1;");
            t.commit();
        } catch (const Failure&) {
            made = false;
        }
    }
    return sqlite3_close(db) == SQLITE_OK && made;
}

void flushFolder(const std::filesystem::path& folder) { flushFolderOf((folder / ".").string()); }

bool makeFolders(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    ::chmod(folder.c_str(), 0700);
    return true;
}

}  // namespace

std::filesystem::path Registry::defaultStorePath() { return xdg::configHome() / "pelora-quarda" / "registry.sqlite3"; }

Registry::Registry(std::filesystem::path storePath) : path_(std::move(storePath)) {}

Registry::~Registry()
{
    if (db_) sqlite3_close_v2(db_);
}

void Registry::raiseStoreError(const std::string& what) const
{
    throw StoreUnusableError("The settings store " + path_.string() + " " + what + "; it has been left as it is");
}

bool Registry::open(bool create)
{
    if (db_) return true;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        if (!create || !createStore()) return false;
    }
    if (::access(path_.c_str(), R_OK) != 0) raiseStoreError("cannot be read");
    // A store is only ever given its name whole (createStore), so an empty file is one that
    // lost its contents, not one being made.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && st.st_size == 0) raiseStoreError("is damaged (the file is empty)");

    const int flags = ::access(path_.c_str(), W_OK) == 0 ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX
                                                         : SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        raiseStoreError("cannot be opened");
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    int version = 0;
    try {
        exec(db_, "PRAGMA synchronous=FULL");
        Statement s(db_, "PRAGMA user_version");
        if (s.step()) version = static_cast<int>(s.integer(0));
    } catch (const Failure& f) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (isDamage(f.code)) raiseStoreError(std::string("is damaged (") + sqlite3_errstr(f.code) + ")");
        raiseStoreError(std::string("cannot be used (") + sqlite3_errstr(f.code) + ")");
    }
    if (version != kSchemaVersion) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (version > kSchemaVersion) raiseStoreError("was written by a newer version of Pelora.Quarda");
        raiseStoreError("is not a Pelora.Quarda settings store");
    }
    return true;
}

bool Registry::createStore()
{
    const std::filesystem::path folder = path_.parent_path();
    if (!makeFolders(folder)) return false;
    removeDeadNewStores(folder);
    // Made whole under a name of this process, then given the store's name in one step that
    // fails when the name is taken: a copy starting at the same moment finds either no store or
    // a whole one, and waits for nothing; the one that comes second uses the other's.
    const std::filesystem::path made = newStorePath(::getpid());
    ::unlink(made.c_str());  // a dead process of the same number left it
    if (!makeEmptyStore(made)) {
        ::unlink(made.c_str());
        return false;
    }
    bool named = ::link(made.c_str(), path_.c_str()) == 0;
    if (!named && errno != EEXIST) {
        // No hard links here: a rename that refuses to replace does the same.
        named = ::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0;
    }
    ::unlink(made.c_str());
    flushFolder(folder);
    std::error_code ec;
    return named || std::filesystem::exists(path_, ec);
}

std::filesystem::path Registry::newStorePath(long pid) const
{
    return path_.parent_path() / ("." + path_.filename().string() + ".new-" + std::to_string(pid));
}

void Registry::removeDeadNewStores(const std::filesystem::path& folder) const
{
    const std::string prefix = "." + path_.filename().string() + ".new-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        long pid = 0;
        const auto [end, parsed] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        const std::string_view tail(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
        if (parsed != std::errc() || pid <= 0 || !(tail.empty() || tail == "-journal")) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(entry.path().c_str());
    }
}

std::optional<std::int64_t> Registry::findKey(RootKey root, std::string_view keyPath)
{
    std::int64_t id = rootId(root);
    Statement s(db_, "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    for (auto part : components(keyPath)) {
        sqlite3_reset(s.stmt);
        s.bind(1, id).bind(2, folded(part));
        if (!s.step()) return std::nullopt;
        id = s.integer(0);
    }
    return id;
}

std::int64_t Registry::ensureKey(RootKey root, std::string_view keyPath)
{
    WriteTransaction t(db_);
    std::int64_t id = rootId(root);
    Statement find(db_, "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    Statement insert(db_, "INSERT INTO keys(parent, name, folded) VALUES (?1, ?2, ?3)");
    for (auto part : components(keyPath)) {
        const std::string f = folded(part);
        sqlite3_reset(find.stmt);
        find.bind(1, id).bind(2, f);
        if (find.step()) {
            id = find.integer(0);
            continue;
        }
        sqlite3_reset(insert.stmt);
        insert.bind(1, id).bind(2, part).bind(3, f);
        insert.step();
        id = sqlite3_last_insert_rowid(db_);
    }
    t.commit();
    return id;
}

void Registry::createKey(RootKey root, std::string_view keyPath)
{
    const std::string failed = "Failed to create key " + std::string(keyPath);
    if (!open(true)) throw RegistryError(failed);
    try {
        ensureKey(root, keyPath);
    } catch (const Failure& f) {
        if (isDamage(f.code)) raiseStoreError(std::string("is damaged (") + sqlite3_errstr(f.code) + ")");
        throw RegistryError(failed);
    }
}

bool Registry::tryCreateKey(RootKey root, std::string_view keyPath)
{
    try {
        createKey(root, keyPath);
        return true;
    } catch (const StoreUnusableError&) {
        throw;  // a store that can't be used is reported; only a refused creation is quiet
    } catch (const RegistryError&) {
        return false;
    }
}

bool Registry::keyExists(RootKey root, std::string_view keyPath)
{
    if (!open(false)) return false;
    try {
        return findKey(root, keyPath).has_value();
    } catch (const Failure& f) {
        raiseStoreError(std::string("cannot be read (") + sqlite3_errstr(f.code) + ")");
    }
}

std::optional<RegistryValue> Registry::readValue(RootKey root, std::string_view keyPath, std::string_view name)
{
    if (!open(false)) return std::nullopt;
    try {
        const auto key = findKey(root, keyPath);
        if (!key) return std::nullopt;
        Statement s(db_, "SELECT type, data FROM vals WHERE key = ?1 AND folded = ?2");
        s.bind(1, *key).bind(2, folded(name));
        if (!s.step()) return std::nullopt;
        return RegistryValue{static_cast<ValueType>(s.integer(0)), s.text(1)};
    } catch (const Failure& f) {
        raiseStoreError(std::string("cannot be read (") + sqlite3_errstr(f.code) + ")");
    }
}

void Registry::writeValue(RootKey root, std::string_view keyPath, std::string_view name, const RegistryValue& value)
{
    const std::string failed = "Failed to set data for '" + std::string(name) + "'";
    if (!open(false)) throw RegistryError(failed);
    try {
        WriteTransaction t(db_);
        const auto key = findKey(root, keyPath);
        if (!key) throw RegistryError(failed);
        Statement s(db_, "INSERT INTO vals(key, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
                         " ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
        s.bind(1, *key).bind(2, name).bind(3, folded(name)).bind(4, static_cast<std::int64_t>(value.type));
        s.bindBlob(5, value.data);
        s.step();
        t.commit();
    } catch (const Failure& f) {
        if (isDamage(f.code)) raiseStoreError(std::string("is damaged (") + sqlite3_errstr(f.code) + ")");
        throw RegistryError(failed);
    }
}

std::vector<std::string> Registry::childNames(RootKey root, std::string_view keyPath, const char* sql)
{
    std::vector<std::string> names;
    if (!open(false)) return names;
    try {
        const auto key = findKey(root, keyPath);
        if (!key) return names;
        Statement s(db_, sql);
        s.bind(1, *key);
        while (s.step()) names.push_back(s.text(0));
    } catch (const Failure& f) {
        raiseStoreError(std::string("cannot be read (") + sqlite3_errstr(f.code) + ")");
    }
    return names;
}

std::vector<std::string> Registry::subKeyNames(RootKey root, std::string_view keyPath)
{
    return childNames(root, keyPath, "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded");
}

std::vector<std::string> Registry::valueNames(RootKey root, std::string_view keyPath)
{
    return childNames(root, keyPath, "SELECT name FROM vals WHERE key = ?1 ORDER BY folded");
}

}  // namespace quarda::platform
