// The built-in player on trays it cannot fully play, in-process through the real game: a tray
// shape it cannot reach (held outside the screen every frame), a whole tray out of reach with
// Stars to reroll, and one with nothing at all to do. It plays what it can, rerolls, and at worst
// gives the wave up; it never stands still on the board.

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/GameRunner.h"
#include "app/Sim.h"
#include "engine/core/Entity.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/TempDir.h"

namespace {

using Brevant::BrevantBoardHandler;
using Brevant::BrevantGirdShape;
using Brevant::GameStatus;
using Progress = Brevant::BrevantGPlayerAmountManager;

// Holds the chosen tray shapes far to the left of the screen, whatever the tray's layout does.
void HoldOffScreen(bool wholeTray) {
    const BrevantBoardHandler* board = BrevantBoardHandler::I();
    const Brevant::BrevantGirdShapeHandler* tray = board ? board->m_shapeHandler.Get() : nullptr;
    if (!tray) return;
    for (BrevantGirdShape* shape : tray->GetShapeList()) {
        if (eng::RectTransform* holder = shape->m_holder.Get(); holder && !shape->IsDragging()) {
            glm::vec3 p = holder->GetTransform().Position();
            const Brevant::BrevantGird* first = shape->GetFirstGird();
            if (first && first->GetScreenPos().x > -200.0f) p.x -= 100000.0f;
            holder->GetTransform().SetPosition(p);
        }
        if (!wholeTray) break;
    }
}

struct Outcome {
    long long drops = 0;
    long long battles = 0;
    long long giveUps = 0;
    std::set<GameStatus> states;
    float starsAtStart = -1.0f;
    float starsAtEnd = -1.0f;
};

// A launch after the first-play tutorial with `stars` Stars, played by the built-in player for
// `frames` frames while `meddle` runs before every frame.
Outcome PlayFor(long long frames, float stars, const std::function<void()>& meddle) {
    testing_support::TempDir data;
    EXPECT_TRUE(eng::Prefs::Open(data.Path()));
    Progress::ForgetCache();
    Progress::SetTUTShown();
    Progress::SetTUTUpgradeShown();
    Progress::SetTUTUpgradeCardShown();
    Progress::SetTUTSkillActivatedShown();
    Progress::SetGameCurrency(stars, Brevant::Currency::Star);
    eng::Prefs::Close();
    Progress::ForgetCache();

    bastion::Options options;
    options.headless = true;
    options.driver = true;
    options.autoplay = true;
    options.seed = 11;
    options.dataDir = data.Path().string();
    options.date = "2026-12-30";
    options.ads = "nofill"; // rerolls cost Stars here, not a video
    bastion::GameRunner runner(options);
    Outcome run;
    long long frame = 0;
    bool onBoard = false;
    runner.RunHeadless(
        [&](std::string& line) {
            if (const auto* level = Brevant::BrevantGLevelManager::I()) {
                run.states.insert(level->GameState());
                onBoard = onBoard || level->GameState() == GameStatus::Board;
            }
            if (onBoard && run.starsAtStart < 0.0f)
                run.starsAtStart = Progress::GetGameCurrency(Brevant::Currency::Star);
            if (onBoard) meddle();
            line = ++frame > frames ? R"({"cmd":"quit"})" : R"({"cmd":"step","frames":1})";
            return true;
        },
        [](const std::string&) {});
    if (const bastion::Autoplayer* player = runner.Player()) {
        run.drops = player->Drops();
        run.battles = player->Battles();
        run.giveUps = player->Board().GiveUps();
    }
    run.starsAtEnd = Progress::GetGameCurrency(Brevant::Currency::Star);
    return run;
}

TEST(BoardPlay, AShapeOutOfReachIsPassedOverForTheOthers) {
    const Outcome run = PlayFor(6000, 0.0f, [] { HoldOffScreen(false); });
    EXPECT_GT(run.drops, 0);
    EXPECT_GT(run.battles, 1) << "FIGHT on the home screen, then the battle button";
    EXPECT_TRUE(run.states.count(GameStatus::Play)) << "a battle was fought";
    EXPECT_EQ(run.giveUps, 0);
}

TEST(BoardPlay, AWholeTrayOutOfReachIsRerolledForStars) {
    const Outcome run = PlayFor(1500, 1000.0f, [] { HoldOffScreen(true); });
    EXPECT_EQ(run.drops, 0);
    EXPECT_LT(run.starsAtEnd, run.starsAtStart) << "rerolls were paid in Stars";
}

TEST(BoardPlay, WithNothingToPlayTheWaveIsGivenUpAndTheBoardComesBack) {
    const Outcome run = PlayFor(4000, 0.0f, [] { HoldOffScreen(true); });
    EXPECT_EQ(run.drops, 0);
    EXPECT_GE(run.giveUps, 1);
    EXPECT_TRUE(run.states.count(GameStatus::EndBattle)) << "the given-up wave ended";
}

TEST(BoardPlay, DropsThatOnlySwapShapesWithTheBoardStillLeadToTheBattle) {
    // A fully upgraded player of the last world whose first board ends with one free cell and
    // two stacked tray shapes: every drop swaps a tray shape with an equal one on the board, so
    // the tray looks new after each, yet nothing on it can be played. The built-in player must
    // see that and start the battle.
    std::ifstream in(Brevant::BrevantGGameplayResources::DefaultDir() / "sim_profiles.json");
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(all.contains("profiles") && all["profiles"].contains("full"));
    const nlohmann::json profile = all["profiles"]["full"];
    testing_support::TempDir data;
    bastion::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 23;
    options.frames = 20000;
    options.dataDir = data.Path().string();
    bastion::GameRunner runner(options);
    runner.SetStartHook([profile] {
        Progress::SetTUTShown();
        Progress::SetTUTUpgradeShown();
        Progress::SetTUTUpgradeCardShown();
        Progress::SetTUTSkillActivatedShown();
        while (Progress::LastBattleIndex() < Progress::LAST_BATTLE_INDEX) Progress::UnlockNextBattle();
        Progress::SetCurrBattleIndex(Progress::LAST_BATTLE_INDEX);
        bastion::ApplySimProfile(profile);
    });
    bool fought = false;
    runner.SetFrameObserver([&fought] {
        const auto* level = Brevant::BrevantGLevelManager::I();
        fought = fought || (level && level->GameState() == GameStatus::Play);
        return !fought;
    });
    runner.Run();
    EXPECT_TRUE(fought) << "the built-in player stayed on the board";
    const bastion::Autoplayer* player = runner.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Board().GiveUps(), 0) << "the battle could be started";
}

} // namespace
