/*
 * Checks the Prefs key-value store from both sides: through its static calls, and through the
 * SQLite file it keeps on disk. The store is state shared by the whole process, so the fixture
 * closes it before and after each test. Reopening is what tells saved values from values merely
 * held in memory. Some tests go round the store with an SQLite connection of their own to read raw
 * rows, plant odd ones or hold the write lock, while DiskFull makes file growth fail for the
 * entire process. Captured log lines show which fallback was taken and how often it was reported.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

// Gives the bit pattern of a float, so that 0.0f and -0.0f, which compare equal, can be told
// apart. memcpy is the well-defined way to read it; a pointer cast would break the aliasing rules.
std::uint32_t Bits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Runs SQL on a file with its own connection, as a player with the sqlite3 shell would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // Copied before sqlite3_free, because the message belongs to SQLite's allocator. On success
    // the pointer stays null, which sqlite3_free accepts.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    // Checked last so that the connection is closed on failure too; an open one could keep a lock
    // on the file. A failed ASSERT leaves only this function, and the caller runs on.
    ASSERT_EQ(code, SQLITE_OK) << text;
}

// While it lives, no file of this process may grow (as on a full disk): writes that would
// extend a file fail with EFBIG, and the signal that would end the process is ignored.
class DiskFull {
public:
    DiskFull() {
        // The signal is ignored before the limit drops, and the destructor raises the limit before
        // it restores the handler. At no point can a write past the limit meet the default action,
        // which ends the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit none = m_old;
        // Only the soft limit is lowered. The hard limit stays, because a process without
        // privileges could not raise it again afterwards.
        none.rlim_cur = 0;
        m_ok = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would lift the limit when it is destroyed, while the first object is still meant to
    // hold it.
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
    // False if the limit could not be set. Tests assert it first, as they would otherwise run on a
    // disk that still takes writes.
    bool Ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Takes a file that is missing or cannot be read as size 0; the error_code overload reports that
// without throwing.
std::uintmax_t SizeOr0(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

class PrefsTest : public ::testing::Test {
protected:
    // Drops whatever store is still open in this process, so a test does not start with the keys
    // of another.
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }

    fs::path File() const { return m_dir / "prefs.sqlite3"; }
    // Closes the store and loads it from disk again, so later reads see only what was really
    // saved.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(m_dir));
    }

    // Has to stay above m_dir, whose initialiser reads it: members are initialised in the order of
    // their declaration.
    testing_support::TempDir m_temp;
    fs::path m_dir = m_temp.Path() / "data"; // not there yet: Open makes it
};

TEST_F(PrefsTest, ValuesOfEveryKindSurviveReopening) {
    ASSERT_FALSE(fs::exists(m_dir));
    ASSERT_TRUE(Prefs::Open(m_dir));
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(Prefs::FilePath(), File());
    Prefs::SetInt("coins", 1250);
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("name", "Ada \"the\" player");
    Prefs::SetString("empty", "");
    Prefs::SetInt("replaced", 1);
    // A key holds one value of one kind, so this replaces the int. GetInt on it gives the default
    // after reopening, not the old 1.
    Prefs::SetString("replaced", "now text");
    Prefs::SetInt("gone", 5);
    Prefs::DeleteKey("gone");

    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins"), 1250);
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("name"), "Ada \"the\" player");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("replaced"), "now text");
    EXPECT_EQ(Prefs::GetInt("replaced", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // Keys come back sorted, not in the order in which they were written.
    EXPECT_EQ(Prefs::Keys(),
              (std::vector<std::string>{"coins", "empty", "min", "name", "replaced", "volume"}));

    Prefs::DeleteAll();
    Reopen();
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(PrefsTest, WritesAreInTheFileAtOnceAndSurviveTheGameBeingKilled) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    Prefs::SetInt("level", 12);
    Prefs::SetFloat("music", 0.25f);
    Prefs::SetString("lang", "fi");
    // Deleting and then writing the same key checks that changes reach the file in order; in any
    // other order the copy would hold 12 or no level at all.
    Prefs::DeleteKey("level");
    Prefs::SetInt("level", 13);

    // Copy the files while the store is still open, as a killed process would leave them.
    const fs::path copy = m_dir / "copy";
    fs::create_directories(copy);
    // In write-ahead mode the newest commits may be only in the -wal file until a checkpoint moves
    // them over, so a copy of the main file alone could lack them.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        if (fs::exists(m_dir / name)) fs::copy_file(m_dir / name, copy / name);
    Prefs::Close();

    eng::LogCapture log;
    ASSERT_TRUE(Prefs::Open(copy));
    // A log left behind by a process that did not close is normal: SQLite replays it on opening,
    // and the store must not take it for damage.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "damaged"));
    EXPECT_EQ(Prefs::GetInt("level"), 13);
    EXPECT_EQ(Prefs::GetFloat("music"), 0.25f);
    EXPECT_EQ(Prefs::GetString("lang"), "fi");
}

TEST_F(PrefsTest, MissingKeysAndKeysOfAnotherKindGiveTheDefault) {
    Prefs::OpenInMemory();
    EXPECT_TRUE(Prefs::FilePath().empty());
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(Prefs::HasKey("missing"));

    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 3.0f);
    Prefs::SetString("s", "3");
    // Kinds are not converted, not even where the value would fit: the int 3 is not read as 3.0f,
    // nor the string "3" as an int. HasKey looks at the key alone.
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(Prefs::HasKey("i"));
}

TEST_F(PrefsTest, UseBeforeOpenFallsBackToMemoryWithAnInfoLine) {
    eng::LogCapture log;
    EXPECT_FALSE(Prefs::IsOpen());
    // The first access opens an in-memory store by itself, which is why IsOpen changes from false
    // to true across a mere read.
    EXPECT_EQ(Prefs::GetInt("x", 4), 4);
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::FilePath().empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "before Open"));
    Prefs::SetInt("x", 9);
    EXPECT_EQ(Prefs::GetInt("x"), 9);

    // A fresh in-memory store starts empty.
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, AwkwardFloatsComeBackBitExactAfterReopening) {
    // Covers the edges of the float range: denormals, limits, negative zero and infinities.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is already 16777216 when it is
    // stored. An SQLite REAL is a double and holds every one of these exactly.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            -0.0f,
                            16777217.0f,
                            16777215.0f,
                            1e-38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    ASSERT_TRUE(Prefs::Open(m_dir));
    for (std::size_t i = 0; i < std::size(values); ++i) Prefs::SetFloat("f" + std::to_string(i), values[i]);
    Reopen();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        // The default of 123 is not in the list, so a key that was lost cannot pass as a match.
        EXPECT_EQ(Bits(Prefs::GetFloat("f" + std::to_string(i), 123.0f)), Bits(values[i]));
    }

    // -0.0f replaces 0.0f: the values compare equal but are not the same float.
    Prefs::SetFloat("zero", 0.0f);
    // A test with == for an unchanged value would skip this write and leave the positive zero in
    // the file.
    Prefs::SetFloat("zero", -0.0f);
    Reopen();
    EXPECT_EQ(Bits(Prefs::GetFloat("zero", 1.0f)), Bits(-0.0f));
}

TEST_F(PrefsTest, NanIsRefusedWithAWarning) {
    eng::LogCapture log;
    Prefs::OpenInMemory();
    Prefs::SetFloat("f", 1.5f);
    // SQLite turns a bound NaN into NULL, so the value could not be read back. The call is refused
    // and the 1.5 stays.
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NaN"));
}

TEST_F(PrefsTest, TheFileHoldsOneTableWithKindsAndStorageClasses) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    Prefs::SetInt("i", -42);
    Prefs::SetFloat("f", 0.1f);
    Prefs::SetString("s", "h\xC3\xA9llo");
    // Written through at once: another connection sees it while the store is open.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(count, 0), 3);
        // Statements are finalized before the close, since sqlite3_close refuses with SQLITE_BUSY
        // while one is left.
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    Prefs::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;

    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(name || ':' || type, ',') FROM sqlite_master", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The primary key's automatic index is the only other object.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                 "prefs:table,sqlite_autoindex_prefs_1:index");
    sqlite3_finalize(st);

    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1,
                                 &st, nullptr),
              SQLITE_OK);
    std::string columns;
    // Joins one entry per column: name, declared type, then the notnull and pk flags as two
    // digits. "key TEXT 01" is thus a nullable column that is the primary key.
    while (sqlite3_step(st) == SQLITE_ROW)
        columns += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                   std::to_string(sqlite3_column_int(st, 2)) + std::to_string(sqlite3_column_int(st, 3)) +
                   ";";
    // The two spaces after "value" surround an empty type. A column without a declared type has no
    // affinity, so SQLite keeps integers, reals and text as they were bound, which the typeof
    // checks below rely on.
    EXPECT_EQ(columns, "key TEXT 01;kind TEXT 10;value  00;");
    sqlite3_finalize(st);

    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "f");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "float");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "real");
    // The column holds a double, so the expected number is 0.1f widened, about 0.10000000149, and
    // not the double 0.1.
    EXPECT_EQ(sqlite3_column_double(st, 3), static_cast<double>(0.1f));
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "int");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "integer");
    EXPECT_EQ(sqlite3_column_int64(st, 3), -42);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "string");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "text");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "h\xC3\xA9llo");
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);

    // Write-ahead mode is recorded in the file itself, so this new connection still reports it
    // after the store has closed.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefsTest, HostileKeysAreStoredAsPlainText) {
    // The key with a zero byte gets its length of 10 spelled out, since a literal alone would end
    // at that byte. The plain "nul" after it would fall together with it if keys were cut there.
    const std::string keys[] = {"a'); DROP TABLE prefs; --",
                                "\"quoted\" 'single'",
                                "semi;colon;",
                                "",
                                "%_* wildcards",
                                "\xE9\x9F\xB3\xE9\x87\x8F \xF0\x9F\x8E\xAE",
                                std::string("nul\0inside", 10),
                                "nul"};
    ASSERT_TRUE(Prefs::Open(m_dir));
    // Each key gets its own number, 100 and up, so two keys that were mixed up would show as a
    // wrong value and not only as a missing one.
    for (std::size_t i = 0; i < std::size(keys); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
    Reopen();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    EXPECT_EQ(Prefs::Keys().size(), std::size(keys));
    Prefs::DeleteKey(keys[0]);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey(keys[0]));
    // Deleting the key that contains SQL removed one row and left the table and its neighbour as
    // they were.
    EXPECT_EQ(Prefs::GetInt(keys[1], -1), 101);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::ofstream out(file, std::ios::binary | std::ios::trunc);
             // The bytes follow from the index, so the damage is the same on every run.
             for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 7919) & 0xff));
         }},
        {"truncated database",
         [](const fs::path& file) {
             ASSERT_TRUE(Prefs::Open(file.parent_path()));
             for (int i = 0; i < 3000; ++i)
                 Prefs::SetString("key" + std::to_string(i),
                                  std::string(40, static_cast<char>('a' + i % 26)));
             // Closing the last connection moves the log into the main file. Without this the rows
             // could still sit in the -wal file and the cut below would miss them.
             Prefs::Close();
             const auto size = fs::file_size(file);
             // Makes sure that the rows fill more than 16 pages of 4096 bytes, so that cutting the
             // file in half removes real content.
             ASSERT_GT(size, 16u * 4096u);
             fs::resize_file(file, size / 2);
         }},
        {"pages overwritten in the middle",
         [](const fs::path& file) {
             ASSERT_TRUE(Prefs::Open(file.parent_path()));
             for (int i = 0; i < 3000; ++i) Prefs::SetInt("key" + std::to_string(i), i);
             Prefs::Close();
             std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
             // Leaves the first 12288 bytes, the database header among them, and overwrites the
             // next 16384. The file still looks like a database from its start, so the damage has
             // to be found further in.
             io.seekp(3 * 4096);
             for (int i = 0; i < 4 * 4096; ++i) io.put(static_cast<char>((i * 31) & 0xff));
         }},
        {"table with other columns",
         [](const fs::path& file) {
             // A sound SQLite file whose `prefs` table has the wrong columns; the store treats it
             // as damaged too.
             RunSql(file,
                    "CREATE TABLE prefs(name TEXT, number INTEGER);"
                    "INSERT INTO prefs VALUES('key0', 1);");
         }},
        {"zero-length file", [](const fs::path& file) { std::ofstream out(file, std::ios::trunc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty directory for each case means that the file set aside is damaged-1 every time.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.damage(File());
        // An ASSERT that fails inside a damage function leaves only that function, so the loop has
        // to stop here by itself.
        if (::testing::Test::HasFatalFailure()) return;

        eng::LogCapture log;
        ASSERT_TRUE(Prefs::Open(m_dir));
        // This holds for the zero-length file as well, although SQLite by itself would open one as
        // a new, empty database.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "damaged"));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, File().string()));
        EXPECT_TRUE(fs::exists(m_dir / "prefs.sqlite3.damaged-1"));
        EXPECT_TRUE(Prefs::Keys().empty());
        // The truncated case wrote key0 as a string and the overwritten one as an int, so both
        // kinds are asked for to show that no old row came through.
        EXPECT_EQ(Prefs::GetString("key0", "default"), "default");
        EXPECT_EQ(Prefs::GetInt("key0", -1), -1);

        Prefs::SetInt("after", 77);
        Reopen();
        EXPECT_EQ(Prefs::GetInt("after"), 77);
        // Closed before the next round removes the directory, so no connection is left on a
        // deleted file.
        Prefs::Close();
    }
}

TEST_F(PrefsTest, EachDamagedFileGetsItsOwnNameWithItsSideFiles) {
    fs::create_directories(m_dir);
    for (int round = 1; round <= 2; ++round) {
        std::ofstream(File(), std::ios::binary) << "not a database, round " << round << std::string(600, 'x');
        // The log has to move away together with its database. Left behind, it would lie next to
        // the fresh file under the very name SQLite uses for that file's log.
        std::ofstream(m_dir / "prefs.sqlite3-wal", std::ios::binary) << "stale log " << round;
        eng::LogCapture log;
        ASSERT_TRUE(Prefs::Open(m_dir));
        Prefs::Close();
        // In round 2 the name damaged-1 is taken, so the next free number is used and the first
        // file is not overwritten.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "damaged-" + std::to_string(round)));
    }
    const fs::path first = m_dir / "prefs.sqlite3.damaged-1";
    const fs::path second = m_dir / "prefs.sqlite3.damaged-2";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_TRUE(fs::exists(m_dir / "prefs.sqlite3.damaged-1-wal"));
    EXPECT_TRUE(fs::exists(m_dir / "prefs.sqlite3.damaged-2-wal"));
    std::ifstream in(second, std::ios::binary);
    std::string head(30, '\0');
    in.read(head.data(), 30);
    // The text up to the 2 has 23 characters, and six of the filling x's make up the 29 compared.
    // The file was moved as it stood, and the number shows that it is the one from the second
    // round.
    EXPECT_EQ(head.substr(0, 29), "not a database, round 2xxxxxx");
}

TEST_F(PrefsTest, RowsThatMakeNoSenseReadAsTheDefaultAndAreLoggedOnce) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    Prefs::SetInt("good", 5);
    Prefs::Close();
    // Plants rows whose kind and stored value do not agree. 4294967296 is 2^32 and does not fit an
    // int, 1e300 does not fit a float, and x'4142' is a blob where text belongs.
    RunSql(File(),
           "INSERT INTO prefs VALUES('int as text', 'int', 'seven');"
           "INSERT INTO prefs VALUES('int as real', 'int', 7.5);"
           "INSERT INTO prefs VALUES('int too big', 'int', 4294967296);"
           "INSERT INTO prefs VALUES('int null', 'int', NULL);"
           "INSERT INTO prefs VALUES('float as text', 'float', '1.5');"
           "INSERT INTO prefs VALUES('float too big', 'float', 1e300);"
           "INSERT INTO prefs VALUES('string as int', 'string', 12);"
           "INSERT INTO prefs VALUES('string as blob', 'string', x'4142');"
           "INSERT INTO prefs VALUES('unknown kind', 'bool', 1);"
           "INSERT INTO prefs VALUES('float typed by hand', 'float', 3);");

    eng::LogCapture log;
    ASSERT_TRUE(Prefs::Open(m_dir));
    // Bad rows do not condemn the file: it stays in use, and "good" can still be read.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "damaged"));
    const char* bad[] = {"int as text",   "int as real",   "int too big",    "int null",    "float as text",
                         "float too big", "string as int", "string as blob", "unknown kind"};
    for (const char* key : bad) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Prefs::GetInt(key, -1), -1);
        EXPECT_EQ(Prefs::GetFloat(key, -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString(key, "d"), "d");
        int lines = 0;
        for (const auto& line : log.Lines())
            if (line.level == eng::LogLevel::Warning && line.text.find(key) != std::string::npos) ++lines;
        // Three reads of the key, one of each kind, leave exactly one warning, so a game that
        // reads a bad key every frame does not fill the log.
        EXPECT_EQ(lines, 1);
    }
    EXPECT_EQ(Prefs::GetInt("good"), 5);
    // The integer 3 in a float row is accepted and widened, as somebody editing the file by hand
    // may well leave out the decimal point.
    EXPECT_EQ(Prefs::GetFloat("float typed by hand"), 3.0f);

    // Writing a proper value repairs the row.
    Prefs::SetInt("int as text", 8);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("int as text"), 8);
}

TEST_F(PrefsTest, AFailedWriteIsLoggedKeptInMemoryAndSavedLater) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    Prefs::SetInt("before", 1);

    // Another writer holds the file, so our writes fail (after the short busy wait).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. SQLite allows one
    // writer at a time, so the store's writes fail until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        eng::LogCapture log;
        Prefs::SetInt("during", 2);
        Prefs::SetString("before", "changed");
        Prefs::DeleteKey("before");
        Prefs::SetInt("during", 3);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "during"));
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == eng::LogLevel::Error;
        // Four changes fail but only the first is reported; the store stays quiet until writing
        // works again.
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(Prefs::GetInt("during"), 3);
        // Reads answer from memory. In the file "before" still has its old value, because the
        // delete has not got through.
        EXPECT_FALSE(Prefs::HasKey("before"));
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    eng::LogCapture log;
    // The first write that succeeds takes the waiting changes with it, the delete included; the
    // reopening below proves that they are in the file.
    Prefs::SetInt("after", 4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "works again"));
    Reopen();
    EXPECT_EQ(Prefs::GetInt("during"), 3);
    EXPECT_EQ(Prefs::GetInt("after"), 4);
    EXPECT_FALSE(Prefs::HasKey("before"));
}

TEST_F(PrefsTest, AnUnusableDataDirectoryFallsBackToMemory) {
    // A plain file where the directory should be.
    fs::create_directories(m_dir);
    std::ofstream(m_dir / "blocker") << "x";
    eng::LogCapture log;
    // No directory can be made below a plain file. Open returns false, yet the store is open and
    // usable in memory, so callers can go on without handling the failure.
    EXPECT_FALSE(Prefs::Open(m_dir / "blocker" / "data"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "in memory"));
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::FilePath().empty());
    Prefs::SetInt("k", 1);
    EXPECT_EQ(Prefs::GetInt("k"), 1);
}

// A save that can be read but not written (here: no file may grow, as on a full disk) is played
// from as it stands, with one warning; changes wait in memory, are saved once writing works
// again, and nothing is lost on the way.
TEST_F(PrefsTest, ASaveThatCannotBeWrittenIsPlayedFromAndSavedLater) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    Prefs::SetFloat("coins", 1500.0f);
    Prefs::SetInt("battle", 4);
    Prefs::SetString("gone", "soon");
    // The save has to exist before the disk fills up: with a file to read, Open succeeds
    // read-only, while without one it falls back to memory.
    Prefs::Close();

    {
        DiskFull full;
        ASSERT_TRUE(full.Ok());
        eng::LogCapture log;
        // True although nothing can be written, since the saved values were loaded. IsReadOnly is
        // what tells this state from a normal one.
        EXPECT_TRUE(Prefs::Open(m_dir));
        EXPECT_TRUE(Prefs::IsReadOnly());
        EXPECT_EQ(Prefs::FilePath(), File());
        EXPECT_EQ(Prefs::GetFloat("coins"), 1500.0f);
        EXPECT_EQ(Prefs::GetInt("battle"), 4);
        Prefs::SetFloat("coins", 1600.0f);
        Prefs::DeleteKey("gone");
        for (int i = 0; i < 200; ++i) Prefs::SetInt("wave", i); // past the retry count, still full
        EXPECT_EQ(Prefs::GetFloat("coins"), 1600.0f);
        EXPECT_EQ(Prefs::GetInt("wave"), 199);
        // Opening, two changes and 200 more writes leave this single line, so attempts that fail
        // again must stay silent.
        ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().back().text;
        EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
        EXPECT_TRUE(log.Contains("cannot be written"));
        EXPECT_TRUE(Prefs::IsReadOnly());
    }

    // Space again: the next changes take the file up again and save everything kept.
    eng::LogCapture log;
    // The store need not try the file again at every change, so several are made; it has to
    // recover within these 64.
    for (int i = 0; i < 64; ++i) Prefs::SetInt("after", i);
    EXPECT_FALSE(Prefs::IsReadOnly());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "works again"));
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("coins"), 1600.0f);
    // "battle" was not touched while the disk was full, so it shows that saving the waiting
    // changes kept the rows already in the file.
    EXPECT_EQ(Prefs::GetInt("battle"), 4);
    EXPECT_EQ(Prefs::GetInt("wave"), 199);
    EXPECT_EQ(Prefs::GetInt("after"), 63);
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(PrefsTest, ChangesKeptWhileReadOnlyAreSavedAtClose) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    Prefs::SetInt("battle", 2);
    Prefs::Close();
    {
        DiskFull full;
        ASSERT_TRUE(full.Ok());
        eng::LogCapture log;
        ASSERT_TRUE(Prefs::Open(m_dir));
        Prefs::SetInt("battle", 3);
        // Has to reach the "battle" row in the file as well as the change waiting in memory. Only
        // "wave", written afterwards, may be left.
        Prefs::DeleteAll();
        Prefs::SetInt("wave", 5);
    }
    // The limit was lifted when DiskFull went out of scope above, so the Close inside Reopen is
    // the first chance to write.
    Reopen(); // closing saves them, the disk having space again
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"wave"});
    EXPECT_EQ(Prefs::GetInt("wave"), 5);
}

TEST_F(PrefsTest, AFirstStartOnAFullDiskLeavesNoFileBehind) {
    fs::create_directories(m_dir);
    {
        DiskFull full;
        ASSERT_TRUE(full.Ok());
        eng::LogCapture log;
        // False here, unlike with an existing save: there is nothing to read, so the store runs in
        // memory without a file.
        EXPECT_FALSE(Prefs::Open(m_dir));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "in memory"));
        Prefs::SetInt("k", 1);
        EXPECT_EQ(Prefs::GetInt("k"), 1);
        // Closed while the disk is still full, so the cleanup has to work without being able to
        // write.
        Prefs::Close();
    }
    // A zero-length file left here would count as damaged at the next start, and the player would
    // get a warning about a save that never existed.
    EXPECT_TRUE(fs::is_empty(m_dir)) << "no empty or half-made file";

    // The next start is a plain first start, not a damaged file.
    eng::LogCapture log;
    ASSERT_TRUE(Prefs::Open(m_dir));
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "damaged"));
    Prefs::SetInt("k", 2);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k"), 2);
}

// Many small writes keep the log file small: checkpoints come early, so a nearly full disk does
// not stop saving because of a log of megabytes.
TEST_F(PrefsTest, TheLogStaysSmallOverManyWrites) {
    ASSERT_TRUE(Prefs::Open(m_dir));
    const fs::path log = File().string() + "-wal";
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        // The 3000 writes go round 300 keys, so the table stops growing while the log would go on
        // growing without checkpoints.
        Prefs::SetString("key" + std::to_string(i % 300), std::string(200, static_cast<char>('a' + i % 26)));
        // Measured after every write, because a checkpoint can let the log start over and a single
        // look at the end could miss the peak.
        largest = std::max(largest, SizeOr0(log));
    }
    // Proves that there was a log at all; SizeOr0 gives 0 for a missing file, which would pass the
    // upper bound unnoticed.
    EXPECT_GT(largest, 0u);
    // The bound is 128 pages of 4096 bytes. SQLite's default checkpoint at 1000 pages would let
    // the log reach about 4 MB.
    EXPECT_LE(largest, 512u * 1024u);
    Reopen();
    // key299 was last written at i = 2999, as 2999 % 300 is 299; 2999 % 26 is 9, so the value is
    // 200 times the letter j.
    EXPECT_EQ(Prefs::GetString("key299"), std::string(200, static_cast<char>('a' + 2999 % 26)));
}

} // namespace
