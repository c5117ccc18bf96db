// The battle's pages end to end through the executable: the built-in player wins the first battle
// through its result and reward pages, the pause page freezes the battle and lets it go on through
// taps and the back key, giving up pays the won waves, and the HUD stays on screen at other sizes.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/BrevantGGameplayResources.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "helpers/BrevantGTypes.h"
#include "support/Process.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using Brevant::Currency;
using Resources = Brevant::BrevantGGameplayResources;

// Driver commands, each with a label its answer is read back by.
class Script {
public:
    Script& Do(const std::string& label, const Json& command) {
        m_labels.push_back(label);
        m_input += command.dump() + "\n";
        return *this;
    }
    Script& State(const std::string& label) { return Do(label, {{"cmd", "state"}}); }
    Script& Step(const std::string& label, int frames) {
        return Do(label, {{"cmd", "step"}, {"frames", frames}});
    }
    Script& Until(const std::string& label, const std::string& path, const Json& value, int maxFrames) {
        return Do(label, {{"cmd", "until"}, {"path", path}, {"equals", value}, {"max_frames", maxFrames}});
    }
    Script& Tap(const std::string& label, const std::string& name) {
        return Do(label, {{"cmd", "tap"}, {"name", name}});
    }
    Script& Find(const std::string& label, const std::string& name) {
        return Do(label, {{"cmd", "find"}, {"name", name}});
    }

    // Runs the game with autoplay on seed 7 and the extra flags; every command must succeed.
    std::map<std::string, Json> Run(const std::vector<std::string>& extra) const {
        testing_support::TempDir data;
        return Run(extra, data, true);
    }
    // The same on a data directory of the caller's (a later launch sees what an earlier stored).
    std::map<std::string, Json> Run(const std::vector<std::string>& extra,
                                    const testing_support::TempDir& data, bool autoplay) const {
        std::vector<std::string> args = {"--headless", "--driver",   "--seed",
                                         "7",          "--data-dir", data.Path().string()};
        if (autoplay) args.push_back("--autoplay");
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = testing_support::RunProcess(BASTION_EXE, args, m_input + "{\"cmd\":\"quit\"}\n");
        EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 4000);
        EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText.substr(0, 4000);
        EXPECT_EQ(run.stdoutLines.size(), m_labels.size() + 1) << run.stderrText.substr(0, 4000);
        std::map<std::string, Json> answers;
        for (std::size_t i = 0; i < m_labels.size() && i < run.stdoutLines.size(); ++i) {
            Json answer = Json::parse(run.stdoutLines[i], nullptr, false);
            EXPECT_EQ(answer.value("ok", false), true) << m_labels[i] << ": " << answer.dump().substr(0, 300);
            answers[m_labels[i]] = std::move(answer);
        }
        return answers;
    }

private:
    std::vector<std::string> m_labels;
    std::string m_input;
};

// The progress fields of the snapshot, by the currency they count.
struct WalletField {
    const char* field;
    Currency currency;
};
constexpr WalletField kWallet[] = {{"coin", Currency::Coin},
                                   {"diamond", Currency::Diamond},
                                   {"skinParts", Currency::CharSkin},
                                   {"skillParts", Currency::Skill},
                                   {"star", Currency::Star}};

double Amount(const Json& state, const char* field) { return state["progress"][field].get<double>(); }

int RewardOf(const std::vector<int>& rewards, Currency c) {
    const auto i = static_cast<std::size_t>(c);
    return i < rewards.size() ? rewards[i] : 0;
}

// Each currency grew by exactly `paid` between two snapshots, or by twice that for all of them
// when the player claimed twice by watching a video; coins may also have come from pickups
// landing meanwhile.
void ExpectPaid(const Json& before, const Json& after, const std::vector<int>& paid) {
    const int diamonds = RewardOf(paid, Currency::Diamond);
    const double diamondGain = Amount(after, "diamond") - Amount(before, "diamond");
    const int factor = diamonds > 0 && diamondGain == 2.0 * diamonds ? 2 : 1;
    for (const WalletField& w : kWallet) {
        SCOPED_TRACE(w.field);
        const double gained = Amount(after, w.field) - Amount(before, w.field);
        if (w.currency == Currency::Coin)
            EXPECT_GE(gained, factor * RewardOf(paid, w.currency));
        else
            EXPECT_EQ(gained, factor * RewardOf(paid, w.currency));
    }
}

