// The Battle tab driven by taps: what a fresh install and a cleared world show, paging through
// the five worlds, starting a world from its first wave, the reward stages with their pop-ups
// (filling, labels, marks, opening and both ways of closing), the tab without a battle scene,
// and the layout on phone and landscape screens.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGMapArt.h"
#include "game/uis/BattleTabFixture.h"
#include "game/uis/BrevantGRewardNode.h"

namespace {

using namespace battle_tab_test;

// Timed steps below count in this unit, so Step(kFramesPerSecond) is one second. Bare frame counts
// assume the same rate: Step(30) is half a second.
constexpr int kFramesPerSecond = 60;

// Tests drive the tab by taps and read the result through these helpers, which look at the live
// scene on each call and can be used before and after a tap. Stored progress is set with GoTo
// before Open, so the tab comes up already showing the world a test needs.
class BattleTabSceneTest : public BattleTabTest {
protected:
    // Null references and hidden slots are skipped, so an index into the result is a place among
    // the shown rewards, not a place in m_nodes. With a diamond as the sole reward, shown[0] is
    // the diamond. The scene keeps ownership of the slots.
    std::vector<BrevantGRewardNode*> ShownSlots(int stage) const {
        std::vector<BrevantGRewardNode*> shown;
        for (const auto& ref : Stage(stage).m_nodes)
            if (BrevantGRewardNode* slot = ref.Get(); slot && slot->IsShown()) shown.push_back(slot);
        return shown;
    }
    // Stays true while the pop-up shrinks away, so after a press a test has to step frames before
    // it turns false.
    bool PopUpOpen(int stage) const { return Stage(stage).IsRewardShown(); }
    // A running total, which is why tests clear the backend first when they want the pulses of a
    // single action.
    int LightPulses() const { return m_haptics->PulseCount(eng::HapticType::LightImpact); }
    std::string WorldLine() const { return Card().m_worldTitleText->text; }
    bool CardLocked() const { return Shown(Card().m_lockedIcon); }
    bool CardTicked() const { return Shown(Card().m_tickIcon); }
    bool FightActive() const { return m_tab->m_battleButton->IsInteractable(); }
    /// Frames until the stage's pop-up is closed; -1 when it is still open after `maxFrames`.
    int FramesUntilClosed(int stage, int maxFrames) {
        // The state is checked before each step, so a pop-up that is already closed gives 0 and
        // the largest answer is maxFrames - 1. One that closes on the very last step still gives
        // -1, which fails the lower bounds the callers test.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (!PopUpOpen(stage)) return frame;
            Step();
        }
        return -1;
    }
};

TEST_F(BattleTabSceneTest, FreshInstallOffersWorldOneAndShowsWorldTwoLocked) {
    BrevantGLevelManager* lm = LoadWorlds();
    ASSERT_NE(lm, nullptr);
    Open();

    EXPECT_EQ(WorldLine(), "World 1");
    EXPECT_FALSE(CardLocked());
    EXPECT_FALSE(CardTicked());
    EXPECT_FALSE(Card().m_frame->grey);
    EXPECT_FALSE(Shown(Find("PrevMapButton")));
    EXPECT_TRUE(Shown(Find("NextMapButton")));
    EXPECT_EQ(ButtonText(), "FIGHT");
    EXPECT_TRUE(FightActive());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Shown(Stage(i).m_lockedIcon));
        EXPECT_FALSE(Shown(Stage(i).m_tickIcon));
    }

    TapOn("NextMapButton");
    EXPECT_EQ(WorldLine(), "World 2");
    EXPECT_TRUE(CardLocked());
    EXPECT_FALSE(CardTicked());
    EXPECT_TRUE(Card().m_frame->grey);
    EXPECT_TRUE(Card().m_icon->grey);
    EXPECT_TRUE(Shown(Find("PrevMapButton")));
    // The viewed index itself, 0-based: it names the world to clear first.
    EXPECT_EQ(ButtonText(), "Clear World 1");
    EXPECT_FALSE(FightActive());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(Stage(i).m_lockedIcon));
        EXPECT_FALSE(Shown(Stage(i).m_tickIcon));
    }

    // The inert button starts nothing.
    TapOn("BattleButton");
    // Paging to world 2 must not have leaked into the stored progress either: the battle index is
    // still 0, not the viewed 1.
    EXPECT_EQ(lm->GameState(), GameStatus::Home);
    EXPECT_EQ(Progress::CurrBattleIndex(), 0);
}

