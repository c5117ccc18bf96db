// The skin and shop panels through the executable, on a launch after the first: upgrading the Hat
// on the Upgrade tab raises the player castle's health at once and counts its coins for a
// spend-coins mission (whose record the independent reference decoder reads back), and buying a
// gold pack on the Shop tab exchanges its diamonds for coins, a second one the diamonds do not
// reach showing the notice.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "helpers/BrevantGTypes.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using Progress = Brevant::BrevantGPlayerAmountManager;
using Brevant::Currency;

std::string Cmd(const Json& command) { return command.dump() + "\n"; }
std::string Tap(const std::string& name) { return Cmd({{"cmd", "tap"}, {"name", name}}); }
std::string Step(int frames) { return Cmd({{"cmd", "step"}, {"frames", frames}}); }
std::string State() { return Cmd({{"cmd", "state"}}); }

constexpr const char* kDate = "2026-03-14";

// The reference tool's record text for that JSON, or its decoding of a stored one; empty when it
// failed.
std::string Reference(const std::string& mode, const std::string& text) {
    const auto r = testing_support::RunProcess("python3", {BASTION_SHARED_DIR "/tools/codec_vector.py", mode, text}, "");
    return r.exitCode == 0 && !r.stdoutLines.empty() ? r.stdoutLines.front() : std::string();
}

TEST(ShopDriver, ASkinRaisesTheCastlesHealthAndAPackTradesDiamondsForCoins) {
    if (!std::ifstream(BASTION_SHARED_DIR "/tools/codec_vector.py")) GTEST_SKIP() << "reference codec not found";
    // Today's mission, written by the reference tool: spend 500 coins.
    const std::string spendMission =
        Reference("encrypt", R"({"m_type":1,"m_index":1,"m_targetAmount":500,"m_currAmount":0})");
    ASSERT_FALSE(spendMission.empty());
    // The game's record key: its save head (from the product name) and the mission tag.
    const std::string missionKey = std::string("savedata_bastionblocks") + Brevant::BrevantGMissionHandler::TAG;

    testing_support::TempDir data;
    ASSERT_TRUE(eng::Prefs::Open(data.Path()));
    eng::Prefs::SetString(missionKey, spendMission);
    eng::Prefs::SetString(Brevant::BrevantGMissionHandler::LAST_DATE, kDate);
    eng::Prefs::SetInt(Brevant::BrevantGMissionHandler::ACTIVE_DAY, 2);
    eng::Prefs::SetInt(Brevant::BrevantGMissionHandler::MISSION_COUNT, 1);
    Progress::ForgetCache();
    Progress::SetTUTShown();
    Progress::SetGameCurrency(1000.0f, Currency::Coin);
    Progress::SetGameCurrency(10.0f, Currency::CharSkin);
    Progress::SetGameCurrency(25.0f, Currency::Diamond);
    eng::Prefs::Close();
    Progress::ForgetCache();

    std::string in;
    in += Step(30);                                   // 0
    in += State();                                    // 1: home, fresh castle
    in += Tap("UpgradeHomeTabButton");                // 2
    in += Tap("HatCharSkinButtonNode");               // 3
    in += Tap("UpgradeSkinButton");                   // 4
    in += Step(2);                                    // 5
    in += State();                                    // 6: the Hat at level 1
    in += Tap("ShopHomeTabButton");                   // 7
    in += Tap("ShopItemBuyButton");                   // 8: the first gold pack, 20 diamonds
    in += Step(2);                                    // 9
    in += State();                                    // 10
    in += Tap("ShopItemBuyButton");                   // 11: 5 diamonds left
    in += Step(2);                                    // 12
    in += State();                                    // 13
    in += Tap("BattleHomeTabButton");                 // 14
    in += Step(2);                                    // 15
    in += State();                                    // 16
    in += Cmd({{"cmd", "quit"}});
    const auto run = testing_support::RunProcess(
        BASTION_EXE, {"--headless", "--driver", "--seed", "7", "--date", kDate, "--data-dir", data.Path().string()},
        in);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 3000);
    EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText.substr(0, 3000);
    std::vector<Json> a;
    for (const auto& line : run.stdoutLines) {
        a.push_back(Json::parse(line, nullptr, false));
        EXPECT_EQ(a.back().value("ok", false), true) << a.size() - 1 << ": " << line.substr(0, 300);
    }
    ASSERT_EQ(a.size(), 18u) << run.stderrText.substr(0, 3000);

    const Json& fresh = a[1];
    EXPECT_EQ(fresh["level"]["state"], "Home");
    EXPECT_EQ(fresh["missions"]["current"]["type"], "SpendCoins") << "the reference record was read";
    EXPECT_EQ(fresh["castles"]["player"]["fullHp"], 100);

    const Json& skinned = a[6];
    EXPECT_EQ(skinned["progress"]["skinLvl"][static_cast<int>(Brevant::CharSkin::Hat)], 1);
    EXPECT_EQ(skinned["progress"]["coin"], 850);
    EXPECT_EQ(skinned["progress"]["skinParts"], 8);
    EXPECT_EQ(skinned["castles"]["player"]["fullHp"], 105) << "the castle behind the home screen follows";
    EXPECT_EQ(skinned["castles"]["player"]["hp"], 105);
    EXPECT_EQ(skinned["missions"]["current"]["amount"], 150) << "the skin's coins count as spent";

    const Json& bought = a[10];
    EXPECT_EQ(bought["progress"]["diamond"], 5);
    EXPECT_EQ(bought["progress"]["coin"], 1350);
    EXPECT_TRUE(bought["popup"].is_null());

    const Json& refused = a[13];
    EXPECT_EQ(refused["progress"]["diamond"], 5);
    EXPECT_EQ(refused["progress"]["coin"], 1350);
    ASSERT_TRUE(refused["popup"].is_string()) << refused["popup"].dump();
    EXPECT_EQ(refused["popup"].get<std::string>().rfind("Not Enough ", 0), 0u) << refused["popup"].dump();

    EXPECT_EQ(a[16]["castles"]["player"]["fullHp"], 105) << "the Battle tab keeps it";
    EXPECT_EQ(a[16]["missions"]["current"]["amount"], 150) << "diamonds paid for packs are not coins spent";

    // The mission record the purchase wrote, read by the reference decoder.
    ASSERT_TRUE(eng::Prefs::Open(data.Path()));
    const std::string stored = eng::Prefs::GetString(missionKey);
    eng::Prefs::Close();
    EXPECT_EQ(Json::parse(Reference("decrypt", stored), nullptr, false),
              Json::parse(R"({"m_type":1,"m_index":1,"m_targetAmount":500,"m_currAmount":150})"));
}

} // namespace
