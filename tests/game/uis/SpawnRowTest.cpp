// The battle HUD's spawn row in the battle scene: one card per unlocked unit type, each pressable
// exactly while enough food is stored, and a press through the real input queue spawns the unit
// at the player castle and pays its price; the food meter fills only while a wave is fought.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "game/grid/BoardBattleFixture.h"
#include "game/uis/BrevantGEnemySpawnNode.h"
#include "game/uis/BrevantGEnemySpawnNodeHandler.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGUiKit.h"

namespace {

using namespace level_test;

/// Food prices of the three unit types of the row's catalog.
constexpr int kCost[] = {2, 4, 6};

/// Each unit type's icon: one of the inline icons, so it is drawn without the unit art.
std::string Icon(int id) { return "InlineIcon/" + std::to_string(8 + id); }

/// The level manager's test catalog with two more player unit types, each with its own price.
BrevantGGameplayResources::Content RowContent() {
    BrevantGGameplayResources::Content c = TestContent();
    c.m_units.resize(3, c.m_units.front());
    for (int id = 0; id < 3; ++id) {
        auto& group = c.m_units[static_cast<std::size_t>(id)];
        group.m_id = id;
        group.m_info = ShapeInfoData(ShapeInfoType::Enemy, id, 6.0f, 12.0f, 4.0f);
        for (auto& level : group.m_levels) {
            level.m_requireFoodNumber = kCost[id];
            level.m_icon = Icon(id);
        }
    }
    return c;
}

/// A page around the row that routes every button of its own by name, as the battle HUD does:
/// a spawn button goes to the card it belongs to.
class RowPage : public TAVIK::BrevantTAVIKPage {
public:
    int m_spawnClicks = 0;

    void OnButtonClicked(eng::Button* button) override {
        TAVIK::BrevantTAVIKPage::OnButtonClicked(button);
        if (!button ||
            button->GetEntity().Name().find(BrevantGEnemySpawnNode::BUTTON_NAME) == std::string::npos)
            return;
        ++m_spawnClicks;
        if (BrevantGEnemySpawnNode* node = BrevantGEnemySpawnNode::FromButton(button)) node->OnClicked();
    }
};

class SpawnRow : public BoardBattleTest {
protected:
    /// The battle scene with the row's catalog, the row in a HUD-like canvas (a page when asked)
    /// along the bottom of the screen, the level manager past its first frame.
    void Open(bool inPage = false) {
        m_lm = Load(false);
        ASSERT_NE(m_lm, nullptr);
        m_lm->m_gameplayResources->SetContent(RowContent());
        eng::Entity* canvas = nullptr;
        if (inPage) {
            canvas = &BrevantGUiKit::PageRoot(*eng::Entity::Create("Pages"), "RowPage", 100);
        } else {
            canvas = eng::Entity::Create("HudCanvas");
            canvas->AddComponent<eng::RectTransform>();
            canvas->AddComponent<eng::Canvas>().sortingOrder = 100;
            canvas->AddComponent<TAVIK::BrevantTAVIKRadiusRaycaster>();
        }
        eng::Entity* holder = eng::Entity::Create("SpawnRowHolder", canvas);
        BrevantGUiKit::Rect(*holder, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {540.0f, 110.0f});
        // The HUD's food meter, bare: the row only reads and spends its count.
        m_meter = &eng::Entity::Create("FoodMeter", canvas)->AddComponent<BrevantGFoodMeter>();
        m_row = &BrevantGEnemySpawnNodeHandler::Build(*holder, m_meter);
        if (inPage) {
            m_page = &canvas->AddComponent<RowPage>();
            canvas->SetActive(true); // wakes and hides itself, as every page does
            m_page->Show(true);
            m_page->Enable(true);
        }
        Step();
        // Opponents must not end the wave while the row is used.
        m_lm->m_playerCastle->m_healthDesc.SetAmount(1e6f, true);
    }

    /// Stored food becomes `food`; the cards hear of it on the next frame.
    void SetFood(int food) {
        m_meter->ResetMe();
        m_meter->AddFoodCount(food);
        Step();
    }
    int Food() const { return m_meter->GetFoodCount(); }

