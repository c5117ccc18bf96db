// The enciphered mission record as it lands in the player's database, read back by the
// independent reference decoder (python3 hashlib + openssl), not by our own codec.

#include <cstdlib>
#include <fstream>
#include <string_view>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// The reference decoder, in the tools beside the project; BASTION_SHARED_DIR in the environment
// points elsewhere (a test checks how a missing decoder is handled).
std::string ReferenceDecoder() {
    const char* dir = std::getenv("BASTION_SHARED_DIR");
    return std::string(dir && *dir ? dir : BASTION_SHARED_DIR) + "/tools/codec_vector.py";
}

std::string StoredMissionRecord(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const char* sql =
            "SELECT value FROM prefs WHERE key = 'savedata_bastionblocksfernwick_tavik_mission_'";
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

void OverwriteMissionRecord(const std::filesystem::path& db, const std::string& text) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(
            handle, "UPDATE prefs SET value = ? WHERE key = 'savedata_bastionblocksfernwick_tavik_mission_'",
            -1, &stmt, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(stmt, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
}

Json ReferenceDecode(const std::string& stored) {
    auto r = testing_support::RunProcess("python3", {ReferenceDecoder(), "decrypt", stored}, "");
    if (r.exitCode != 0 || r.stdoutLines.empty()) return nullptr;
    return Json::parse(r.stdoutLines.front(), nullptr, false);
}

Json RunState(const testing_support::TempDir& data) {
    auto r = testing_support::RunProcess(
        BASTION_EXE, {"--headless", "--driver", "--date", "2026-12-30", "--data-dir", data.Path().string()},
        "{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n");
    if (r.exitCode != 0 || r.stdoutLines.empty()) return nullptr;
    return Json::parse(r.stdoutLines.front(), nullptr, false);
}

TEST(SaveRecord, FirstStartStoresAKillMissionAndADamagedRecordIsReplaced) {
    // A clean clone has no reference decoder beside it and skips; CI always has one, so there a
    // missing decoder is a broken set-up and fails.
    if (!std::ifstream(ReferenceDecoder())) {
        const char* ci = std::getenv("CI");
        if (ci && std::string_view(ci) == "true")
            FAIL() << "reference decoder " << ReferenceDecoder() << " not found (CI=true)";
        GTEST_SKIP() << "reference decoder not found";
    }
    testing_support::TempDir data;
    const auto db = data.Path() / "prefs.sqlite3";

    Json state = RunState(data);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["missions"]["current"]["type"], "KillEnemy");
    EXPECT_EQ(state["progress"]["enemyList"], Json::array({0}));

    Json record = ReferenceDecode(StoredMissionRecord(db));
    EXPECT_EQ(record, Json::parse(R"({"m_type":2,"m_index":1,"m_targetAmount":6,"m_currAmount":0})"));

    OverwriteMissionRecord(db, "not a record at all");
    state = RunState(data);
    ASSERT_TRUE(state.is_object());
    EXPECT_FALSE(state["missions"]["current"].is_null()) << "a fresh mission replaces the unreadable one";
    Json replaced = ReferenceDecode(StoredMissionRecord(db));
    ASSERT_TRUE(replaced.is_object()) << "the damaged text was overwritten with a readable record";
    EXPECT_EQ(replaced["m_index"], 1);
    EXPECT_EQ(replaced["m_currAmount"], 0);
}

} // namespace
