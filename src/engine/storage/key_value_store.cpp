/*
 * Keeps settings in two maps, m_Values for reads and m_Pending for changes since the last
 * successful Save(), and moves them to and from one SQLite table. Open() vets the file, loads its
 * well-formed rows and, when a regular file is judged corrupt, renames it and tries once more with
 * a fresh one. Setters and deletions touch memory alone; Save() hands the pending changes to
 * Write(), which applies them in one transaction, and forgets them only after that succeeded. A
 * failed opening ends in a store without a database handle, whose Save() fails while changes are
 * pending.
 */
#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// Stored in the `type` column.
constexpr int kTypeInt = 0;
// These numbers are part of the file format: changing one would make rows already saved fail the
// check in ReadValue() or load as another type.
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// How long SQLite keeps retrying on a locked file before the call fails with SQLITE_BUSY. The
// calling thread is blocked meanwhile.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// sqlite3_close() refuses while statements are still open, so a Statement must be gone before its
// Db. The helpers below ensure this by keeping their statements as locals.
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

enum class OpenOutcome {
    Ok,
    Corrupt,   // the file is not a usable settings database: move it aside
    Unusable,  // the file may be fine but cannot be used now (locked, disk full, ...)
};

// The defaults mean success, so `return {};` in the helpers below reports Ok with no message.
struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string message;
};

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

// Extended result codes carry the primary code in their low byte, so the mask lets one case cover
// a whole family: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT.
OpenOutcome Classify(int code) {
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return OpenOutcome::Corrupt;
        default:
            // Busy or locked means another process holds the file: moving it aside would
            // hide settings that are still being written.
            return OpenOutcome::Unusable;
    }
}