bool HasPage(const Json& state, const std::string& page) {
    for (const Json& p : state["pages"])
        if (p == page) return true;
    return false;
}

Resources::RewardArrays Rewards() { return Resources::LoadContent(Resources::DefaultDir()).m_rewards; }

TEST(BattlePagesDriver, AutoplayWinsTheFirstBattleThroughItsResultAndRewardPages) {
    Script s;
    s.Until("waveWon", "pages.0", "BrevantGEndWaveMenu", 3000).State("waveMenu");
    s.Until("nextWave", "level.state", "Play", 900).State("nextWavePlay");
    s.Until("chestOpen", "pages.0", "BrevantG2RewardMenu", 6000).State("chest");
    s.Until("chestClaimed", "flying.0.currency", "Coin", 900).State("chestFlying");
    s.Until("chestClosed", "pages.0", "BrevantGHUDMenu", 900).State("afterChest");
    // The last wave is won by the kills or by breaking the castle; either way the battle is over.
    s.Until("battleWon", "progress.lastBattle", 1, 20000).State("winMenu");
    s.Until("nextBattleBoard", "level.battle", 1, 3000);
    s.Until("nextBattle", "level.state", "Play", 3000).State("nextBattle");
    auto a = s.Run({});
    ASSERT_FALSE(::testing::Test::HasFailure());

    const Json& waveMenu = a["waveMenu"];
    EXPECT_EQ(waveMenu["level"]["state"], "EndBattle");
    EXPECT_EQ(waveMenu["level"]["wave"], 1);
    EXPECT_EQ(waveMenu["flying"], Json::array()) << "the wave's stars have landed before its page shows";
    EXPECT_GT(Amount(waveMenu, "star"), 0.0) << "the won wave's stars are credited";
    EXPECT_FALSE(HasPage(a["nextWavePlay"], "BrevantGEndWaveMenu")) << "autoplay continued";
    EXPECT_EQ(a["nextWavePlay"]["level"]["wave"], 1);

    // The chest after the third wave pays the first chest's rewards, once.
    const Resources::RewardArrays rewards = Rewards();
    EXPECT_EQ(a["chest"]["level"]["wave"], 3);
    const Json& flying = a["chestFlying"]["flying"];
    ASSERT_FALSE(flying.empty());
    for (const Json& icon : flying) EXPECT_GT(icon["amount"].get<int>(), 0) << icon.dump();
    EXPECT_EQ(a["afterChest"]["flying"], Json::array()) << "every icon has landed";
    ExpectPaid(a["chest"], a["afterChest"], rewards.m_wave1Rewards);

    // Winning the battle unlocks the next one (the battle-won menu's reward is checked in the
    // scene's own tests: here the soldiers may break the castle first).
    const Json& win = a["winMenu"];
    EXPECT_EQ(win["progress"]["lastBattle"], 1);
    EXPECT_GT(Amount(win, "star"), Amount(a["afterChest"], "star")) << "the later waves' stars";
    EXPECT_FALSE(HasPage(a["nextBattle"], "BrevantGEndBattleWinMenu"));
    EXPECT_FALSE(HasPage(a["nextBattle"], "BrevantGEndBattleMenu"));
    EXPECT_EQ(a["nextBattle"]["level"]["battle"], 1);
    EXPECT_EQ(a["nextBattle"]["level"]["wave"], 0);

    for (const auto& [label, answer] : a) {
        if (!answer.contains("popup")) continue;
        EXPECT_EQ(answer["popup"], nullptr) << label;
    }
}

using Picture = testing_support::Screenshot;

