// The Dungeon tab's upgrades end to end through the executable, for a returning player whose
// wallet is put in the database beforehand: exactly seven coins buy one food production level;
// twenty diamonds buy a unit card level, whose stored record the independent reference decoder
// reads back.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using Progress = Brevant::BrevantGPlayerAmountManager;
using Brevant::Currency;

/// A player past the first battle's tutorials, holding `coins` and `diamonds`.
void SeedPlayer(const testing_support::TempDir& data, float coins, float diamonds) {
    ASSERT_TRUE(eng::Prefs::Open(data.Path()));
    for (const char* flag : {Progress::TUT_SHOWN, Progress::TUT_UPGRADE_SHOWN,
                             Progress::TUT_UPGRADE_CARD_SHOWN, Progress::TUT_SKILL_ACTIVATED})
        eng::Prefs::SetInt(flag, 1);
    eng::Prefs::SetFloat(Progress::CurrencyFormat(Currency::Coin, 0), coins);
    eng::Prefs::SetFloat(Progress::CurrencyFormat(Currency::Diamond, 0), diamonds);
    eng::Prefs::Close();
}

/// Runs the game without autoplay on the commands; every answer, in order.
std::vector<Json> Drive(const testing_support::TempDir& data, const std::vector<Json>& commands) {
    std::string input;
    for (const Json& c : commands) input += c.dump() + "\n";
    input += "{\"cmd\":\"quit\"}\n";
    const auto run = testing_support::RunProcess(
        BASTION_EXE, {"--headless", "--driver", "--seed", "7", "--data-dir", data.Path().string()}, input);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 3000);
    EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText.substr(0, 3000);
    EXPECT_EQ(run.stderrText.find("[warning]"), std::string::npos) << run.stderrText.substr(0, 3000);
    std::vector<Json> answers;
    for (const std::string& line : run.stdoutLines) answers.push_back(Json::parse(line, nullptr, false));
    EXPECT_EQ(answers.size(), commands.size() + 1);
    for (std::size_t i = 0; i < answers.size() && i < commands.size(); ++i)
        EXPECT_EQ(answers[i].value("ok", false), true) << commands[i].dump() << " -> " << answers[i].dump();
    return answers;
}

Json Tap(const std::string& name) { return {{"cmd", "tap"}, {"name", name}}; }
Json Find(const std::string& name) { return {{"cmd", "find"}, {"name", name}}; }
Json Step(int frames) { return {{"cmd", "step"}, {"frames", frames}}; }
Json State() { return {{"cmd", "state"}}; }

TEST(UpgradeDriver, SevenCoinsBuyOneFoodProductionLevel) {
    testing_support::TempDir data;
    SeedPlayer(data, 7.0f, 0.0f);
    const std::vector<Json> a =
        Drive(data, {Step(30), State(), Tap("DungeonHomeTabButton"), Step(10), Find("FoodProductionButton"),
                     Tap("FoodProductionButton"), Step(10), State(), Find("FoodProductionButton")});
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[1]["level"]["state"], "Home");
    EXPECT_EQ(a[1]["progress"]["coin"], 7.0);
    EXPECT_EQ(a[1]["progress"]["foodLvl"], 0);
    EXPECT_EQ(a[4]["active"], true);
    EXPECT_EQ(a[4]["interactable"], true) << "exactly the price is enough";
    EXPECT_EQ(a[7]["progress"]["coin"], 0.0);
    EXPECT_EQ(a[7]["progress"]["foodLvl"], 1);
    EXPECT_EQ(a[8]["interactable"], false) << "the next level costs 10";

    // The level is kept: a later launch starts with it.
    const std::vector<Json> b = Drive(data, {Step(5), State()});
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[1]["progress"]["foodLvl"], 1);
}

/// The stored text of the card-level record, as the game left it in the database.
std::string StoredCardRecord(const testing_support::TempDir& data) {
    if (!eng::Prefs::Open(data.Path())) return {};
    const std::string value = eng::Prefs::GetString("savedata_bastionblocksfernwick_tavik_card");
    eng::Prefs::Close();
    return value;
}

TEST(UpgradeDriver, TwentyDiamondsBuyACardLevelStoredInTheEncipheredRecord) {
    if (!std::ifstream(BASTION_SHARED_DIR "/tools/codec_vector.py"))
        GTEST_SKIP() << "reference decoder not found";
    testing_support::TempDir data;
    SeedPlayer(data, 0.0f, 20.0f);
    const std::vector<Json> a =
        Drive(data, {Step(30), Tap("DungeonHomeTabButton"), Step(10), Tap("CardsViewButton"), Step(10),
                     Find("BoostUpgradeCardButton"), Tap("BoostUpgradeCardButton"), Step(10), State()});
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[5]["interactable"], true);
    EXPECT_EQ(a[8]["progress"]["diamond"], 0.0);
    EXPECT_EQ(a[8]["progress"]["cardLvl"], Json::parse("[[1,0,0,0],[0,0,0,0],[0,0,0,0]]"));

    const std::string stored = StoredCardRecord(data);
    ASSERT_FALSE(stored.empty());
    const auto decoded = testing_support::RunProcess(
        "python3", {BASTION_SHARED_DIR "/tools/codec_vector.py", "decrypt", stored}, "");
    ASSERT_EQ(decoded.exitCode, 0);
    ASSERT_FALSE(decoded.stdoutLines.empty());
    EXPECT_EQ(
        Json::parse(decoded.stdoutLines.front(), nullptr, false),
        Json::parse(R"({"m_cards":[{"enemyID":0,"healthLvl":1,"damageLvl":0,"shieldLvl":0,"speedLvl":0}]})"));
}

} // namespace
