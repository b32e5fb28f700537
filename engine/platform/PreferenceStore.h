#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One stored preference as text, for dumps: type is "int", "float" or "string"; a float's
// value is written in its shortest form that reads back to the same float.
struct PreferenceEntry {
    std::string key;
    std::string type;
    std::string value;

    bool operator==(const PreferenceEntry&) const = default;
};

// The player's key-value store of 32-bit integers, floats and strings, an SQLite database
// "prefs.sqlite3" in the data directory. Every Set is written at once: one upsert in its own
// transaction, WAL with synchronous=NORMAL, so a killed game loses nothing a Set had
// returned from (a power cut may lose the last few, never the file). Every Get names the
// default returned when the key is absent or was stored as another type.
//
// Opening never fails: a damaged file is moved aside and a fresh store started; a directory
// or file that cannot be written is reported and the store runs in memory for the session,
// so the game plays on. Every failure is logged, none is silent. Main thread only.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    static std::unique_ptr<PreferenceStore> Open(const std::string& dataDir);
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    // Every entry, sorted by key (byte order of the UTF-8 text).
    std::vector<PreferenceEntry> Entries() const;

    // False when the store lives in memory (asked for, or the file could not be used).
    bool IsPersistent() const { return !path_.empty(); }
    // The database file; empty for an in-memory store.
    const std::string& Path() const { return path_; }

private:
    struct Status;

    PreferenceStore() = default;
    Status Connect(const std::string& target, bool file);
    void Disconnect();
    void DisconnectLeavingFiles();
    sqlite3_stmt* Find(std::string_view key, std::string_view type) const;
    void Write(std::string_view key, std::string_view type, sqlite3_stmt* bound);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    std::string path_;
};

}  // namespace engine