TEST(BattlePagesDriver, SoldiersBreakTheOpponentCastleAndTheBattleGoesOnAtTheNextWave) {
    testing_support::TempDir shots;
    const std::string hitPng = (shots.Path() / "castle_hit.png").string();
    Script s;
    s.Until("play", "level.state", "Play", 3000).Step("march", 60 * 9).State("hitting");
    s.Do("hitShot", {{"cmd", "screenshot"}, {"path", hitPng}});
    s.Until("broken", "castles.opp.alive", false, 60 * 200).State("broken");
    s.Until("menu", "pages.0", "BrevantGEndBattleMenu", 60 * 20).State("menu");
    s.Until("reloaded", "castles.opp.alive", true, 60 * 30);
    s.Until("board", "level.state", "Board", 60 * 10).State("board");
    auto a = s.Run({"--render", "offscreen"});
    ASSERT_FALSE(::testing::Test::HasFailure());

    // The soldiers reach the castle in view: it takes hits and drops coins.
    const Json& hitting = a["hitting"];
    EXPECT_LT(hitting["castles"]["opp"]["hp"].get<double>(),
              hitting["castles"]["opp"]["fullHp"].get<double>());
    const Json& broken = a["broken"];
    EXPECT_EQ(broken["level"]["state"], "EndBattle");
    EXPECT_EQ(broken["castles"]["opp"]["hp"], 0.0);
    EXPECT_TRUE(broken["castles"]["player"]["alive"].get<bool>());
    const int wave = broken["level"]["wave"].get<int>();
    EXPECT_GT(wave, 0) << "the broken castle won the wave";
    EXPECT_GT(Amount(a["menu"], "coin"), 0.0) << "coins from the castle hits";

    // The scene is loaded again and goes straight on to the next wave, with a whole castle.
    const Json& board = a["board"];
    EXPECT_EQ(board["level"]["wave"], wave);
    EXPECT_EQ(board["level"]["battle"], 0);
    EXPECT_EQ(board["castles"]["opp"]["hp"], board["castles"]["opp"]["fullHp"]);
    EXPECT_FALSE(HasPage(board, "BrevantGHomeMenu"));
    const Picture hit(hitPng);
    EXPECT_EQ(hit.w, 540) << "the castle hit was drawn";
}

double UnitsMoved(const Json& before, const Json& after) {
    double most = 0.0;
    for (std::size_t i = 0; i < before["units"].size() && i < after["units"].size(); ++i) {
        const Json& u = before["units"][i];
        const Json& v = after["units"][i];
        most = std::max({most, std::abs(u["x"].get<double>() - v["x"].get<double>()),
                         std::abs(u["y"].get<double>() - v["y"].get<double>())});
    }
    return most;
}

TEST(BattlePagesDriver, PauseFreezesTheBattleAndTheBackKeyOrResumeLetsItGoOn) {
    testing_support::TempDir shots;
    const std::string hudPng = (shots.Path() / "hud.png").string();
    const std::string pausePng = (shots.Path() / "pause.png").string();
    Script s;
    s.Until("play", "level.state", "Play", 2000)
        .Until("march", "units.0.side", "player", 900)
        .Step("out", 20);
    s.Do("hudShot", {{"cmd", "screenshot"}, {"path", hudPng}});
    s.Tap("pauseTap", "PauseButton").State("paused");
    // Let the units settle where they stand, then watch them.
    s.Step("settle", 20).State("frozenA").Step("wait", 60).State("frozenB");
    s.Find("resumeButton", "ExitButton");
    s.Do("pauseShot", {{"cmd", "screenshot"}, {"path", pausePng}});
    s.Do("backResume", {{"cmd", "key"}, {"name", "escape"}}).State("resumedByBack");
    s.Step("run", 30).Do("backPause", {{"cmd", "key"}, {"name", "escape"}}).State("pausedByBack");
    s.Step("enter", 30).Tap("resumeTap", "ExitButton").State("resumedByTap");
    s.Step("run2", 30).State("running");
    auto a = s.Run({"--render", "offscreen"});
    ASSERT_FALSE(::testing::Test::HasFailure());

    for (const char* label : {"paused", "pausedByBack", "frozenB"}) {
        SCOPED_TRACE(label);
        ASSERT_FALSE(a[label]["pages"].empty());
        EXPECT_EQ(a[label]["pages"][0], "BrevantGPauseMenu");
        EXPECT_EQ(a[label]["level"]["paused"], true);
        EXPECT_EQ(a[label]["level"]["state"], "Play");
    }
    for (const char* label : {"resumedByBack", "resumedByTap", "running"}) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(HasPage(a[label], "BrevantGPauseMenu"));
        EXPECT_EQ(a[label]["level"]["paused"], false);
        EXPECT_GT(a[label]["level"]["gameSpeed"].get<double>(), 0.0);
        EXPECT_EQ(a[label]["level"]["state"], "Play");
    }

    const Json& frozenA = a["frozenA"];
    const Json& frozenB = a["frozenB"];
    ASSERT_FALSE(frozenA["units"].empty()) << "units are out on the field";
    EXPECT_EQ(frozenA["units"].size(), frozenB["units"].size());
    EXPECT_LT(UnitsMoved(frozenA, frozenB), 0.01) << "a second of pause moves nobody";
    EXPECT_EQ(frozenA["castles"], frozenB["castles"]);
    EXPECT_EQ(frozenA["level"]["spawnLeft"], frozenB["level"]["spawnLeft"]);

    // The pause page covers the HUD: its green resume button sits where the battle was.
    const Picture hud(hudPng), pause(pausePng);
    ASSERT_FALSE(hud.rgba.empty());
    ASSERT_FALSE(pause.rgba.empty());
    ASSERT_EQ(hud.w, 540);
    ASSERT_EQ(pause.h, 960);
    const Json rect = a["resumeButton"]["rect"];
    const int x0 = rect[0].get<int>(), y0 = rect[1].get<int>();
    const int x1 = x0 + rect[2].get<int>(), y1 = y0 + rect[3].get<int>();
    int changed = 0, green = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pause.At(x, y);
            const unsigned char* q = hud.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++changed;
            if (p[1] > p[0] + 40 && p[1] > p[2] + 40) ++green;
            ++total;
        }
    }
    EXPECT_GT(changed, total / 2);
    EXPECT_GT(green, total / 3);
}

