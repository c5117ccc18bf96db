#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";

// A writer that holds the file (the sqlite3 shell, say) gets this long before a write gives up and
// is kept in memory for a retry; long enough to ride out a brief lock, short enough for a frame.
constexpr int kBusyTimeoutMs = 100;

// The log is folded back into the main file once it holds this many pages (SQLite's default is
// 1000, about 4 MB): on a nearly full disk a big log is what stops saving first. Each fold waits
// for the disk twice, so not much smaller either: at 32 pages the waits were a third of a fast
// headless run's time.
constexpr int kWalCheckpointPages = 96;
// After a checkpoint the log file is cut back to this size instead of keeping its largest size.
constexpr int kWalSizeLimitBytes = 512 * 1024;

// While the file can only be read, writing is tried again after this many changes or this much
// time, whichever comes first (each try opens the file), and whenever the store is closed.
constexpr int kWriteRetryChanges = 64;
constexpr auto kWriteRetryInterval = std::chrono::seconds(10);

// Doubles at or beyond this round to infinity when narrowed; the cast itself would be undefined.
constexpr double kFloatOverflow = 0x1.ffffffp127;

enum class Kind { Int, Float, String, Invalid };

struct Entry {
    Kind kind = Kind::Invalid;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;    // the string value; for an invalid row, what is wrong with it
    bool warned = false; // an invalid row is reported on its first read only
};

enum class OpenResult { Ok, Damaged, Failed };

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Column text that is never null (SQLite gives null for NULL values).
const char* Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool EqualsNoCase(std::string_view text, std::string_view expected) {
    if (text.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != expected[i]) return false;
    }
    return true;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

const char* StorageName(int type) {
    switch (type) {
    case SQLITE_INTEGER: return "INTEGER";
    case SQLITE_FLOAT: return "REAL";
    case SQLITE_TEXT: return "TEXT";
    case SQLITE_BLOB: return "BLOB";
    default: return "NULL";
    }
}

// Owns one statement for the length of a scope.
class ScopedStatement {
public:
    ScopedStatement(sqlite3* db, const char* sql) {
        m_code = sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    }
    ~ScopedStatement() { sqlite3_finalize(m_statement); }
    ScopedStatement(const ScopedStatement&) = delete;
    ScopedStatement& operator=(const ScopedStatement&) = delete;

    int Code() const { return m_code; }
    sqlite3_stmt* Get() const { return m_statement; }
    /// Steps once, keeping the result code; true while there is a row.
    bool Step() {
        m_code = sqlite3_step(m_statement);
        return m_code == SQLITE_ROW;
    }
    bool Done() const { return m_code == SQLITE_DONE; }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_code = SQLITE_OK;
};

// The one store behind the static API. Every member function expects m_mutex to be held.
class Store {
public:
    ~Store() { CloseStore(); }

    std::mutex m_mutex;

    bool OpenFile(const fs::path& dataDir) {
        CloseStore();
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            Log::Error("Prefs: could not create the data directory " + Quoted(dataDir) + " (" + ec.message() +
                       "); keeping preferences in memory only");
            OpenMemory();
            return false;
        }

        const fs::path path = dataDir / kFileName;
        std::string reason;
        OpenResult result = OpenResult::Ok;
        const bool existed = fs::exists(fs::symlink_status(path, ec));
        if (existed) {
            if (!fs::is_regular_file(path, ec)) {
                result = OpenResult::Damaged;
                reason = "it is not a regular file";
            } else if (fs::file_size(path, ec) == 0 && !ec) {
                // SQLite would take an empty file for a new database, but we never leave one
                // behind: it is what a crash or a full disk makes of a real file.
                result = OpenResult::Damaged;
                reason = "the file is empty";
            }
        }
        if (result == OpenResult::Ok) result = TryOpen(path, reason);

