/*
 * Exercises the preference store against real files: values go in through the typed setters, the
 * store is closed and reopened, and getters and Entries() must give them back with their types.
 * Damaged files must be moved aside under a timestamped name and replaced by a fresh store,
 * whereas an unusable directory or a locked database must lead to an in-memory store and a logged
 * error. The last tests cover the static Prefs front, which forwards to whichever store is in use,
 * and the choice of the data directory. Most cases work in a temporary directory, and a LogCapture
 * created just before the step under test collects its errors.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <set>
#include <variant>

#include "engine/platform/CorruptStoreFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/platform/SavedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::SavedEnv;
using test::TempDir;

using Value = std::variant<std::int32_t, float, std::string>;

// A variant holds one alternative at a time, so one of the three checks matches and one setter is
// called.
void Set(PreferenceStore& store, const std::string& key, const Value& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads the key back as the type the value has; floats compare bit for bit.
void ExpectStored(const PreferenceStore& store, const std::string& key, const Value& value) {
    // The defaults passed to the getters differ from the values the tests store, so a lost key or
    // a changed type shows up as 12345 or "default" instead of passing unnoticed.
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        EXPECT_EQ(store.GetInt(key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        // Comparing as floats would let -0.0f pass for 0.0f, since the two are equal; their bit
        // patterns differ in the sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 12345.0f)),
                  std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value));
    }
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the callers.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary, so the bytes are flushed and the file
// is closed before the function returns.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The moved-aside stores (their -wal and -shm companions left out), oldest name first.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    // The whole name has to match: a name ending in .678Z or .678Z-2 is accepted, but .678Z-2-wal
    // is not, because only digits may follow the last dash.
    static const std::regex name(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}\.\d{3}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    // Directory iteration has no set order; the timestamp is written from year down to
    // millisecond, so sorting by name also sorts by time.
    std::sort(found.begin(), found.end());
    return found;
}

// One value with the type name and text that Entries() must report for it; the name becomes part
// of the test's name.
struct RoundTrip {
    const char* name;
    Value value;
    const char* type;
    const char* text;  // as Entries() shows it
};

class PreferenceStoreRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(PreferenceStoreRoundTrip, ReadsBackExactlyAndAfterReopen) {
    const RoundTrip& c = GetParam();
    TempDir dir;
    {
        // This store is destroyed at the end of the scope, so the second read has to come from the
        // file rather than from anything the first store kept in memory.
        auto store = PreferenceStore::Open(dir.path().string());
        ASSERT_TRUE(store->IsPersistent());
        Set(*store, "key", c.value);
        ExpectStored(*store, "key", c.value);
    }
    auto reopened = PreferenceStore::Open(dir.path().string());
    ExpectStored(*reopened, "key", c.value);
    EXPECT_EQ(reopened->Entries(), (std::vector<PreferenceEntry>{{"key", c.type, c.text}}));
}

// The expected float texts are the shortest digits that read back as the same float: a third needs
// 0.33333334, while the smallest denormal needs just 1e-45. The extremes of int32, the negative
// zero and the empty string are the values a lossy conversion would change first.
INSTANTIATE_TEST_SUITE_P(
    Values, PreferenceStoreRoundTrip,
    testing::Values(
        RoundTrip{"IntZero", std::int32_t(0), "int", "0"},
        RoundTrip{"IntMax", std::numeric_limits<std::int32_t>::max(), "int", "2147483647"},
        RoundTrip{"IntMin", std::numeric_limits<std::int32_t>::min(), "int", "-2147483648"},
        RoundTrip{"FloatTenth", 0.1f, "float", "0.1"},
        RoundTrip{"FloatThird", 1.0f / 3.0f, "float", "0.33333334"},
        RoundTrip{"FloatIntegral", 3.0f, "float", "3"},
        RoundTrip{"FloatNegativeZero", -0.0f, "float", "-0"},
        RoundTrip{"FloatMax", std::numeric_limits<float>::max(), "float", "3.4028235e+38"},
        RoundTrip{"FloatDenormal", std::numeric_limits<float>::denorm_min(), "float", "1e-45"},
        RoundTrip{"FloatInfinity", std::numeric_limits<float>::infinity(), "float", "inf"},
        RoundTrip{"StringEmpty", std::string(), "string", ""},
        RoundTrip{"StringUnicode", std::string("Señor Ünïcødé 🚲 バイク"), "string",
                  "Señor Ünïcødé 🚲 バイク"},
        // Text that looks like a number stays text: the value column has no affinity.
        RoundTrip{"StringNumeric", std::string("0042"), "string", "0042"}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

class PreferenceStoreTest : public testing::Test {
protected:
    // Declared before the store, so the directory exists when the store opens in it and is
    // destroyed only after the store has closed.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(dir.path().string());
};

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    store->SetInt("Coin", 250);
    store->SetFloat("SoundVolume", 0.5f);
    store->SetString("npa", "0");
    // What each of the three getters must return for one key. A getter of another type yields its
    // default and does not convert: "Coin" holds the int 250, so the float read gives 9.5 and the
    // string read gives "none".
    struct Case {
        const char* key;
        std::int32_t intRead;
        float floatRead;
        std::string stringRead;
    };
    // Defaults: -7, 9.5, "none".
    for (const Case& c : {Case{"Absent", -7, 9.5f, "none"}, Case{"Coin", 250, 9.5f, "none"},
                          Case{"SoundVolume", -7, 0.5f, "none"}, Case{"npa", -7, 9.5f, "0"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -7), c.intRead);
        EXPECT_EQ(store->GetFloat(c.key, 9.5f), c.floatRead);
        EXPECT_EQ(store->GetString(c.key, "none"), c.stringRead);
        // HasKey looks at presence alone, whatever the type of the value.
        EXPECT_EQ(store->HasKey(c.key), std::string(c.key) != "Absent");
    }
}

TEST_F(PreferenceStoreTest, ASetOfAnotherTypeReplacesTheValueAndItsType) {
    store->SetInt("Controls", 1);
    store->SetString("Controls", "SteeringWheel");
    EXPECT_EQ(store->GetInt("Controls", -1), -1);
    EXPECT_EQ(store->GetString("Controls", ""), "SteeringWheel");
    EXPECT_EQ(store->Entries(),
              (std::vector<PreferenceEntry>{{"Controls", "string", "SteeringWheel"}}));
}

TEST_F(PreferenceStoreTest, EntriesAreSortedByKeyBytes) {
    for (const char* key : {"b", "ChLock1", "M1_L10", "_x", "M1_L9", "A", "é", "a"})
        store->SetInt(key, 1);
    std::vector<std::string> keys;
    for (const PreferenceEntry& entry : store->Entries()) keys.push_back(entry.key);
    // Bytes decide, not letters or numbers: "M1_L10" precedes "M1_L9" because '1' is less than
    // '9', capitals come before '_' and '_' before lower case, and "é" is last because its UTF-8
    // form starts with a byte above 127.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"A", "ChLock1", "M1_L10", "M1_L9", "_x", "a", "b", "é"}));
}

TEST_F(PreferenceStoreTest, LongAndNulStringsSurviveReopen) {
    const std::string longText(100000, 'x');
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    store->SetString("long", longText);
    store->SetString("nul", withNul);
    store.reset();
    auto reopened = PreferenceStore::Open(dir.path().string());
    EXPECT_EQ(reopened->GetString("long", ""), longText);
    EXPECT_EQ(reopened->GetString("nul", ""), withNul);
    // Entries are sorted by key, so "long" is at index 0 and "nul" at index 1.
    EXPECT_EQ(reopened->Entries()[1].value, withNul);
}

TEST_F(PreferenceStoreTest, NotANumberIsRefusedAndReported) {
    LogCapture log;
    store->SetFloat("SoundVolume", 0.25f);
    store->SetFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.ErrorsWith({"SoundVolume", "not a number"}), 1);
    // The refused write leaves the earlier 0.25 in place; it neither removes the key nor stores a
    // substitute.
    EXPECT_EQ(store->GetFloat("SoundVolume", 1.0f), 0.25f);
}

TEST_F(PreferenceStoreTest, UsesWalAndKeepsTheTypeOfEachKeyInTheFile) {
    store->SetInt("Coin", 5);
    sqlite3* db = nullptr;
    // A second, read-only connection looks at the file while the store still has it open, so the
    // checks see what is on disk and not what the store's getters say.
    ASSERT_EQ(sqlite3_open_v2(store->Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is valid only until the next step or finalize, so it
    // is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM preferences WHERE key = 'Coin'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "int");
    // The value itself must be stored as an integer, not as text beside a type name that says
    // "int".
    EXPECT_EQ(sqlite3_column_type(statement, 1), SQLITE_INTEGER);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(PreferenceStoreInMemory, WorksAndIsNotPersistent) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetInt("LevelNo", 3);
    EXPECT_EQ(store->GetInt("LevelNo", 1), 3);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->Path(), "");
}

// A damaged file is moved aside, reported with both paths, and a fresh store takes over.
struct Damage {
    const char* name;
    // Spoils the file of a healthy store holding 300 keys.
    void (*spoil)(const fs::path& file);
};

// The seed fixes the sequence, so each damage case spoils the file with the same bytes on every
// run. Each generated number contributes its lowest byte.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
}

class PreferenceStoreDamage : public testing::TestWithParam<Damage> {};

TEST_P(PreferenceStoreDamage, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const fs::path file = dir.path() / PreferenceStore::kFileName;
    {
        // Closing this store before the file is spoiled lets SQLite fold the write-ahead log into
        // the main file. The values alone take 300 * 60 = 18000 bytes, so the file reaches past
        // both the cut at 6000 bytes and the noise written at offset 8192.
        auto healthy = PreferenceStore::Open(dir.path().string());
        for (int i = 0; i < 300; ++i)
            healthy->SetString("key" + std::to_string(i), std::string(60, char('a' + i % 26)));
    }
    GetParam().spoil(file);
    // Taken after the spoiling and before the reopen, so the moved file can be compared byte for
    // byte: the damaged data must be kept as it was.
    const std::string damaged = ReadFile(file);

    LogCapture log;
    auto store = PreferenceStore::Open(dir.path().string());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Entries().empty());

    std::vector<fs::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    EXPECT_EQ(log.ErrorsWith({file.string(), aside[0].string(), "damaged"}), 1);

    store->SetInt("Coin", 10);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(dir.path().string())->GetInt("Coin", 0), 10);
    // Still one moved file: the fresh store left a healthy file behind, and opening that again
    // must not move it.
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
}

// The cases run from a file that was never a database to one with a single bad page. In
// TruncatedHeader the length 18 takes in the literal's own closing NUL, so the bytes are the
// 16-byte signature followed by 0x10 0x00, which is a page size of 4096, and then the file ends.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreDamage,
    testing::Values(
        Damage{"RandomBytes", [](const fs::path& f) { WriteFile(f, RandomBytes(4096, 1)); }},
        Damage{"ShortGarbage", [](const fs::path& f) { WriteFile(f, RandomBytes(10, 2)); }},
        Damage{"TruncatedHeader",
               [](const fs::path& f) { WriteFile(f, std::string("SQLite format 3\0\x10", 18)); }},
        Damage{"TruncatedMidPage", [](const fs::path& f) { fs::resize_file(f, 6000); }},
        // The header is intact: only the page check at open finds this one.
        Damage{"DamagedPage",
               [](const fs::path& f) {
                   // Opening for both reading and writing keeps the existing content; an output
                   // stream alone would empty the file first.
                   std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                   // Offset 8192 lies well past the header, and overwriting 200 bytes there leaves
                   // the file's length unchanged.
                   io.seekp(4096 * 2);
                   std::string noise = RandomBytes(200, 3);
                   io.write(noise.data(), std::streamsize(noise.size()));
               }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(PreferenceStoreCorruption, AStaleWalGoesAsideWithItsFile) {
    TempDir dir;
    const fs::path file = dir.path() / PreferenceStore::kFileName;
    WriteFile(file, RandomBytes(4096, 4));
    // SQLite pairs a log with a database by file name, so one left in place would sit beside the
    // fresh store as if it were its own.
    WriteFile(dir / "prefs.sqlite3-wal", "old wal");
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path().string());
    std::vector<fs::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "old wal");
    // The fresh store may have created a log of its own or none at all, in which case this reads
    // as empty; either way the old content must be gone from this name.
    EXPECT_NE(ReadFile(dir / "prefs.sqlite3-wal"), "old wal");
    store->SetInt("Coin", 1);
    EXPECT_EQ(store->GetInt("Coin", 0), 1);
}

TEST(PreferenceStoreCorruption, ASecondCorruptionKeepsTheFirstFile) {
    TempDir dir;
    const fs::path file = dir.path() / PreferenceStore::kFileName;
    LogCapture log;
    // Each round overwrites the healthy store that the round before left behind. The opened store
    // is a temporary that closes at the end of its statement, before the next write. Rounds may
    // fall within the same millisecond, and their files must still get different names.
    for (unsigned round = 0; round < 3; ++round) {
        WriteFile(file, "not a database, round " + std::to_string(round) + RandomBytes(600, round));
        ASSERT_TRUE(PreferenceStore::Open(dir.path().string())->IsPersistent());
    }
    std::vector<fs::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    // The fixed text before the round number is 22 characters long, so the first 30 bytes include
    // the digit that tells the three files apart.
    for (const fs::path& file : aside) contents.insert(ReadFile(file).substr(0, 30));
    EXPECT_EQ(contents.size(), 3u);
}

TEST(CorruptStoreFile, NamesCarryMillisecondsAndACounterWhenTaken) {
    TempDir dir;
    const std::string file = dir / "prefs.sqlite3";
    const std::int64_t when = 1704164645678;  // 2024-01-02 03:04:05.678 UTC
    std::vector<std::string> moved;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "copy " + std::to_string(i));
        if (i == 1) WriteFile(file + "-wal", "wal 1");
        std::string error;
        // The time is the same in each pass, so the names collide on purpose: the first move takes
        // the plain name, the second gets -2 and the third -3.
        moved.push_back(MoveCorruptStoreAside(file, when, &error));
        EXPECT_EQ(error, "");
    }
    const std::string stem = file + ".corrupt-20240102T030405.678Z";
    EXPECT_EQ(moved, (std::vector<std::string>{stem, stem + "-2", stem + "-3"}));
    EXPECT_EQ(ReadFile(stem), "copy 0");
    EXPECT_EQ(ReadFile(stem + "-2"), "copy 1");
    // Only the second copy had a log, and it must follow its file under the same counter, with
    // -wal after the -2.
    EXPECT_EQ(ReadFile(stem + "-2-wal"), "wal 1");
    EXPECT_EQ(ReadFile(stem + "-3"), "copy 2");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + "-wal"));
}

TEST(CorruptStoreFile, AFreeNameNeedsItsCompanionsFreeToo) {
    TempDir dir;
    const std::string file = dir / "prefs.sqlite3";
    const std::string stem = file + ".corrupt-20240102T030405.678Z";
    // The plain name itself is free, but a -shm file already stands beside it. Taking that name
    // would pair the moved file with a companion from another store, so the counter has to go on
    // to -2.
    WriteFile(stem + "-shm", "left from an earlier move");
    WriteFile(file, "damaged");
    std::string error;
    EXPECT_EQ(MoveCorruptStoreAside(file, 1704164645678, &error), stem + "-2");
}

// Unusable places: the game runs on an in-memory store and says settings are not saved.
struct Unusable {
    const char* name;
    std::string (*prepare)(const TempDir& dir);  // returns the data directory to open
};

class PreferenceStoreUnusable : public testing::TestWithParam<Unusable> {};

TEST_P(PreferenceStoreUnusable, FallsBackToMemoryAndSaysSo) {
    TempDir dir;
    // Runs before the log is captured and the store is opened, because it builds the obstacle that
    // Open must meet.
    const std::string dataDir = GetParam().prepare(dir);
    LogCapture log;
    auto store = PreferenceStore::Open(dataDir);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.ErrorsWith({"will not be saved"}), 1);
    store->SetInt("Coin", 40);
    // The fallback store still has to work for the rest of the session, not merely exist.
    EXPECT_EQ(store->GetInt("Coin", 0), 40);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

// Tests run as root in CI, where permission bits stop nothing: these places fail for
// everyone.
INSTANTIATE_TEST_SUITE_P(
    Places, PreferenceStoreUnusable,
    testing::Values(Unusable{"DirectoryBelowAFile",
                             [](const TempDir& dir) {
                                 // No directory can be created below a regular file, so preparing
                                 // the data directory fails whatever the user's rights.
                                 WriteFile(dir / "file", "x");
                                 return dir / "file/skystunt";
                             }},
                    Unusable{"DirectoryIsAFile",
                             [](const TempDir& dir) {
                                 WriteFile(dir / "file", "x");
                                 return dir / "file";
                             }},
                    Unusable{"StoreFileIsADirectory",
                             [](const TempDir& dir) {
                                 // The directory itself is usable here, but the name of the
                                 // database file is taken by a directory, which SQLite cannot
                                 // open; it must not be moved aside as a damaged store.
                                 fs::create_directories(dir.path() / PreferenceStore::kFileName);
                                 return dir.path().string();
                             }},
                    Unusable{"NoDirectoryKnown", [](const TempDir&) { return std::string(); }}),
    [](const testing::TestParamInfo<Unusable>& info) { return info.param.name; });

// Another process holding the database: a lock is no damage, so nothing is moved aside.
class PreferenceStoreLocked : public testing::Test {
protected:
    // Takes the lock from a second connection and keeps it. The journal mode has to be set before
    // the transaction begins, and the table must exist before the insert; the transaction is left
    // open, so the lock lasts until TearDown.
    void Lock(const char* journalMode) {
        ASSERT_EQ(sqlite3_open((dir / PreferenceStore::kFileName).c_str(), &other), SQLITE_OK);
        for (std::string sql : {std::string("PRAGMA journal_mode=") + journalMode,
                                std::string("CREATE TABLE IF NOT EXISTS preferences (key TEXT "
                                            "PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                                            "WITHOUT ROWID"),
                                std::string("BEGIN EXCLUSIVE"),
                                std::string("INSERT INTO preferences VALUES ('held', 'int', 1)")})
            ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sql;
    }
    // Closing the connection rolls back the open transaction. A null pointer, left when Lock never
    // ran, is accepted and does nothing.
    void TearDown() override { sqlite3_close(other); }

    TempDir dir;
    sqlite3* other = nullptr;
};

TEST_F(PreferenceStoreLocked, AtOpenFallsBackWithoutMovingTheFile) {
    // With a rollback journal an exclusive transaction shuts out readers as well as writers, so
    // Open cannot even read the existing database.
    Lock("DELETE");
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path().string());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.ErrorsWith({"will not be saved"}), 1);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

TEST_F(PreferenceStoreLocked, AFailedWriteIsReported) {
    // Has to be opened before the lock is taken, otherwise Open itself would meet it. In WAL mode
    // the other connection then blocks writers only, so it is the SetInt that fails.
    auto store = PreferenceStore::Open(dir.path().string());
    Lock("WAL");
    LogCapture log;
    store->SetInt("Coin", 99);
    EXPECT_EQ(log.ErrorsWith({"could not save", "'Coin'"}), 1);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

TEST(Prefs, WithoutAStoreReadsDefaultAndReportsWritesOnce) {
    // Prefs is shared by the whole process, so any store in use is detached first.
    Prefs::Use(nullptr);
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Coin", 7), 7);
    EXPECT_EQ(Prefs::GetString("Controls", "TouchScreen"), "TouchScreen");
    EXPECT_FALSE(Prefs::HasKey("Coin"));
    Prefs::SetInt("Coin", 1);
    Prefs::SetFloat("SoundVolume", 1.0f);
    // The reads and the HasKey call log nothing, and the two writes together give one error, not
    // one each.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(Prefs, ActsOnTheStoreInUseAndForgetsItWhenItIsDestroyed) {
    auto store = PreferenceStore::OpenInMemory();
    Prefs::Use(store.get());
    Prefs::SetInt("Coin", 120);
    Prefs::SetFloat("MusicVolume", 0.75f);
    Prefs::SetString("Controls", "SteeringWheel");
    EXPECT_EQ(store->GetInt("Coin", 0), 120);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume", 0.0f), 0.75f);
    EXPECT_EQ(Prefs::GetString("Controls", ""), "SteeringWheel");
    EXPECT_TRUE(Prefs::HasKey("Coin"));
    store.reset();
    // Destroying the store must clear the pointer Prefs holds, with no further call to Use;
    // otherwise the next read would go through a dangling pointer.
    EXPECT_EQ(Prefs::Current(), nullptr);
    // Gives the default 0 rather than the 120 set earlier, as that value went away with its store.
    EXPECT_EQ(Prefs::GetInt("Coin", 0), 0);
}

struct DataDirCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    SavedEnv xdg("XDG_DATA_HOME"), home("HOME");
    // XDG_DATA_HOME counts only when it is an absolute path. Unset, empty and relative values all
    // fall back to .local/share under HOME, so "relative" with /home/p gives
    // /home/p/.local/share/skystunt.
    for (const DataDirCase& c :
         {DataDirCase{"/data", "/home/p", "/data/skystunt"},
          DataDirCase{nullptr, "/home/p", "/home/p/.local/share/skystunt"},
          DataDirCase{"", "/home/p", "/home/p/.local/share/skystunt"},
          DataDirCase{"relative", "/home/p", "/home/p/.local/share/skystunt"}}) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        // An empty string is set as such and not treated as unset here, because the two are
        // separate cases for the code under test.
        if (c.xdgDataHome)
            setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DataDirectory::Default(), c.expected);
    }
}

}  // namespace
}  // namespace engine