    BrevantGEnemySpawnNode& Node(int i) const {
        return *m_row->m_spawnNodes[static_cast<std::size_t>(i)].Get();
    }

    /// Taps the centre of card i's button where it stands now.
    void TapNode(int i) {
        const glm::vec3 p = Node(i).GetButton()->GetTransform().Position();
        Tap({p.x, p.y});
    }

    int PlayerUnits() const { return m_lm->m_playerEnemyHolder->ChildCount(); }

    BrevantGLevelManager* m_lm = nullptr;
    BrevantGEnemySpawnNodeHandler* m_row = nullptr;
    BrevantGFoodMeter* m_meter = nullptr;
    RowPage* m_page = nullptr;
};

TEST_F(SpawnRow, ShowsOneCardPerUnlockedUnitTypeWithItsIconAndPrice) {
    Open();
    EXPECT_EQ(m_row->ActiveNodeCount(), 0) << "no card before the fight starts";
    for (const int unlocked : {1, 2, 3}) {
        SCOPED_TRACE(unlocked);
        if (unlocked > 1) Progress::UnlockEnemy(unlocked - 1);
        m_row->SetUp();
        Step();
        EXPECT_EQ(m_row->ActiveNodeCount(), unlocked);
        for (int i = 0; i < unlocked; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Node(i).GetEntity().ActiveInHierarchy());
            EXPECT_EQ(Node(i).GetRequireFood(), kCost[i]);
            EXPECT_EQ(Node(i).m_requireFoodText->text, "<sprite=4>" + std::to_string(kCost[i]));
            EXPECT_EQ(Node(i).m_icon->ActiveSprite(), eng::SpriteRegistry::Find(Icon(i)));
        }
    }
    // The cards stay inside the row and apart from each other.
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_GT(Node(i + 1).GetButton()->GetTransform().Position().x -
                      Node(i).GetButton()->GetTransform().Position().x,
                  100.0f);
}

TEST_F(SpawnRow, AUnitTypeTheCatalogLacksGetsNoCard) {
    Open();
    Progress::UnlockEnemy(7);
    eng::LogCapture log;
    m_row->SetUp();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no unit 7"));
    EXPECT_EQ(m_row->ActiveNodeCount(), 1);
}

TEST_F(SpawnRow, ACardIsPressableExactlyWhileItsPriceIsStored) {
    Open();
    Progress::UnlockEnemy(1);
    Progress::UnlockEnemy(2);
    m_row->SetUp();
    struct Case {
        int food;
        bool can[3]; // prices 2, 4, 6
    };
    for (const Case& c :
         {Case{0, {false, false, false}}, Case{1, {false, false, false}}, Case{2, {true, false, false}},
          Case{3, {true, false, false}}, Case{4, {true, true, false}}, Case{5, {true, true, false}},
          Case{6, {true, true, true}}, Case{20, {true, true, true}}, Case{2, {true, false, false}}}) {
        SCOPED_TRACE("food " + std::to_string(c.food));
        SetFood(c.food);
        Step(30); // long enough for a card to rise or sink
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const BrevantGEnemySpawnNode& node = Node(i);
            EXPECT_EQ(node.CanSpawn(), c.can[i]);
            EXPECT_EQ(node.m_frame->grey, !c.can[i]) << "grey while out of reach";
            EXPECT_EQ(node.m_icon->grey, !c.can[i]);
            EXPECT_EQ(node.m_requireFoodText->color, c.can[i] ? BrevantGEnemySpawnNode::COST_ENABLED_COL
                                                              : BrevantGEnemySpawnNode::COST_DISABLED_COL);
            EXPECT_FLOAT_EQ(node.m_buttonHolderRectTM->AnchoredPosition().y,
                            c.can[i] ? BrevantGEnemySpawnNode::RAISED_Y : 0.0f);
        }
    }
    EXPECT_EQ(m_row->GetFirstClickable(), &Node(0));
}