TEST(BattlePagesDriver, GivingUpPaysTheWonWavesThenHomeAndFightStartTheBattleOver) {
    Script s;
    s.Until("waveWon", "level.wave", 1, 3000).Until("play", "level.state", "Play", 900).Step("march", 100);
    s.Tap("pauseTap", "PauseButton").Step("enter", 30).State("paused");
    s.Tap("endTap", "EndBattleButton");
    s.Until("rewardOpen", "pages.0", "BrevantG2RewardMenu", 60)
        .State("reward")
        .Find("claim", "CollectButton");
    // Autoplay claims it once its button has slid in.
    s.Until("lost", "pages.0", "BrevantGEndBattleLoseMenu", 900).State("loseMenu");
    // The battle scene loads again into Home, on the Battle tab; autoplay taps FIGHT there.
    s.Until("home", "pages.0", "BrevantGHomeMenu", 900).State("homeState").Find("battleTab", "BattleTab");
    s.Until("replayed", "level.state", "Board", 900).State("board");
    auto a = s.Run({});
    ASSERT_FALSE(::testing::Test::HasFailure());

    EXPECT_EQ(a["paused"]["level"]["wave"], 1);
    const Json& reward = a["reward"];
    EXPECT_EQ(reward["level"]["paused"], true) << "the battle stays frozen under the reward page";
    EXPECT_TRUE(HasPage(reward, "BrevantGPauseMenu"));

    EXPECT_EQ(a["claim"]["found"], true);

    // One won wave: its share of every currency, no stars.
    ExpectPaid(reward, a["loseMenu"], Rewards().m_finishWaveRewards);
    EXPECT_EQ(a["loseMenu"]["level"]["state"], "EndBattle");
    EXPECT_FALSE(HasPage(a["loseMenu"], "BrevantGPauseMenu"));
    EXPECT_EQ(a["loseMenu"]["progress"]["lastBattle"], 0);

    EXPECT_EQ(a["homeState"]["level"]["state"], "Home");
    EXPECT_EQ(a["battleTab"]["active"], true) << "Home opens on the Battle tab";
    const Json& board = a["board"];
    EXPECT_FALSE(HasPage(board, "BrevantGEndBattleLoseMenu")) << "autoplay tapped replay";
    EXPECT_FALSE(HasPage(board, "BrevantGHomeMenu")) << "FIGHT closed Home";
    EXPECT_EQ(board["level"]["battle"], 0);
    EXPECT_EQ(board["level"]["wave"], 0) << "the battle starts over";
    EXPECT_EQ(board["level"]["paused"], false);
}