// Call it right after the failing SQLite call, since a later call on the same connection replaces
// the message. The text is copied into the result and so outlives the connection. A failed open
// may yield no handle at all, in which case the generic text for the code is used.
OpenResult Failure(sqlite3* db, int code) {
    return {Classify(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// On failure the Statement is null and `*code` holds the reason, so callers test the code before
// they step.
Statement Prepare(sqlite3* db, const char* sql, int* code) {
    sqlite3_stmt* raw = nullptr;
    *code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Makes a created or renamed file's directory entry durable too.
void SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: a failure is not reported, and the caller's own result
    // stands.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// quick_check returns a single row "ok" for a sound file and otherwise one row per problem; these
// are joined with "; " for the log. A report of no rows at all is not "ok" either and counts as
// corrupt.
OpenResult CheckIntegrity(sqlite3* db) {
    int code = 0;
    Statement check = Prepare(db, "PRAGMA quick_check", &code);
    if (code != SQLITE_OK) return Failure(db, code);
    std::string report;
    while ((code = sqlite3_step(check.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check.get(), 0);
        if (!report.empty()) report += "; ";
        report += text ? reinterpret_cast<const char*>(text) : "";
    }
    if (code != SQLITE_DONE) return Failure(db, code);
    if (report != "ok") return {OpenOutcome::Corrupt, "integrity check failed: " + report};
    return {};
}

OpenResult SetDurableJournal(sqlite3* db) {
    // A rollback journal with full syncs: a commit is on disk when COMMIT returns, and a
    // commit cut short is rolled back at the next open.
    int code = 0;
    Statement mode = Prepare(db, "PRAGMA journal_mode=DELETE", &code);
    if (code != SQLITE_OK) return Failure(db, code);
    code = sqlite3_step(mode.get());
    if (code != SQLITE_ROW) return Failure(db, code);
    const unsigned char* text = sqlite3_column_text(mode.get(), 0);
    if (!text || std::string_view(reinterpret_cast<const char*>(text)) != "delete") {
        return {OpenOutcome::Unusable, "could not set the rollback journal"};
    }
    mode.reset();
    code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    return {};
}

// A fresh file gets its table with the first Save(), in the same transaction as the first
// values, so opening a store never waits for the disk.
OpenResult EnsureSchema(sqlite3* db, bool* tableMissing) {
    int code = 0;
    // Flattens the table's columns into one string of name, declared type and key position, so a
    // single comparison checks names, types, order and count. The `value` column has no declared
    // type, which leaves its middle part empty: "value,,0;". A missing table gives no rows and an
    // empty string, which leads on to the check for a fresh file.
    Statement columns =
        Prepare(db, "SELECT name, type, pk FROM pragma_table_info('settings')", &code);
    if (code != SQLITE_OK) return Failure(db, code);
    std::string found;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i) {
            const unsigned char* text = sqlite3_column_text(columns.get(), i);
            found += text ? reinterpret_cast<const char*>(text) : "";
            found += i < 2 ? "," : ";";
        }
    }
    if (code != SQLITE_DONE) return Failure(db, code);
    if (found == "key,TEXT,1;type,INTEGER,0;value,,0;") return {};
    if (!found.empty()) return {OpenOutcome::Corrupt, "unexpected settings table: " + found};

    // Without a settings table, a database with no objects at all is a fresh file, while one that
    // has other tables belongs to something else and must not get ours added.
    Statement objects = Prepare(db, "SELECT count(*) FROM sqlite_master", &code);
    if (code != SQLITE_OK) return Failure(db, code);
    code = sqlite3_step(objects.get());
    if (code != SQLITE_ROW) return Failure(db, code);
    if (sqlite3_column_int64(objects.get(), 0) != 0) {
        return {OpenOutcome::Corrupt, "a database of something else (no settings table)"};
    }
    *tableMissing = true;
    return {};
}

// One stored row as a value, or nullopt when the row does not hold what its type says.
std::optional<Value> ReadValue(sqlite3_stmt* row) {
    // The stored type is read before the value is, because SQLite's column accessors may convert a
    // value in place and make its type meaningless afterwards.
    int columnType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kTypeInt: {
            if (columnType != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits. A number such as 3000000000 is rejected here and not
            // wrapped to a negative setting.
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return Value(static_cast<std::int32_t>(value));
        }
        case kTypeFloat: {
            // SQLite stores a NaN as NULL.
            if (columnType == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
            // Whole numbers stored as integers are accepted for a float as well.
            if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return std::nullopt;
            double value = sqlite3_column_double(row, 2);
            // A finite double beyond the float range, such as 1e39, has no float to become and the
            // row is rejected. Infinities pass, since a float can hold them.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
            return Value(static_cast<float>(value));
        }
        case kTypeString: {
            if (columnType != SQLITE_TEXT) return std::nullopt;
            // The text is fetched before its length, so that the byte count describes the same
            // UTF-8 form. Using the length keeps any NUL inside the text.
            const unsigned char* text = sqlite3_column_text(row, 2);
            int length = sqlite3_column_bytes(row, 2);
            return Value(
                std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
        }
        default:
            return std::nullopt;
    }
}

// One bad row costs only itself: it is counted, left in the file and read as absent, so getters
// give their default for its key. An SQLite error while stepping fails the whole load instead.
OpenResult LoadValues(sqlite3* db, const std::filesystem::path& file, ValueMap* values) {
    int code = 0;
    Statement rows = Prepare(db, "SELECT key, type, value FROM settings", &code);
    if (code != SQLITE_OK) return Failure(db, code);
    int skipped = 0;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::optional<Value> value = ReadValue(rows.get());
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT || !value) {
            ++skipped;
            continue;
        }
        const unsigned char* key = sqlite3_column_text(rows.get(), 0);
        int length = sqlite3_column_bytes(rows.get(), 0);
        values->insert_or_assign(
            std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(length)),
            std::move(*value));
    }
    if (code != SQLITE_DONE) return Failure(db, code);
    if (skipped > 0) {
        Log::Warning("KeyValueStore: skipped " + std::to_string(skipped) + " malformed rows in " +
                     PathText(file));
    }
    return {};
}

// SQLite deletes a journal it cannot make sense of as soon as it opens the file, so a file
// that is plainly no database is recognised here first and moved aside with its journal.
bool HasForeignHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // missing or unreadable: SQLite's open reports it
    char header[16] = {};
    in.read(header, sizeof header);
    std::streamsize count = in.gcount();
    if (count == 0) return false;  // an empty file is a valid empty database
    static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating NUL
    // Fewer than 16 bytes cannot hold the magic, so a file of 1 to 15 bytes counts as foreign, as
    // does a longer one that starts differently.
    return count != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0;
}

// Runs each step only if the one before it gave Ok. `*db` and `*values` are assigned at the very
// end, so after a failure the caller still has what it passed in and can call again with the same
// variables.
OpenResult OpenDatabase(const std::filesystem::path& file, Db* db, ValueMap* values,
                        bool* tableMissing) {
    *tableMissing = false;
    if (HasForeignHeader(file)) return {OpenOutcome::Corrupt, "not a database file"};
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db handle(raw);  // closed on every path, as SQLite asks even after a failed open
    if (code != SQLITE_OK) return Failure(handle.get(), code);
    sqlite3_extended_result_codes(handle.get(), 1);
    sqlite3_busy_timeout(handle.get(), kBusyTimeoutMs);

    // SQLite opens a file lazily, so this check is usually the first real read, and the place
    // where a lock or damage shows up. It comes before the steps that rely on the content.
    OpenResult result = CheckIntegrity(handle.get());
    if (result.outcome == OpenOutcome::Ok) result = SetDurableJournal(handle.get());
    if (result.outcome == OpenOutcome::Ok) result = EnsureSchema(handle.get(), tableMissing);
    ValueMap loaded;
    if (result.outcome == OpenOutcome::Ok && !*tableMissing) {
        result = LoadValues(handle.get(), file, &loaded);
    }
    if (result.outcome != OpenOutcome::Ok) return result;
    *db = std::move(handle);
    *values = std::move(loaded);
    return {};
}

// Appends to the file name itself, where `/` would add a path component: "a/s.db" with "-wal"
// becomes "a/s.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Looks at the links themselves, so a dangling link counts as a taken name. The companions count
// too, or a rename could replace a journal kept from an earlier move.
bool AnyExists(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (std::filesystem::exists(
                std::filesystem::symlink_status(WithSuffix(file, suffix), error))) {
            return true;
        }
    }
    return false;
}

