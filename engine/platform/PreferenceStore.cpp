#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/CorruptStoreFile.h"
#include "engine/platform/Prefs.h"

namespace engine {

namespace fs = std::filesystem;

struct PreferenceStore::Status {
    int code = SQLITE_OK;
    std::string message;

    bool Ok() const { return code == SQLITE_OK; }
    // Only these two say the file itself is damaged; SQLITE_BUSY (another instance holding
    // a lock) or an I/O error must never get a player's file moved aside.
    bool Corrupt() const {
        int primary = code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }
};

namespace {

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
// A second game instance writing at the same moment holds the lock for microseconds.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), "
    // No declared type: no affinity, so each value keeps the SQLite type it was bound with.
    "value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM preferences WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences ORDER BY key";

// Leaves a reused statement ready for its next use whichever way the caller returns.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column))) : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

std::string FloatText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

std::int64_t NowUnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    Status status = store->Connect(":memory:", false);
    if (!status.Ok()) {
        // Only an out-of-memory start gets here; the store then answers every read with
        // its default and reports every write.
        Log::Error("Preference store: cannot create the in-memory store: " + status.message);
        store->Disconnect();
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& dataDir) {
    const char* notSaved = "; settings will not be saved this session";
    if (dataDir.empty()) {
        Log::Error(std::string("Preference store: no data directory is known") + notSaved);
        return OpenInMemory();
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        std::string reason = ec ? ec.message() : "it is not a directory";
        Log::Error("Preference store: cannot use the data directory " + dataDir + ": " + reason +
                   notSaved);
        return OpenInMemory();
    }

    const std::string file = (fs::path(dataDir) / kFileName).string();
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    Status status = store->Connect(file, true);
    if (status.Corrupt()) {
        store->DisconnectLeavingFiles();
        std::string error;
        std::string aside = MoveCorruptStoreAside(file, NowUnixMillis(), &error);
        if (aside.empty()) {
            Log::Error("Preference store: " + file + " is damaged (" + status.message +
                       ") and could not be moved aside: " + error + notSaved);
            return OpenInMemory();
        }
        Log::Error("Preference store: " + file + " is damaged (" + status.message +
                   "); it was moved to " + aside + " and a fresh store was started");
        status = store->Connect(file, true);
    }
    if (!status.Ok()) {
        Log::Error("Preference store: cannot use " + file + ": " + status.message + notSaved);
        return OpenInMemory();
    }
    store->path_ = file;
    return store;
}

PreferenceStore::~PreferenceStore() {
    if (Prefs::Current() == this) Prefs::Use(nullptr);
    Disconnect();
}

PreferenceStore::Status PreferenceStore::Connect(const std::string& target, bool file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return {rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(db_, 1);

    auto failed = [this](int code) { return Status{code, sqlite3_errmsg(db_)}; };
    // Runs a set-up statement and hands back the first column of its first row.
    auto run = [this](const char* sql, std::string* firstValue) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW && firstValue && firstValue->empty())
                *firstValue = ColumnText(statement, 0);
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };

    if (file) {
        // A write-protected file opens read-only without a word; every Set would then fail.
        if (sqlite3_db_readonly(db_, "main") == 1)
            return {SQLITE_READONLY, "the file is read-only"};
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // The first statement reads the header: a file that is no database at all (random
        // bytes, a truncated header) is caught here, at open, rather than at the first Get.
        std::string mode;
        if ((rc = run("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failed(rc);
        if (mode != "wal")
            Log::Warning("Preference store: " + target + " cannot use WAL (journal mode " + mode +
                         "); writes will be slower");
        if ((rc = run("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return failed(rc);
        // Damaged pages deeper in the file only show when read; the store is a few pages, so
        // checking them all now costs microseconds and spares the player half-read settings.
        std::string check;
        if ((rc = run("PRAGMA quick_check(1)", &check)) != SQLITE_OK) return failed(rc);
        if (check != "ok") return {SQLITE_CORRUPT, check};
    }
    if ((rc = run(kCreateTable, nullptr)) != SQLITE_OK) return failed(rc);
    for (auto [sql, statement] : {std::pair{kUpsert, &upsert_}, std::pair{kSelect, &select_},
                                  std::pair{kSelectAll, &selectAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    return {};
}

void PreferenceStore::DisconnectLeavingFiles() {
    // A normal close checkpoints the "-wal" into the file and deletes it; a damaged store's
    // files go aside exactly as they were found.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Disconnect();
}

void PreferenceStore::Disconnect() {
    for (sqlite3_stmt** statement : {&upsert_, &select_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Positions the select on the key's row when it was stored with the given type; the caller
// reads column 1 and the statement is reset by its ResetOnExit.
sqlite3_stmt* PreferenceStore::Find(std::string_view key, std::string_view type) const {
    if (!select_) return nullptr;
    if (BindText(select_, 1, key) != SQLITE_OK) return nullptr;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (type.empty() || ColumnText(select_, 0) == type) return select_;
    } else if (rc != SQLITE_DONE) {
        Log::Error("Preference store: cannot read " + Quoted(key) + ": " + sqlite3_errmsg(db_));
    }
    return nullptr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    ResetOnExit reset(select_);
    sqlite3_stmt* row = Find(key, kInt);
    if (!row || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return defaultValue;
    std::int64_t value = sqlite3_column_int64(row, 1);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return std::int32_t(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    ResetOnExit reset(select_);
    sqlite3_stmt* row = Find(key, kFloat);
    if (!row || sqlite3_column_type(row, 1) != SQLITE_FLOAT) return defaultValue;
    // Stored as the double of a float, so the conversion back is exact.
    return float(sqlite3_column_double(row, 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit reset(select_);
    sqlite3_stmt* row = Find(key, kString);
    if (!row || sqlite3_column_type(row, 1) != SQLITE_TEXT) return std::string(defaultValue);
    return std::string(ColumnText(row, 1));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    ResetOnExit reset(select_);
    return Find(key, {}) != nullptr;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    if (upsert_) sqlite3_bind_int(upsert_, 3, value);
    Write(key, kInt, upsert_);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps NaN as NULL, which would read back as the default: refuse it openly.
    if (std::isnan(value)) {
        Log::Error("Preference store: not saving " + Quoted(key) + ": the value is not a number");
        return;
    }
    if (upsert_) sqlite3_bind_double(upsert_, 3, double(value));
    Write(key, kFloat, upsert_);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (upsert_) BindText(upsert_, 3, value);
    Write(key, kString, upsert_);
}

// Finishes the upsert whose value the caller has bound: one statement, its own transaction.
void PreferenceStore::Write(std::string_view key, std::string_view type, sqlite3_stmt* bound) {
    ResetOnExit reset(bound);
    if (!bound) {
        Log::Error("Preference store: cannot save " + Quoted(key) + ": the store is not open");
        return;
    }
    int rc = BindText(bound, 1, key);
    if (rc == SQLITE_OK) rc = BindText(bound, 2, type);
    if (rc == SQLITE_OK) rc = sqlite3_step(bound);
    if (rc != SQLITE_DONE)
        Log::Error("Preference store: could not save " + Quoted(key) + ": " + sqlite3_errmsg(db_) +
                   "; the change is lost");
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    if (!selectAll_) return entries;
    ResetOnExit reset(selectAll_);
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        PreferenceEntry entry{
            std::string(ColumnText(selectAll_, 0)), std::string(ColumnText(selectAll_, 1)), {}};
        if (entry.type == kFloat && sqlite3_column_type(selectAll_, 2) == SQLITE_FLOAT)
            entry.value = FloatText(float(sqlite3_column_double(selectAll_, 2)));
        else
            entry.value = ColumnText(selectAll_, 2);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE)
        Log::Error(std::string("Preference store: cannot list the entries: ") +
                   sqlite3_errmsg(db_));
    return entries;
}

}  // namespace engine