TEST_F(BattleTabSceneTest, ClearedWorldShowsItsTickAndEveryStageTicked) {
    ASSERT_NE(LoadWorlds(), nullptr);
    GoTo(1, 0); // world 1 cleared: world 2 is the current one
    // Chests are keyed by world and 0-based wave: waves 2 and 5 of world 0 are the stages labelled
    // "PASS Wave 3" and "PASS Wave 6".
    Progress::SetChestWaveCollected(0, 2);
    Progress::SetChestWaveCollected(0, 5);
    Open();

    // The current, unfinished world shows neither mark, nor do its stages.
    EXPECT_EQ(WorldLine(), "World 2");
    EXPECT_FALSE(CardLocked());
    EXPECT_FALSE(CardTicked());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(Stage(i).m_tickIcon)) << i;

    TapOn("PrevMapButton");
    EXPECT_EQ(WorldLine(), "World 1");
    EXPECT_TRUE(CardTicked());
    EXPECT_FALSE(CardLocked());
    // A cleared world can be fought again, so its button reads the same as the current world's.
    EXPECT_EQ(ButtonText(), "FIGHT");
    EXPECT_TRUE(FightActive());
    // The chests by their flags, the clear stage because world 1 lies below the highest unlocked.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(Stage(i).m_tickIcon));
        EXPECT_FALSE(Shown(Stage(i).m_lockedIcon));
    }
}

TEST_F(BattleTabSceneTest, FightStartsTheViewedWorldAtItsFirstWaveAndGoesToTheBoard) {
    struct Case {
        const char* what;
        int battle, wave;
        int pagesBack;
        int expectedBattle;
    };
    // The first row shows the wave going back from 4 to 0, the second that a start from wave 0
    // also works, and the third that the viewed world wins over the current one.
    const Case cases[] = {
        {"the current world on wave 4 restarts", 0, 4, 0, 0},
        {"the current world on its first wave", 0, 0, 0, 0},
        {"an earlier, cleared world", 2, 6, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        BrevantGLevelManager* lm = LoadWorlds();
        ASSERT_NE(lm, nullptr);
        GoTo(c.battle, c.wave);
        // Without this guard the later check for wave 0 could pass because wave 4 had never been
        // stored.
        ASSERT_EQ(Progress::WaveIndex(), c.wave);
        Open();
        for (int i = 0; i < c.pagesBack; ++i) TapOn("PrevMapButton");
        ASSERT_EQ(m_tab->ViewedIndex(), c.expectedBattle);

        TapOn("BattleButton");
        // In the last row the stored battle 2, wave 6 becomes battle 0, wave 0: replaying an old
        // world moves the current index back to it.
        EXPECT_EQ(Progress::CurrBattleIndex(), c.expectedBattle);
        EXPECT_EQ(Progress::WaveIndex(), 0);
        EXPECT_EQ(lm->GameState(), GameStatus::Board);
    }
}

TEST_F(BattleTabSceneTest, PagingShowsEachWorldsOwnPictureEmblemAndNumber) {
    ASSERT_NE(LoadWorlds(), nullptr);
    // With the last world current, the four before it count as cleared. That is why the loop
    // expects a tick for every world below index 4, and why paging never meets a lock.
    GoTo(4, 0);
    Open();
    for (int i = 0; i < 4; ++i) TapOn("PrevMapButton");
    const char* icons[] = {"Map/Meadow", "Map/Desert", "Map/Snowfield", "Map/Volcano", "Map/NightCastle"};
    // Holds sprite addresses. The per-world comparison alone would pass if two worlds named the
    // same picture; five distinct entries rule that out.
    std::set<const eng::Sprite*> pictures;
    for (int world = 0; world < 5; ++world) {
        SCOPED_TRACE(world);
        // World 0 is already in view after the four taps back, so the first round must not page.
        if (world > 0) TapOn("NextMapButton");
        EXPECT_EQ(WorldLine(), "World " + std::to_string(world + 1));
        EXPECT_EQ(Card().m_icon->sprite, eng::SpriteRegistry::Find(icons[world]));
        const eng::Sprite* picture = Card().m_picture->sprite;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture, eng::SpriteRegistry::Find(BrevantGMapArt::CardPicture(world)));
        pictures.insert(picture);
        EXPECT_EQ(Card().m_titleText->text, Res::SkillDesc::TitleFor(world));
        EXPECT_EQ(Shown(Find("PrevMapButton")), world > 0);
        EXPECT_EQ(Shown(Find("NextMapButton")), world < 4);
        EXPECT_EQ(CardTicked(), world < 4);
    }
    EXPECT_EQ(pictures.size(), 5u);

    // The viewed world stays where it was paged when the tab is shown again.
    TapOn("PrevMapButton");
    // One tap back from index 4 leaves index 3. That is neither the first world nor the current
    // one, so a tab that fell back to either when shown again would fail here.
    m_host->Enable(false);
    Step(30);
    Open();
    EXPECT_EQ(WorldLine(), "World 4");
}

