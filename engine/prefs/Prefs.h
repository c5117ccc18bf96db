#pragma once
// Player preferences: int, float and string values under text keys, kept in a SQLite file.
//
// The file is `prefs.sqlite3` in the data directory with one table
//     prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)
// where kind is 'int', 'float' or 'string' and value is an INTEGER, a REAL (the float widened to
// double, so it narrows back bit-exactly) or TEXT, so the file can be inspected with `sqlite3`.
//
// Every write goes to the file at once. Reads come from memory. Nothing here throws or stops the
// game: a damaged file is moved aside and the store starts empty; a failed write is logged and the
// value lives on in memory (and is saved with the next write that succeeds); a file that can be
// read but not written (a read-only folder or mount, a full disk) is played from as it stands,
// with one warning, while changes wait in memory and writing is tried again now and then and at
// Close; a first start that cannot set up its file leaves none behind; a read of a missing
// key, of a key stored with another kind, or of a hand-edited row that makes no sense gives the
// caller's default. Use from the main thread; calls are serialised, so other threads are safe too.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefs {
public:
    /// Opens (creating when missing) dataDir/prefs.sqlite3; false when it had to fall back to memory.
    /// A file that can only be read opens read-only (true, see IsReadOnly).
    static bool Open(const std::filesystem::path& dataDir);
    /// Opens a fresh, empty store that lives in memory only (for tests and tools).
    static void OpenInMemory();
    /// Closes the store; the next read or write opens an in-memory store.
    static void Close();
    /// True while a store (file or memory) is open.
    static bool IsOpen();
    /// True while the open file could be read but not written: changes wait in memory.
    static bool IsReadOnly();
    /// Path of the open file; empty when closed or in memory.
    static std::filesystem::path FilePath();

    /// The int under key, or def when missing or stored with another kind.
    static int GetInt(std::string_view key, int def = 0);
    /// The float under key, or def when missing or stored with another kind.
    static float GetFloat(std::string_view key, float def = 0.0f);
    /// The string under key, or def when missing or stored with another kind.
    static std::string GetString(std::string_view key, std::string_view def = "");

    /// Stores an int under key, replacing whatever was there.
    static void SetInt(std::string_view key, int value);
    /// Stores a float under key, replacing whatever was there; NaN is refused with a warning.
    static void SetFloat(std::string_view key, float value);
    /// Stores a string under key, replacing whatever was there.
    static void SetString(std::string_view key, std::string_view value);

    /// True when some value (of any kind) is stored under key.
    static bool HasKey(std::string_view key);
    /// Removes key and its value.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Every stored key, sorted.
    static std::vector<std::string> Keys();
};

} // namespace eng
