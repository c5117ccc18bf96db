// The Dungeon tab's upgrades end to end through the executable, for a returning player whose
// wallet is put in the database beforehand: exactly seven coins buy one food production level;
// twenty diamonds buy a unit card level, whose stored record the independent reference decoder
// reads back; and both views fit the screen at every size.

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

/// Runs the game without autoplay on the commands (with the extra flags); every answer, in order.
std::vector<Json> Drive(const testing_support::TempDir& data, const std::vector<Json>& commands,
                        const std::vector<std::string>& extra = {}) {
    std::string input;
    for (const Json& c : commands) input += c.dump() + "\n";
    input += "{\"cmd\":\"quit\"}\n";
    std::vector<std::string> args = {"--headless", "--driver",   "--seed",
                                     "7",          "--data-dir", data.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = testing_support::RunProcess(BASTION_EXE, args, input);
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

namespace {

// The parts of both views of the Dungeon tab lie wholly on the screen at the phone's two sizes and
// in a landscape window.
TEST(UpgradeDriver, TheDungeonTabsViewsStayOnScreenAtEverySize) {
    const std::vector<std::string> army = {"ArmyViewButton",   "CardsViewButton",    "UnlockEnemyNode0",
                                           "UnlockEnemyNode2", "FoodProductionNode", "BaseHealthNode"};
    const std::vector<std::string> cards = {"EnemyTabButton0",  "EnemyTabButton2", "CardUpgradeNode0",
                                            "CardUpgradeNode3", "CardInfo",        "BoostUpgradeCardButton"};
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 540}}) {
        const std::string screen = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(screen);
        testing_support::TempDir data;
        SeedPlayer(data, 0.0f, 0.0f);
        std::vector<Json> commands = {Step(30), Tap("DungeonHomeTabButton"), Step(20)};
        for (const std::string& part : army) commands.push_back(Find(part));
        commands.push_back(Tap("CardsViewButton"));
        commands.push_back(Step(20));
        for (const std::string& part : cards) commands.push_back(Find(part));

        const std::vector<Json> answers = Drive(data, commands, {"--screen", screen});
        ASSERT_EQ(answers.size(), commands.size() + 1);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (commands[i]["cmd"] != "find") continue;
            const Json& found = answers[i];
            const std::string part = commands[i]["name"];
            ASSERT_EQ(found.value("active", false), true) << part << ": " << found.dump();
            const Json& r = found["rect"];
            const double x = r[0], y = r[1], w = r[2], h = r[3];
            EXPECT_TRUE(w > 0.0 && h > 0.0 && x >= 0.0 && y >= 0.0 && x + w <= size.w && y + h <= size.h)
                << part << " at " << r.dump();
        }
    }
}

} // namespace
