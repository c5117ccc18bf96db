#pragma once
// The battle scene as the game builds it ("IngameScene"), with a small catalog of our own so the
// numbers under test do not move when the shipped content is rebalanced, and the level manager's
// links to pages recorded or answered by the test.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "game/BrevantGScenes.h"
#include "game/battle/BattleWorldFixture.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/battle/BrevantGPlayer.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace level_test {

using namespace Brevant;
using Progress = BrevantGPlayerAmountManager;

// Card and unit ids of the test catalog.
constexpr int kSoldierId = 0;
constexpr int kOppIdBase = 100;
constexpr int kBossIdBase = 200;
constexpr int kBossCount = 4;
constexpr float kHealthCardAmount = 10.0f;
constexpr float kShieldCardAmount = 8.0f;

/// One soldier type (three levels), two weak opponents, four bosses, a health and a shield card.
inline BrevantGGameplayResources::Content TestContent() {
    using Res = BrevantGGameplayResources;
    Res::Content c;
    Res::UnitDesc body;
    body.m_name = "TestUnit";
    body.m_sprite.clear(); // a bare body: nothing to draw in these tests
    Res::UnitGroupDesc group;
    group.m_id = kSoldierId;
    group.m_info = ShapeInfoData(ShapeInfoType::Enemy, kSoldierId, 6.0f, 12.0f, 4.0f);
    group.m_levels = {body, body, body};
    c.m_units.push_back(group);
    for (int i = 0; i < 2; ++i) {
        Res::OppUnitDesc opp;
        opp.m_info = ShapeInfoData(ShapeInfoType::Enemy, kOppIdBase + i, 0.5f, 4.0f, 4.0f);
        opp.m_info.m_probability = 1.0f;
        opp.m_unit = body;
        c.m_opponents.push_back(opp);
    }
    for (int i = 0; i < kBossCount; ++i) {
        Res::OppUnitDesc boss;
        boss.m_info = ShapeInfoData(ShapeInfoType::Enemy, kBossIdBase + i, 0.5f, 8.0f, 4.0f);
        boss.m_unit = body;
        c.m_bosses.push_back(boss);
    }
    c.m_datas.push_back(ShapeInfoData(ShapeInfoType::Health, 0, kHealthCardAmount, 0.0f, 4.0f));
    c.m_datas.push_back(ShapeInfoData(ShapeInfoType::Shield, 0, kShieldCardAmount, 0.0f, 4.0f));
    // Five worlds, as the home screen's map pages through.
    const char* icons[] = {"Map/Meadow", "Map/Desert", "Map/Snowfield", "Map/Volcano", "Map/NightCastle"};
    for (int i = 0; i < 5; ++i) {
        Res::BattleMapDesc map;
        map.m_mapIndex = i;
        map.m_type = i;
        map.m_icon = icons[i];
        c.m_battleMaps.push_back(map);
    }
    return c;
}

class LevelManagerTest : public testing_support::BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        RegisterScenes();
    }

    /// A clean engine and store inside one test, for cases run in a loop.
    void Fresh() {
        eng::Engine::Reset();
        eng::Prefs::OpenInMemory();
        m_signals.clear();
    }

    /// Loads the battle scene with the test catalog and this test's links; the level manager has
    /// not had its first frame yet.
    BrevantGLevelManager* Load(bool testCatalog = true) {
        eng::SceneManager::LoadSceneNow(INGAME_SCENE);
        BrevantGLevelManager* lm = BrevantGLevelManager::I();
        if (!lm) return nullptr;
        if (testCatalog) lm->m_gameplayResources->SetContent(TestContent());
        Wire(*lm);
        return lm;
    }

    /// Records notifications and answers the page queries from the test's flags; the scene's
    /// own pages are left out (the page tests wire them back).
    void Wire(BrevantGLevelManager& lm) {
        BrevantGBattleLinks& links = lm.Links();
        links.showMenu = nullptr;
        links.hideMenu = nullptr;
        links.showReward = nullptr;
        links.hudCollecting = nullptr;
        links.setWavePercentage = nullptr;
        links.collectCurrency = nullptr;
        links.notify = [this](BrevantGBattleSignal s) { m_signals.push_back(s); };
        links.menuEnabled = [this](BrevantGBattleMenu m) {
            return (m == BrevantGBattleMenu::Pause && m_pauseOpen) ||
                   (m == BrevantGBattleMenu::CardInfo && m_cardInfoOpen);
        };
        links.waitingForVideo = [this] { return m_videoPending; };
        links.speedUpRunning = [this] { return m_speedUp; };
        links.boardMovFactor = [this] { return m_boardMov; };
        links.boardAllGridsFilled = [this] { return m_boardFull; };
        links.boardUpdateSkillText = [this] { ++m_skillTextUpdates; };
    }

    /// Steps until the condition holds; the frames it took, or -1 after `maxFrames`.
    static int StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? maxFrames : -1;
    }

    /// Presses the battle button and waits for the hero to stand on the castle.
    static bool StartWave(BrevantGLevelManager* lm) {
        lm->SetGameState(GameStatus::Play);
        return StepUntil([lm] { return lm->IsReadyToPlay(); }, 600) >= 0;
    }

    /// Waits until the battle scene was loaded again (the old level manager gone, a new one up).
    static bool WaitForReload(BrevantGLevelManager* old) {
        eng::Ref<BrevantGLevelManager> ref(old);
        return StepUntil([ref] { return !ref && BrevantGLevelManager::I(); }, 60 * 60) >= 0;
    }

    /// Moves the progress store to a battle and wave (battles up to it unlocked).
    static void GoTo(int battle, int wave) {
        while (Progress::LastBattleIndex() < battle) Progress::UnlockNextBattle();
        Progress::SetCurrBattleIndex(battle);
        for (int i = 0; i < wave; ++i) Progress::NextWave();
    }

    int Count(BrevantGBattleSignal s) const {
        int n = 0;
        for (BrevantGBattleSignal x : m_signals) n += x == s;
        return n;
    }

    std::vector<BrevantGBattleSignal> m_signals;
    bool m_pauseOpen = false;
    bool m_cardInfoOpen = false;
    bool m_videoPending = false;
    bool m_speedUp = false;
    bool m_boardFull = false;
    float m_boardMov = 1.0f;
    int m_skillTextUpdates = 0;
};

} // namespace level_test