        if (result == OpenResult::Damaged) {
            CloseConnection(true);
            const fs::path aside = MoveAside(path);
            if (aside.empty()) {
                Log::Error("Prefs: " + Quoted(path) + " is damaged (" + reason +
                           ") and could not be moved aside; keeping preferences in memory only");
                OpenMemory();
                return false;
            }
            Log::Warning("Prefs: " + Quoted(path) + " is damaged (" + reason + "); moved it to " +
                         Quoted(aside) + " and starting with empty preferences");
            result = TryOpen(path, reason);
        }
        if (result != OpenResult::Ok) {
            CloseConnection();
            // A file we made ourselves and could not set up (a full disk) is no save: leaving
            // it would make the next start take it for a damaged one.
            if (!existed) RemoveNewFile(path);
            // A save that can be read but not written (a read-only folder or mount, a full
            // disk) is still the player's progress: play from it and keep the changes here.
            else if (OpenReadOnly(path, reason))
                return true;
            Log::Error("Prefs: could not open " + Quoted(path) + " (" + reason +
                       "); keeping preferences in memory only");
            OpenMemory();
            return false;
        }
        m_open = true;
        m_path = path;
        Log::Info("Prefs: opened " + Quoted(path) + " with " + std::to_string(m_entries.size()) + " keys");
        return true;
    }

    void OpenMemory() {
        CloseStore();
        std::string reason;
        if (TryOpen(":memory:", reason) != OpenResult::Ok) {
            // Even without SQLite the values live in m_entries, so the game goes on.
            CloseConnection();
            Log::Error("Prefs: could not create an in-memory database (" + reason +
                       "); keeping preferences in a plain table");
        }
        m_open = true;
        m_path.clear();
    }

    void CloseStore() {
        if (m_readOnly && (m_unsavedAll || !m_unsaved.empty())) RetryWriting(true);
        if ((m_db || m_readOnly) && (m_unsavedAll || !m_unsaved.empty())) {
            if (m_db) FlushUnsaved();
            if (m_unsavedAll || !m_unsaved.empty())
                Log::Error("Prefs: " + std::to_string(m_unsaved.size()) +
                           " changed keys could not be saved to " + Where() + " before closing");
        }
        CloseConnection();
        m_entries.clear();
        m_unsaved.clear();
        m_unsavedAll = false;
        m_failing = false;
        m_readOnly = false;
        m_open = false;
        m_path.clear();
    }

    void EnsureOpen() {
        if (m_open) return;
        Log::Info("Prefs: used before Open; keeping preferences in memory only");
        OpenMemory();
    }

    bool IsOpen() const { return m_open; }
    bool IsReadOnly() const { return m_readOnly; }
    const fs::path& Path() const { return m_path; }

    // The entry for a read, or null when the key is missing or its row makes no sense.
    const Entry* Find(std::string_view key) {
        EnsureOpen();
        const auto it = m_entries.find(key);
        if (it == m_entries.end()) return nullptr;
        Entry& entry = it->second;
        if (entry.kind == Kind::Invalid) {
            if (!entry.warned) {
                entry.warned = true;
                Log::Warning("Prefs: key '" + it->first + "' holds " + entry.text +
                             "; reading the default instead");
            }
            return nullptr;
        }
        return &entry;
    }

    // Replaces the entry under key and saves it, unless the store already holds exactly that.
    void Set(std::string_view key, Entry entry) {
        EnsureOpen();
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            it = m_entries.emplace(std::string(key), std::move(entry)).first;
        } else {
            if (SameValue(it->second, entry) && m_unsaved.count(key) == 0) return;
            it->second = std::move(entry);
        }
        Save(it->first);
    }

    void Delete(std::string_view key) {
        EnsureOpen();
        const auto it = m_entries.find(key);
        if (it == m_entries.end()) return;
        const std::string name = it->first;
        m_entries.erase(it);
        Save(name);
    }

    void DeleteAll() {
        EnsureOpen();
        m_entries.clear();
        m_unsaved.clear();
        if (m_readOnly) {
            m_unsavedAll = true;
            RetryWriting();
            return;
        }
        if (!m_db) return;
        if (m_unsavedAll) {
            FlushUnsaved();
        } else if (!Run(m_deleteAll)) {
            m_unsavedAll = true;
            ReportFailure("removing every key");
        }
    }

    bool Has(std::string_view key) {
        EnsureOpen();
        return m_entries.find(key) != m_entries.end();
    }

    std::vector<std::string> Keys() {
        EnsureOpen();
        std::vector<std::string> keys;
        keys.reserve(m_entries.size());
        for (const auto& [key, entry] : m_entries) keys.push_back(key);
        return keys;
    }