TEST(BattlePagesDriver, ClearingWorldOneOpensWorldTwoAndEveryLaterLaunchStartsAtHome) {
    testing_support::TempDir data;
    Script first;
    first.Until("cleared", "progress.lastBattle", 1, 30000);
    first.Until("home", "pages.0", "BrevantGHomeMenu", 3000).State("homeState");
    // Autoplay pages on to World 2 and fights it.
    first.Until("world2", "level.battle", 1, 600).Until("board", "level.state", "Board", 600).State("board");
    auto a = first.Run({}, data, true);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(a["homeState"]["level"]["state"], "Home");
    EXPECT_EQ(a["board"]["level"]["wave"], 0);

    // A second launch, played by hand: Home on World 2, which can be fought; World 3 cannot.
    Script second;
    second.Step("start", 30).State("launch");
    // The coins won light the Upgrade and Card dots; each hint wants its tab tapped once, the
    // Card one coming once the Upgrade one has gone.
    second.Step("waitUpgrade", 90).Tap("upgradeHint", "UpgradeHomeTabButton").Tap("fromUpgrade", "BattleHomeTabButton");
    second.Step("waitCard", 90).Tap("cardHint", "CardHomeTabButton").Tap("fromCard", "BattleHomeTabButton");
    second.Step("hintsDone", 10);
    second.Find("fight", "BattleButton");
    second.Tap("next", "NextMapButton").Step("paged", 10).Find("locked", "BattleButton");
    second.Tap("back", "PrevMapButton").Step("pagedBack", 10).Tap("fightTap", "BattleButton");
    second.Step("fought", 10).State("fightState");
    auto b = second.Run({}, data, false);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(b["launch"]["level"]["state"], "Home");
    ASSERT_FALSE(b["launch"]["pages"].empty());
    EXPECT_EQ(b["launch"]["pages"][0], "BrevantGHomeMenu");
    EXPECT_EQ(b["fight"]["interactable"], true);
    EXPECT_EQ(b["locked"]["interactable"], false) << "World 3 waits for World 2";
    EXPECT_EQ(b["fightState"]["level"]["state"], "Board");
    EXPECT_EQ(b["fightState"]["level"]["battle"], 1);
    EXPECT_EQ(b["fightState"]["level"]["wave"], 0);
}

// Rect [x, y, w, h] of a found entity lies on a screen of w × h pixels.
void ExpectOnScreen(const Json& found, int w, int h, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(found["found"], true);
    EXPECT_EQ(found["active"], true);
    const Json& r = found["rect"];
    ASSERT_TRUE(r.is_array()) << found.dump();
    const double x = r[0], y = r[1], rw = r[2], rh = r[3];
    EXPECT_GT(rw, 0.0);
    EXPECT_GT(rh, 0.0);
    EXPECT_GE(x, 0.0);
    EXPECT_GE(y, 0.0);
    EXPECT_LE(x + rw, w);
    EXPECT_LE(y + rh, h);
}

TEST(BattlePagesDriver, HudAndPausePageStayOnScreenAtEverySize) {
    const char* const hudParts[] = {"PauseButton", "MissionBarHolder", "SpawnRow", "TopBar",
                                    "CoinBar",     "StarBar",          "WaveMeter"};
    struct Size {
        int w, h;
    };
    std::map<std::string, Json> reference;
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 540}}) {
        const std::string screen = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(screen);
        Script s;
        // The first battle opens with the tutorial's last word; the HUD is the player's after it.
        s.Until("play", "level.state", "Play", 2000).Until("tutorialDone", "level.tutShowing", false, 300);
        for (const char* part : hudParts) s.Find(part, part);
        s.Tap("pauseTap", "PauseButton").Step("enter", 30).State("paused");
        s.Find("ExitButton", "ExitButton").Find("EndBattleButton", "EndBattleButton");
        auto a = s.Run({"--screen", screen});
        if (::testing::Test::HasFailure()) return;

        for (const char* part : hudParts) ExpectOnScreen(a[part], size.w, size.h, part);
        ASSERT_FALSE(a["paused"]["pages"].empty());
        EXPECT_EQ(a["paused"]["pages"][0], "BrevantGPauseMenu")
            << "the pause button takes a tap at this size";
        for (const char* part : {"ExitButton", "EndBattleButton"})
            ExpectOnScreen(a[part], size.w, size.h, part);

        // A portrait screen twice the reference size lays out the same, twice as large.
        if (size.w == 540) reference = a;
        if (size.w == 1080) {
            for (const char* part : hudParts) {
                SCOPED_TRACE(part);
                for (std::size_t i = 0; i < 4; ++i)
                    EXPECT_NEAR(a[part]["rect"][i].get<double>(),
                                2.0 * reference[part]["rect"][i].get<double>(), 1.0);
            }
        }
    }
}

} // namespace