TEST_F(BattleTabSceneTest, EveryChangeOfWorldPopsTheCardOnce) {
    ASSERT_NE(LoadWorlds(), nullptr);
    GoTo(1, 0);
    Open();
    // Half a second for the card to come to rest; otherwise movement left over from opening could
    // be taken for the pop measured below.
    Step(30);
    EXPECT_FLOAT_EQ(Card().GetTransform().LocalScale().x, 1.0f);

    TapOn("PrevMapButton");
    float peak = 1.0f;
    // Sampling comes before stepping, so the scale right after the tap counts too.
    for (int frame = 0; frame < 30; ++frame) {
        peak = std::max(peak, Card().GetTransform().LocalScale().x);
        Step();
    }
    // The tolerance is there because the scale is read once a frame and the top of the curve can
    // fall between two frames.
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    EXPECT_FLOAT_EQ(Card().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(BattleTabSceneTest, StagesShowTheLevelManagersRewardsInACentredRow) {
    struct Case {
        const char* what;
        std::vector<int> amounts;
        std::vector<Currency> currencies;
        std::vector<float> xs;
        float width;
    };
    // Slots stand 60 apart around 0, so slot j of n sits at (j - (n - 1) / 2) * 60: two slots give
    // -30 and 30, five run from -120 to 120. The expected width is 60 * n + 30, hence 90, 150 and
    // 330. Amounts are listed by currency index, and a zero leaves that currency out of the row.
    const Case cases[] = {
        {"coin and star", {10, 0, 0, 0, 5}, {Currency::Coin, Currency::Star}, {-30.0f, 30.0f}, 150.0f},
        {"one diamond", {0, 3, 0, 0, 0}, {Currency::Diamond}, {0.0f}, 90.0f},
        {"every currency",
         {1, 2, 3, 4, 5},
         {Currency::Coin, Currency::Diamond, Currency::CharSkin, Currency::Skill, Currency::Star},
         {-120.0f, -60.0f, 0.0f, 60.0f, 120.0f},
         330.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        // The other two stages pay a single star reward of 1 and 2, different amounts, so a mix-up
        // between the arrays shows in the checks at the end of the loop.
        ASSERT_NE(LoadWorlds(c.amounts, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}), nullptr);
        Open();
        const std::vector<BrevantGRewardNode*> shown = ShownSlots(0);
        // Has to stop the test on a mismatch, because the loop uses j to index the expected lists
        // as well.
        ASSERT_EQ(shown.size(), c.currencies.size());
        for (std::size_t j = 0; j < shown.size(); ++j) {
            EXPECT_EQ(shown[j]->m_currency, c.currencies[j]) << j;
            // The amount is looked up by currency, not by j: for coin and star, j = 1 is the star,
            // whose amount 5 stands at index 4.
            EXPECT_EQ(shown[j]->GetAmount(), c.amounts[static_cast<std::size_t>(c.currencies[j])]) << j;
            EXPECT_FLOAT_EQ(shown[j]->GetComponent<eng::RectTransform>()->AnchoredPosition().x, c.xs[j]) << j;
        }
        EXPECT_FLOAT_EQ(Stage(0).m_holderRect->SizeDelta().x, c.width);
        // The second stage pays the second array, the clear stage the final one.
        ASSERT_EQ(ShownSlots(1).size(), 1u);
        EXPECT_EQ(ShownSlots(1)[0]->GetAmount(), 1);
        ASSERT_EQ(ShownSlots(2).size(), 1u);
        EXPECT_EQ(ShownSlots(2)[0]->GetAmount(), 2);
    }
}

TEST_F(BattleTabSceneTest, StagesAreLabelledByTheirWaveAndTheWorldClear) {
    ASSERT_NE(LoadWorlds(), nullptr);
    Open();
    EXPECT_EQ(Stage(0).m_waveText->text, "PASS Wave 3");
    EXPECT_EQ(Stage(1).m_waveText->text, "PASS Wave 6");
    EXPECT_EQ(Stage(2).m_waveText->text, "Clear World");
}

TEST_F(BattleTabSceneTest, AStageWithoutRewardsKeepsItsLookWhileTheOthersRefill) {
    BrevantGLevelManager* lm = LoadWorlds();
    ASSERT_NE(lm, nullptr);
    Open();
    ASSERT_EQ(Stage(0).m_waveText->text, "PASS Wave 3");
    // The rewards change while the tab is open, and the page turn below makes the stages read them
    // again. Both forms of "no rewards" are covered: a list of zeros and an empty list.
    lm->m_wave1Rewards = {0, 0, 0, 0, 0};
    lm->m_wave2Rewards = {};
    TapOn("NextMapButton");
    // Locked world 2: only the clear stage was refilled (and took its lock).
    EXPECT_FALSE(Shown(Stage(0).m_lockedIcon));
    EXPECT_FALSE(Shown(Stage(1).m_lockedIcon));
    EXPECT_TRUE(Shown(Stage(2).m_lockedIcon));
    // The skipped stage still belongs to world index 0, while the clear stage has moved on to the
    // viewed index 1.
    EXPECT_EQ(Stage(0).m_battleIndex, 0);
    EXPECT_EQ(Stage(2).m_battleIndex, 1);
    // The two forms differ in their slots: the zeros hide the first stage's rewards, while the
    // empty list leaves the second stage with the three it was filled with on opening.
    EXPECT_TRUE(ShownSlots(0).empty());
    EXPECT_EQ(ShownSlots(1).size(), 3u);
}

TEST_F(BattleTabSceneTest, OnlyAnOpenStagesTapOpensItsPopUp) {
    ASSERT_NE(LoadWorlds(), nullptr);
    GoTo(1, 0);
    Progress::SetChestWaveCollected(1, 2); // world 2's first chest is collected
    Open();
    m_haptics->Clear();

    TapOn("BattleChestRewardMapNode0"); // ticked
    EXPECT_FALSE(PopUpOpen(0));
    TapOn("BattleChestRewardMapNode1");
    EXPECT_TRUE(PopUpOpen(1));
    // One pulse after two taps: the ticked stage stayed silent and the opened one gave the pulse.
    EXPECT_EQ(LightPulses(), 1);
    EXPECT_TRUE(Stage(1).GetEntity().SiblingIndex() == Stage(1).GetEntity().Parent()->ChildCount() - 1)
        << "an open stage is drawn over its neighbours";

    // A click elsewhere on the tab closes it before opening the next one.
    Step(30);
    // The wait before this tap outlasts the 20 opening frames, so the open pop-up can be closed.
    // It is expected to be gone straight after the tap, without the visible shrinking that follows
    // a press beside the buttons.
    TapOn("BattleChestRewardMapNode2");
    EXPECT_FALSE(PopUpOpen(1));
    EXPECT_TRUE(PopUpOpen(2));

    TapOn("NextMapButton"); // locked world 3
    // Paging closes an open pop-up as well, so none is left showing the rewards of a world no
    // longer in view.
    EXPECT_FALSE(PopUpOpen(2));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TapOn("BattleChestRewardMapNode" + std::to_string(i));
        EXPECT_FALSE(PopUpOpen(i));
    }
}

TEST_F(BattleTabSceneTest, APopUpLeftAloneClosesAfterAboutTwoSeconds) {
    ASSERT_NE(LoadWorlds(), nullptr);
    Open();
    TapOn("BattleChestRewardMapNode0");
    ASSERT_TRUE(PopUpOpen(0));
    // The resting place, noted right after the tap; the pop-up has to arrive there once its
    // opening has run.
    const glm::vec2 place = Stage(0).m_orgAnchor;
    Step(kFramesPerSecond);
    // Fully open: at rest at its place.
    EXPECT_FLOAT_EQ(Stage(0).m_holderRect->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NEAR(Stage(0).m_holderRect->AnchoredPosition().x, place.x, 1e-3f);
    EXPECT_NEAR(Stage(0).m_holderRect->AnchoredPosition().y, place.y, 1e-3f);
    Step(kFramesPerSecond);
    EXPECT_TRUE(PopUpOpen(0)) << "still open after two seconds";
    // It starts closing at 7/3 s and has shrunk into its stage a third of a second later.
    const int closedAfter = FramesUntilClosed(0, kFramesPerSecond);
    EXPECT_GE(closedAfter, 15);
    EXPECT_LE(closedAfter, 45);
}

TEST_F(BattleTabSceneTest, APressClosesAPopUpOnceItIsFullyOpen) {
    struct Case {
        const char* what;
        int framesBeforePress;
    };
    // Opening takes a third of a second (20 frames), closing as long again.
    const Case cases[] = {{"pressed while opening", 5}, {"pressed once fully open", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        ASSERT_NE(LoadWorlds(), nullptr);
        Open();
        TapOn("BattleChestRewardMapNode1");
        ASSERT_TRUE(PopUpOpen(1));
        // Drops the pulse of the tap that opened the pop-up, leaving the press as the one thing
        // counted.
        m_haptics->Clear();
        Step(c.framesBeforePress);

        // A press that is no click on any button.
        TapAside();
        // The pulse comes with the press itself, even in the first case, where the pop-up must
        // finish opening before it may close.
        EXPECT_EQ(LightPulses(), 1);
        EXPECT_TRUE(PopUpOpen(1)) << "it shrinks away first";
        // Opening frames still to run: 15 when pressed after 5 frames, 0 after 40. With about 20
        // frames of closing on top, the accepted ranges are 25 to 45 and 10 to 30.
        const int opening = std::max(0, 20 - c.framesBeforePress);
        const int closedAfter = FramesUntilClosed(1, 90);
        EXPECT_GE(closedAfter, opening + 10);
        EXPECT_LE(closedAfter, opening + 30);
    }
}

TEST_F(BattleTabSceneTest, WithoutABattleTheTabShowsWorldsAndEmptyStages) {
    eng::Entity* holder = eng::Entity::Create("Catalogs");
    // Kept inactive while the content goes in, so the component is switched on with its catalogs
    // already filled.
    holder->SetActive(false);
    auto& catalogs = holder->AddComponent<Res>();
    catalogs.SetContent(TabContent());
    holder->SetActive(true);
    // LoadWorlds is not called in this test, so the tab gets its catalogs by hand and has no level
    // manager to start a battle with.
    m_tab->m_rsManager = &catalogs;
    Open();

    EXPECT_EQ(WorldLine(), "World 1");
    EXPECT_EQ(ButtonText(), "FIGHT");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ShownSlots(i).empty());
        TapOn("BattleChestRewardMapNode" + std::to_string(i));
        EXPECT_FALSE(PopUpOpen(i)) << "nothing to show";
    }
    // Starts capturing just before the tap, so the warning must come from the button and not from
    // opening the tab.
    eng::LogCapture log;
    TapOn("BattleButton");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no battle to start"));
    EXPECT_EQ(Progress::CurrBattleIndex(), 0);
}

TEST_F(BattleTabSceneTest, AWorldMissingFromTheCatalogsHidesTheCardAndLeavesTheButtonToTheStore) {
    eng::Entity* holder = eng::Entity::Create("Catalogs");
    holder->SetActive(false);
    auto& catalogs = holder->AddComponent<Res>();
    Res::Content content = TabContent();
    // World 2's map now comes first in the list, yet the tab is expected to miss world 0 and still
    // find world 2 after paging: maps are not looked up by their position.
    content.m_battleMaps.erase(content.m_battleMaps.begin()); // no world 1
    catalogs.SetContent(content);
    holder->SetActive(true);
    m_tab->m_rsManager = &catalogs;
    {
        eng::LogCapture log;
        Open();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no world 0"));
    }
    EXPECT_FALSE(Shown(&Card().GetEntity()));
    // The store can still start battle 0, so the button stays usable; paging still works.
    EXPECT_TRUE(FightActive());
    TapOn("NextMapButton");
    EXPECT_TRUE(Shown(&Card().GetEntity()));
    EXPECT_EQ(WorldLine(), "World 2");
}

TEST_F(BattleTabSceneTest, TheTabStaysOnScreenAndClearOfTheHomeBars) {
    struct Size {
        int w, h;
    };
    // A portrait phone, the same shape at twice the pixels, and a landscape screen.
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 540}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Again();
        eng::Screen::SetSize(size.w, size.h);
        // Rewards in every currency give each stage its widest row, the hardest one to keep on
        // screen.
        ASSERT_NE(LoadWorlds({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}), nullptr);
        // World 2 has neighbours on both sides, so both paging buttons are shown. On world 1 the
        // previous button is hidden and would fail the visibility check below.
        GoTo(1, 0);
        Open();
        const float scale = m_tab->GetEntity().GetComponent<eng::RectTransform>()->GetCanvas()->ScaleFactor();
        // Screen y grows upwards, and the bars are measured in canvas units: at scale 1 on a 960
        // high screen, content must lie between 110 and 900.
        const float top = static_cast<float>(size.h) - 60.0f * scale;
        const float bottom = 110.0f * scale;
        const auto inside = [&](const eng::Entity* e, const std::string& what) {
            // A failed ASSERT leaves just this lambda: a hidden element is reported, its corners
            // are skipped and the remaining elements are still checked.
            ASSERT_TRUE(Shown(e)) << what;
            glm::vec3 corners[4];
            // Corner 0 serves as the lower left and corner 2 as the upper right, so these two are
            // enough for all four sides.
            e->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
            EXPECT_GE(corners[0].x, 0.0f) << what;
            EXPECT_LE(corners[2].x, static_cast<float>(size.w)) << what;
            EXPECT_GE(corners[0].y, bottom) << what;
            EXPECT_LE(corners[2].y, top) << what;
        };
        for (const char* name : {"BattleMapNode", "Ribbon", "PrevMapButton", "NextMapButton", "BattleButton"})
            inside(Find(name), name);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "BattleChestRewardMapNode" + std::to_string(i);
            inside(Find(name), name);
            inside(&Stage(i).m_waveText->GetEntity(), name + " label");
            // The widest pop-up, fully open.
            TapOn(name);
            // Twice the opening time, so the corners are measured at full size. The pop-up is left
            // open, and the tap of the next round closes it.
            Step(40);
            inside(&Stage(i).m_holderRect->GetEntity(), name + " pop-up");
        }
    }
}

} // namespace