// `<file>.corrupt-YYYYmmdd-HHMMSS`, with a counter when that name is taken.
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
    std::filesystem::path candidate = base;
    // The stamp has a resolution of one second, so a second move within it finds the name taken
    // and gets "-2", then "-3" and so on.
    for (int n = 2; AnyExists(candidate); ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

// Renames the file and its journal companions; the companions go first, because a journal
// left at the old path would be played back into the fresh database.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::string* error) {
    // Looking up a missing companion may leave an error in `code`. It is therefore tested only
    // straight after a rename, which sets it anew.
    std::error_code code;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, code))) continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), code);
        if (code) {
            *error = "could not rename " + PathText(companion) + ": " + code.message();
            return false;
        }
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(file, code))) {
        std::filesystem::rename(file, aside, code);
        if (code) {
            *error = "could not rename " + PathText(file) + ": " + code.message();
            return false;
        }
    }
    // All the renames happen within one folder, so one sync covers them.
    SyncDirectory(file.parent_path());
    return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::CreateInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    // Set before anything can fail, so File() and the error from Save() can name the file even
    // when the store falls back to memory.
    store->m_File = file;
    // Moves the store out of Open(), so the result must be returned at once. m_SaveRefused is what
    // tells this store from one made by CreateInMemory(): both lack a handle, but this one must
    // not pretend to save.
    auto fallBackToMemory = [&](const std::string& why) {
        Log::Error("KeyValueStore: cannot use " + PathText(file) + " (" + why +
                   "); settings are kept in memory only and will not be saved");
        store->m_SaveRefused = true;
        return std::move(store);
    };

    std::error_code folderError;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        return fallBackToMemory("could not create its folder: " + folderError.message());
    }

    // Anything but a regular file (or a link to one) is refused before it is opened: opening
    // a FIFO would wait for a writer forever, and a device is nobody's settings.
    std::error_code typeError;
    // status() follows links, so a link to a regular file may be opened. The later check uses
    // symlink_status(), which does not follow them, so a corrupt file behind a link stays put and
    // the store falls back to memory.
    const auto type = std::filesystem::status(file, typeError).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        return fallBackToMemory(typeError ? typeError.message() : "it is not a regular file");
    }

    Db db;
    ValueMap values;
    bool tableMissing = false;
    OpenResult result = OpenDatabase(file, &db, &values, &tableMissing);
    // Only a regular file is moved; a folder or link given by mistake is left alone.
    std::error_code statusError;
    bool regularFile =
        std::filesystem::is_regular_file(std::filesystem::symlink_status(file, statusError));
    if (result.outcome == OpenOutcome::Corrupt && regularFile) {
        std::filesystem::path aside = AsidePath(file);
        std::string moveError;
        if (!MoveAside(file, aside, &moveError)) {
            return fallBackToMemory(result.message + ", and " + moveError);
        }
        Log::Error("KeyValueStore: " + PathText(file) + " is not a usable settings file (" +
                   result.message + "); moved it to " + PathText(aside) +
                   " and started a fresh store");
        // Tried once only: if the fresh file fails as well, the check below falls back to memory.
        result = OpenDatabase(file, &db, &values, &tableMissing);
    }
    if (result.outcome != OpenOutcome::Ok) return fallBackToMemory(result.message);
    // From here the store owns the connection, and its destructor closes it.
    store->m_Db = db.release();
    store->m_TableMissing = tableMissing;
    store->m_Values = std::move(values);
    return store;
}