TEST_F(SpawnRow, BecomingAffordablePopsTheCardWithALightPulse) {
    Open();
    m_row->SetUp();
    SetFood(1);
    m_haptics->Clear();
    SetFood(2);
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::LightImpact), 1);
    EXPECT_GT(Node(0).m_timeSinceSpawn, 0.0f);
    Step(2);
    EXPECT_GT(Node(0).m_frame->GetTransform().LocalScale().x, 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(Node(0).m_frame->GetTransform().LocalScale().x, 1.0f);
    m_haptics->Clear();
    SetFood(3);
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::LightImpact), 0) << "it was affordable already";
}

TEST_F(SpawnRow, ATapSpawnsTheUnitAndPaysExactlyItsPrice) {
    Open();
    Progress::UnlockEnemy(1);
    ASSERT_TRUE(StartWave(m_lm));
    m_row->SetUp();
    SetFood(6);
    Step(30);
    const int before = PlayerUnits();
    m_haptics->Clear();
    TapNode(1);
    EXPECT_EQ(PlayerUnits(), before + 1);
    EXPECT_EQ(Food(), 6 - kCost[1]);
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::MediumImpact), 1);
    EXPECT_FALSE(Node(1).CanSpawn()) << "2 food left does not buy another at 4";
    EXPECT_TRUE(Node(0).CanSpawn());

    // The cheap one takes the rest; a second tap on it finds the larder empty.
    Step(30);
    TapNode(0);
    EXPECT_EQ(PlayerUnits(), before + 2);
    EXPECT_EQ(Food(), 0);
    Step(30);
    TapNode(0);
    EXPECT_EQ(PlayerUnits(), before + 2);
    EXPECT_EQ(Food(), 0);
}

TEST_F(SpawnRow, InsideAPageEveryTapBuysOnceWhoeverWiredTheButton) {
    for (const bool pageWiring : {false, true}) {
        SCOPED_TRACE(pageWiring ? "the page routes the buttons" : "the cards keep their own wiring");
        Fresh();
        Open(true);
        Progress::UnlockEnemy(1);
        ASSERT_TRUE(StartWave(m_lm));
        m_row->SetUp();
        if (pageWiring) m_page->UpdateButtonOnClickedListenter(true);
        SetFood(9);
        Step(30);
        const int before = PlayerUnits();
        TapNode(1);
        EXPECT_EQ(PlayerUnits(), before + 1);
        EXPECT_EQ(Food(), 9 - kCost[1]);
        EXPECT_EQ(m_page->m_spawnClicks, pageWiring ? 1 : 0);
    }
}

TEST_F(SpawnRow, ATapBuysNothingWhenShortOfFoodOrOutsideTheFight) {
    struct Case {
        const char* what;
        bool playing;
        int food;
    };
    for (const Case& c : {Case{"one food short", true, kCost[1] - 1}, Case{"board phase", false, 10}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        Open();
        Progress::UnlockEnemy(1);
        if (c.playing) {
            ASSERT_TRUE(StartWave(m_lm));
        } else {
            m_lm->SetGameState(GameStatus::Board);
        }
        m_row->SetUp();
        SetFood(c.food);
        Step(30);
        const int before = PlayerUnits();
        m_haptics->Clear();
        TapNode(1);
        EXPECT_EQ(PlayerUnits(), before);
        EXPECT_EQ(Food(), c.food);
        EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::MediumImpact), 0);
    }
}

TEST_F(SpawnRow, EveryFightStartsWithAnEmptyLarder) {
    Open();
    m_row->SetUp();
    SetFood(7);
    EXPECT_TRUE(Node(0).CanSpawn());
    m_row->SetUp();
    Step();
    EXPECT_EQ(Food(), 0);
    EXPECT_FALSE(Node(0).CanSpawn());
}

TEST_F(SpawnRow, WithoutAFoodMeterNothingCanBeBought) {
    Open();
    m_row->m_foodMeter = nullptr;
    eng::LogCapture log;
    m_row->SetUp();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No food meter"));
    Step();
    EXPECT_EQ(m_row->ActiveNodeCount(), 1);
    EXPECT_EQ(m_row->GetFirstClickable(), nullptr);
}

} // namespace
