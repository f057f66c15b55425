#pragma once
// The stored-settings store: ints, floats and texts under text keys, kept in one SQLite
// table. The whole table is read into memory at open; writes are buffered and reach the
// file only at Save(), in one durable transaction, so a crash at any moment leaves the file
// exactly as of the last completed Save(). Not thread-safe: use it from the main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    /// Opens (or creates, with its parent folders) the store at `file`. Never null: a file
    /// that is not a readable settings database is renamed to `<file>.corrupt-<date-time>`
    /// and a fresh store starts in its place; when no file can be used at all the store
    /// lives in memory only (IsPersistent() is false and Save() fails). Both are logged.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    /// A store that is never written anywhere; Save() just accepts the pending writes.
    static std::unique_ptr<KeyValueStore> CreateInMemory();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    /// Stores `value` under `key`, replacing a value of any type; written at Save().
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// The value under `key`, or `defaultValue` when there is none or it has another type.
    /// Pending writes are seen at once.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Whether a value of any type is stored under `key` (pending writes included).
    bool HasKey(std::string_view key) const;
    /// Removes `key`; removed from the file at Save().
    void DeleteKey(std::string_view key);
    /// Removes every key; the file is emptied at Save().
    void DeleteAll();

    /// Writes the pending changes in one transaction and waits until they are on disk.
    /// On failure logs an error, keeps the changes for the next Save() and returns false.
    bool Save();

    /// Whether there are writes that Save() has not stored yet.
    bool HasPendingChanges() const { return m_PendingClear || !m_Pending.empty(); }
    /// False when the store lives in memory only.
    bool IsPersistent() const { return m_Db != nullptr; }
    /// The file given to Open() (empty for CreateInMemory()).
    const std::filesystem::path& File() const { return m_File; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    KeyValueStore() = default;
    void Set(std::string_view key, Value value);
    bool Write();

    std::filesystem::path m_File;
    sqlite3* m_Db = nullptr;
    bool m_SaveRefused = false;   // a file store that fell back to memory: Save() must fail
    bool m_TableMissing = false;  // a fresh file: the first Save() makes the table
    ValueMap m_Values;            // what reads see: the file plus pending writes
    // Keys changed since the last Save(); nullopt marks a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> m_Pending;
    bool m_PendingClear = false;  // DeleteAll() since the last Save(), applied first
};

}  // namespace engine