private:
    sqlite3* m_db = nullptr;
    // Cached for the life of the connection; reads never reach SQLite (m_entries mirrors the table).
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;

    bool m_open = false;
    fs::path m_path;
    std::map<std::string, Entry, std::less<>> m_entries;

    // Keys whose last write failed; saved again (from m_entries) with the next write.
    std::set<std::string, std::less<>> m_unsaved;
    bool m_unsavedAll = false; // a DeleteAll that failed, to repeat before the keys in m_unsaved
    bool m_failing = false;    // a failure was logged and nothing has been saved since
    // The file was read but cannot be written: m_db is null, every change waits in m_unsaved and
    // writing is tried again now and then.
    bool m_readOnly = false;
    std::chrono::steady_clock::time_point m_lastWriteTry{};
    int m_changesSinceTry = 0;

    std::string Where() const { return m_path.empty() ? std::string("memory") : Quoted(m_path); }

    static bool SameValue(const Entry& a, const Entry& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case Kind::Int: return a.intValue == b.intValue;
        case Kind::Float: return SameBits(a.floatValue, b.floatValue);
        case Kind::String: return a.text == b.text;
        case Kind::Invalid: return false;
        }
        return false;
    }

    std::string Error(int code) const {
        return m_db ? std::string(sqlite3_errmsg(m_db)) : std::string(sqlite3_errstr(code));
    }

    // keepLog leaves the -wal file as it is (no checkpoint into the main file, no removal), for a
    // damaged file that is to be set aside whole.
    void CloseConnection(bool keepLog = false) {
        if (m_db && keepLog) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_delete);
        sqlite3_finalize(m_deleteAll);
        m_upsert = m_delete = m_deleteAll = nullptr;
        // The last connection to close checkpoints the log into the main file and removes it.
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    // Classifies a failed SQLite call for TryOpen.
    OpenResult Fail(int code, const std::string& what, std::string& reason) const {
        reason = what + ": " + Error(code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    }

    // Runs a pragma and gives back the first column of its first row.
    int Pragma(const char* sql, std::string& answer) {
        ScopedStatement statement(m_db, sql);
        if (statement.Code() != SQLITE_OK) return statement.Code();
        if (statement.Step()) {
            answer = Text(statement.Get(), 0);
            while (statement.Step()) {}
        }
        return statement.Done() ? SQLITE_OK : statement.Code();
    }

    // load: read every row into m_entries (false when taking the file up again for writing while
    // m_entries holds the newer values).
    OpenResult TryOpen(const fs::path& path, std::string& reason, bool load = true) {
        const bool inMemory = path == ":memory:";
        int code = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Fail(code, "opening", reason);
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

        std::string answer;
        if (!inMemory) {
            // WAL with synchronous=NORMAL: a commit is in the log file as soon as the write
            // returns, so it survives the game crashing or being killed; only an operating-system
            // crash or power cut can lose the last few writes, and never corrupts the file. Full
            // sync on every write would cost a disk flush per setting for no gain a player sees.
            // A file we may not write (read-only, locked) is still read; its writes then fail and
            // stay in memory. Only damage stops here.
            code = Pragma("PRAGMA journal_mode=WAL", answer);
            if (IsDamage(code)) return Fail(code, "reading the file", reason);
            // The log cannot be set up (a read-only folder, a full disk): not a file to write.
            const int primary = code & 0xff;
            if (code != SQLITE_OK && primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
                return Fail(code, "setting up the log", reason);
            if (code != SQLITE_OK || !EqualsNoCase(answer, "wal"))
                Log::Warning("Prefs: " + Quoted(path) + " could not switch to WAL (" +
                             (code != SQLITE_OK ? Error(code) : "mode '" + answer + "'") + ")");
            code = Pragma("PRAGMA synchronous=NORMAL", answer);
            if (IsDamage(code)) return Fail(code, "reading the file", reason);
            // A small log: checkpoints come early and the file is cut back after each.
            Pragma(("PRAGMA wal_autocheckpoint=" + std::to_string(kWalCheckpointPages)).c_str(), answer);
            Pragma(("PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimitBytes)).c_str(), answer);

            answer.clear();
            code = Pragma("PRAGMA quick_check", answer);
            if (code != SQLITE_OK) return Fail(code, "checking the file", reason);
            if (answer != "ok") {
                reason = "quick_check: " + answer;
                return OpenResult::Damaged;
            }
        }

        const Shape shape = CheckShape(code);
        if (shape == Shape::Unreadable) return Fail(code, "reading the table's columns", reason);
        if (shape == Shape::Wrong) {
            reason =
                "the prefs table has other columns than (key TEXT PRIMARY KEY, kind TEXT NOT "
                "NULL, value)";
            return OpenResult::Damaged;
        }
        if (shape == Shape::Missing) {
            code = sqlite3_exec(m_db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                                nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) {
                reason = "creating the table: " + Error(code);
                // SQLITE_ERROR here means the name is taken by an index or view: not our layout.
                return IsDamage(code) || code == SQLITE_ERROR ? OpenResult::Damaged : OpenResult::Failed;
            }
        }

        code = Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", m_upsert);
        if (code == SQLITE_OK) code = Prepare("DELETE FROM prefs WHERE key = ?1", m_delete);
        if (code == SQLITE_OK) code = Prepare("DELETE FROM prefs", m_deleteAll);
        if (code != SQLITE_OK) return Fail(code, "preparing statements", reason);

        if (!load) return OpenResult::Ok;
        code = Load();
        if (code != SQLITE_OK) {
            m_entries.clear();
            return Fail(code, "reading the values", reason);
        }
        return OpenResult::Ok;
    }

    // Reads a file that cannot be opened for writing: first as it stands with its log (this
    // needs the log's index file, which a read-only folder may lack), else the main file alone,
    // as SQLite reads a file on read-only media. True when its values are in m_entries.
    bool OpenReadOnly(const fs::path& path, const std::string& writeReason) {
        std::string reason;
        bool withoutLog = false;
        bool ok = ReadOnlyLoad(path, "mode=ro", reason);
        if (!ok) {
            withoutLog = true;
            ok = ReadOnlyLoad(path, "immutable=1", reason);
        }
        if (!ok) return false;
        std::error_code ec;
        const fs::path log = path.string() + "-wal";
        const bool lostLog = withoutLog && fs::exists(log, ec) && fs::file_size(log, ec) > 0 && !ec;
        m_open = true;
        m_path = path;
        m_readOnly = true;
        m_failing = true; // this warning stands for every write that fails until saving works again
        m_lastWriteTry = std::chrono::steady_clock::now();
        m_changesSinceTry = 0;
        Log::Warning("Prefs: " + Quoted(path) + " cannot be written (" + writeReason + "); playing from its " +
                     std::to_string(m_entries.size()) + " keys" +
                     (lostLog ? " (without the changes in its log, which cannot be read)" : "") +
                     ", keeping changes in memory and saving them once writing works again");
        return true;
    }

    bool ReadOnlyLoad(const fs::path& path, const char* parameter, std::string& reason) {
        // SQLite's URI form: '?' and '#' in the path must be escaped, '%' first.
        std::string uri = "file:";
        for (const char c : path.string()) {
            if (c == '%') uri += "%25";
            else if (c == '?') uri += "%3f";
            else if (c == '#') uri += "%23";
            else uri += c;
        }
        uri += std::string("?") + parameter;
        int code = sqlite3_open_v2(uri.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code == SQLITE_OK) {
            int unused = SQLITE_OK;
            code = CheckShape(unused) == Shape::Good ? Load() : SQLITE_ERROR;
            if (code != SQLITE_OK) reason = "reading it read-only: " + Error(code);
        } else {
            reason = "opening it read-only: " + Error(code);
        }
        CloseConnection();
        if (code == SQLITE_OK) return true;
        m_entries.clear();
        return false;
    }

    // Removes a file (and its side files) this store created but could not set up.
    static void RemoveNewFile(const fs::path& path) {
        std::error_code ec;
        for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(path.string() + side, ec);
    }

    // While read-only: takes the file up for writing again and saves the kept changes, once
    // enough changes or time have passed since the last try (now: at once).
    void RetryWriting(bool now = false) {
        if (!m_readOnly) return;
        const auto time = std::chrono::steady_clock::now();
        if (!now && ++m_changesSinceTry < kWriteRetryChanges && time - m_lastWriteTry < kWriteRetryInterval)
            return;
        m_lastWriteTry = time;
        m_changesSinceTry = 0;
        std::error_code ec;
        std::string reason;
        if (!fs::exists(m_path, ec) || TryOpen(m_path, reason, false) != OpenResult::Ok) {
            CloseConnection();
            return;
        }
        m_readOnly = false;
        FlushUnsaved();
        if (m_unsavedAll || !m_unsaved.empty()) {
            // Opening worked but writing still does not (a disk still full): back to waiting.
            CloseConnection();
            m_readOnly = true;
        }
    }

    enum class Shape { Missing, Good, Wrong, Unreadable };

    // Compares the prefs table's columns with ours; code is set when they cannot be read.
    Shape CheckShape(int& code) {
        ScopedStatement info(m_db, "PRAGMA table_info(prefs)");
        code = info.Code();
        if (code != SQLITE_OK) return Shape::Unreadable;
        struct Expected {
            const char* name;
            const char* type;
            int notNull; // -1: either
            int primaryKey;
        };
        const Expected columns[] = {{"key", "text", -1, 1}, {"kind", "text", 1, 0}, {"value", "", -1, 0}};
        int count = 0;
        bool good = true;
        while (info.Step()) {
            sqlite3_stmt* row = info.Get();
            if (count < 3) {
                const Expected& want = columns[count];
                good = good && EqualsNoCase(Text(row, 1), want.name) &&
                       EqualsNoCase(Text(row, 2), want.type) &&
                       (want.notNull < 0 || sqlite3_column_int(row, 3) == want.notNull) &&
                       sqlite3_column_int(row, 5) == want.primaryKey;
            }
            ++count;
        }
        code = info.Code();
        if (!info.Done()) return Shape::Unreadable;
        code = SQLITE_OK;
        if (count == 0) return Shape::Missing;
        return count == 3 && good ? Shape::Good : Shape::Wrong;
    }

    int Prepare(const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    }

    int Load() {
        ScopedStatement rows(m_db, "SELECT key, kind, value FROM prefs");
        if (rows.Code() != SQLITE_OK) return rows.Code();
        while (rows.Step()) {
            sqlite3_stmt* row = rows.Get();
            // SQLite lets a text primary key be NULL; such a row has no name to read it by.
            if (sqlite3_column_type(row, 0) == SQLITE_NULL) continue;
            const char* keyText = Text(row, 0);
            std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            m_entries[std::move(key)] = ReadRow(row);
        }
        return rows.Done() ? SQLITE_OK : rows.Code();
    }

    // Turns a stored row into an entry; a row that does not make sense becomes an invalid entry
    // that reads as the caller's default.
    static Entry ReadRow(sqlite3_stmt* row) {
        Entry entry;
        const std::string kind = Text(row, 1);
        const int type = sqlite3_column_type(row, 2);
        const auto invalid = [&](const std::string& why) {
            entry.kind = Kind::Invalid;
            entry.text = why;
            return entry;
        };
        const std::string described = "kind '" + kind + "' with a " + StorageName(type) + " value";

        if (kind == "int") {
            if (type != SQLITE_INTEGER) return invalid(described);
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return invalid(described + " out of int range");
            entry.kind = Kind::Int;
            entry.intValue = static_cast<int>(value);
            return entry;
        }
        if (kind == "float") {
            // A whole number typed into the sqlite3 shell is stored as INTEGER; it is still a number.
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return invalid(described);
            const double value = type == SQLITE_FLOAT ? sqlite3_column_double(row, 2)
                                                      : static_cast<double>(sqlite3_column_int64(row, 2));
            if (std::isnan(value) || (!std::isinf(value) && std::fabs(value) >= kFloatOverflow))
                return invalid(described + " out of float range");
            entry.kind = Kind::Float;
            entry.floatValue = static_cast<float>(value);
            return entry;
        }
        if (kind == "string") {
            if (type != SQLITE_TEXT) return invalid(described);
            const char* text = Text(row, 2);
            entry.kind = Kind::String;
            entry.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            return entry;
        }
        return invalid("the unknown kind '" + kind + "'");
    }

    // Moves a damaged file and its side files to the first free prefs.sqlite3.damaged-<N>; the side
    // files keep SQLite's naming so the set-aside copy still opens with its log.
    static fs::path MoveAside(const fs::path& path) {
        std::error_code ec;
        for (int n = 1; n < 100000; ++n) {
            const fs::path aside = path.string() + ".damaged-" + std::to_string(n);
            if (fs::exists(fs::symlink_status(aside, ec)) ||
                fs::exists(fs::symlink_status(aside.string() + "-wal", ec)) ||
                fs::exists(fs::symlink_status(aside.string() + "-shm", ec)))
                continue;
            fs::rename(path, aside, ec);
            if (ec) return {};
            for (const char* side : {"-wal", "-shm"}) {
                const fs::path from = path.string() + side;
                if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, aside.string() + side, ec);
                // A side file that will not move would be read with the fresh file; remove it.
                if (ec) fs::remove(from, ec);
            }
            return aside;
        }
        return {};
    }

    // Steps a cached statement once; true on success.
    bool Run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (code == SQLITE_DONE) return true;
        m_lastError = Error(code);
        return false;
    }

    // Brings the row for key in line with m_entries: written when present, deleted when not.
    bool WriteKey(const std::string& key) {
        const auto it = m_entries.find(key);
        sqlite3_stmt* statement = it == m_entries.end() ? m_delete : m_upsert;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != m_entries.end()) {
            const Entry& entry = it->second;
            switch (entry.kind) {
            case Kind::Int:
                sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(statement, 3, entry.intValue);
                break;
            case Kind::Float:
                sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(statement, 3, static_cast<double>(entry.floatValue));
                break;
            case Kind::String:
                sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 3, entry.text.data(), static_cast<int>(entry.text.size()),
                                  SQLITE_STATIC);
                break;
            case Kind::Invalid:
                // Only rows read from the file are invalid, and the file still holds them as is.
                return true;
            }
        }
        return Run(statement);
    }

    void Save(const std::string& key) {
        if (m_readOnly) {
            m_unsaved.insert(key);
            RetryWriting();
            return;
        }
        if (!m_db) return;
        if (m_unsavedAll || !m_unsaved.empty()) {
            m_unsaved.insert(key);
            FlushUnsaved();
            return;
        }
        if (!WriteKey(key)) {
            m_unsaved.insert(key);
            ReportFailure("saving '" + key + "'");
        }
    }

    void FlushUnsaved() {
        if (m_unsavedAll) {
            if (!Run(m_deleteAll)) {
                ReportFailure("removing every key");
                return;
            }
            m_unsavedAll = false;
        }
        while (!m_unsaved.empty()) {
            const std::string key = *m_unsaved.begin();
            if (!WriteKey(key)) {
                ReportFailure("saving '" + key + "'");
                return;
            }
            m_unsaved.erase(m_unsaved.begin());
        }
        if (m_failing) {
            m_failing = false;
            Log::Info("Prefs: saving to " + Where() + " works again; the kept changes are saved");
        }
    }

    // Logs the first failure of a run of failures, so a full disk does not flood the log.
    void ReportFailure(const std::string& what) {
        if (m_failing) return;
        m_failing = true;
        Log::Error("Prefs: " + what + " in " + Where() + " failed (" + m_lastError +
                   "); keeping the change in memory and retrying with the next write");
    }

    std::string m_lastError;
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