// Closes without saving: changes made since the last successful Save() are lost.
KeyValueStore::~KeyValueStore() {
    if (m_Db) sqlite3_close(m_Db);
}

// The first insert copies the value and the second moves it, so their order matters. A deletion
// pending for the same key is overwritten, and only the last change to a key reaches the file.
void KeyValueStore::Set(std::string_view key, Value value) {
    m_Pending.insert_or_assign(std::string(key), value);
    m_Values.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, Value(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

// The type must match exactly, with no conversion: after SetInt("volume", 3), GetFloat("volume",
// 1.0f) returns 1.0f. The other getters work alike.
std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Values.contains(key);
}

// The deletion is recorded even when the key is not in m_Values, so it also removes a row that
// LoadValues() skipped as malformed.
void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
    m_Pending.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier pending changes are dropped because the clear would undo them anyway. Changes made
// afterwards collect in m_Pending and are applied after the clear, so DeleteAll() followed by
// SetInt("a", 1) leaves just "a" in the file.
void KeyValueStore::DeleteAll() {
    m_Values.clear();
    m_Pending.clear();
    m_PendingClear = true;
}

bool KeyValueStore::Save() {
    if (!HasPendingChanges()) return true;
    // Tested before the missing handle below, because a store that fell back to memory has no
    // handle either and would otherwise report success.
    if (m_SaveRefused) {
        Log::Error("KeyValueStore: settings not saved: " + PathText(m_File) +
                   " could not be opened, the store is in memory only");
        return false;
    }
    if (!m_Db) {
        m_Pending.clear();
        m_PendingClear = false;
        return true;
    }
    if (!Write()) {
        Log::Error("KeyValueStore: could not save " + PathText(m_File) + ": " +
                   sqlite3_errmsg(m_Db));
        // The failed transaction must not stay open, or the next Save() would nest in it.
        if (!sqlite3_get_autocommit(m_Db)) {
            sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return false;
    }
    m_Pending.clear();
    m_PendingClear = false;
    return true;
}

// Stops at the first failing step with the transaction possibly still open; Save() logs the error
// and rolls back. The statements are locals, so they are finalised before that rollback.
bool KeyValueStore::Write() {
    // IMMEDIATE takes the write lock at the start, so a file locked by another process fails here,
    // before anything has been changed.
    if (sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    if (m_TableMissing && sqlite3_exec(m_Db,
                                       "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY "
                                       "KEY NOT NULL, type INTEGER NOT NULL, value)",
                                       nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    if (m_PendingClear &&
        sqlite3_exec(m_Db, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    int code = 0;
    // Prepared after the table is created, since SQLite resolves table names while preparing and
    // would fail on a fresh file.
    Statement upsert = Prepare(
        m_Db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", &code);
    if (code != SQLITE_OK) return false;
    Statement remove = Prepare(m_Db, "DELETE FROM settings WHERE key = ?1", &code);
    if (code != SQLITE_OK) return false;

    for (const auto& [key, value] : m_Pending) {
        sqlite3_stmt* statement = value ? upsert.get() : remove.get();
        // Both statements are reused from key to key; a statement must be reset before it can be
        // bound again, and clearing drops the previous key's values.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        code = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
        // A deletion needs the key alone, so type and value are bound only when there is a value.
        if (code == SQLITE_OK && value) {
            if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                code = sqlite3_bind_int(statement, 2, kTypeInt);
                if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*value)) {
                code = sqlite3_bind_int(statement, 2, kTypeFloat);
                if (code == SQLITE_OK) code = sqlite3_bind_double(statement, 3, *f);
            } else {
                const std::string& text = std::get<std::string>(*value);
                code = sqlite3_bind_int(statement, 2, kTypeString);
                if (code == SQLITE_OK) {
                    code = sqlite3_bind_text64(statement, 3, text.data(), text.size(),
                                               SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
        }
        if (code != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) return false;
    }
    if (sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // Cleared only after COMMIT, because a rollback takes the new table away again and the next
    // Save() then has to create it.
    if (m_TableMissing) {
        m_TableMissing = false;
        SyncDirectory(m_File.parent_path());  // the new file's name is on disk too
    }
    return true;
}

}  // namespace engine