bool Prefs::Open(const std::filesystem::path& dataDir) {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    return store.OpenFile(dataDir);
}

void Prefs::OpenInMemory() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.OpenMemory();
}

void Prefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.CloseStore();
}

bool Prefs::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    return store.IsOpen();
}

bool Prefs::IsReadOnly() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    return store.IsReadOnly();
}

std::filesystem::path Prefs::FilePath() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    return store.Path();
}

int Prefs::GetInt(std::string_view key, int def) {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    const Entry* entry = store.Find(key);
    return entry && entry->kind == Kind::Int ? entry->intValue : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    const Entry* entry = store.Find(key);
    return entry && entry->kind == Kind::Float ? entry->floatValue : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    const Entry* entry = store.Find(key);
    return entry && entry->kind == Kind::String ? entry->text : std::string(def);
}

void Prefs::SetInt(std::string_view key, int value) {
    Entry entry;
    entry.kind = Kind::Int;
    entry.intValue = value;
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.Set(key, std::move(entry));
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite stores a NaN REAL as NULL, so it could never be read back.
        Log::Warning("Prefs: refused to store NaN under '" + std::string(key) + "'");
        return;
    }
    Entry entry;
    entry.kind = Kind::Float;
    entry.floatValue = value;
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.Set(key, std::move(entry));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Entry entry;
    entry.kind = Kind::String;
    entry.text = std::string(value);
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.Set(key, std::move(entry));
}

bool Prefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    return store.Has(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.Delete(key);
}

void Prefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    store.DeleteAll();
}

std::vector<std::string> Prefs::Keys() {
    Store& store = TheStore();
    std::lock_guard lock(store.m_mutex);
    return store.Keys();
}

} // namespace eng
