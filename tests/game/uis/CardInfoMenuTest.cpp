// The card info page: a tap on a shape in the game's own scene opens it with that shape's card and
// its exit button closes it; what it shows for unit, health and shield cards at each level.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/uis/BrevantGCardInfoMenu.h"
#include "game/uis/BrevantGInfoUpgradeNode.h"
#include "game/uis/UpgradeSceneFixture.h"

namespace {

using namespace upgrade_test;

// One test takes the player's whole way, from the home screen over the board to a tap on a shape,
// and checks that the battle's menu link follows the page. The other hands ShowInfo cards built on
// the spot, so each shown number can be worked out from known inputs.
class CardInfoMenu : public UpgradeScene {
protected:
    static BrevantGCardInfoMenu* Page() { return Registry::Find<BrevantGCardInfoMenu>(); }
    /// Shown amount lines as "title=amount".
    static std::vector<std::string> Lines(const BrevantGCardInfoMenu& page) {
        std::vector<std::string> lines;
        // Hidden lines are left out and the order of the nodes is kept, so comparing the whole
        // list also proves that a health or shield card shows no attack line.
        for (const auto& ref : page.m_amountNodes)
            if (ref->GetEntity().ActiveSelf())
                lines.push_back(ref->m_infoTitleText->text + "=" + ref->m_amountText->text);
        return lines;
    }
};

TEST_F(CardInfoMenu, TappingAShapeOpensItsCardAndTheExitButtonClosesIt) {
    BrevantGLevelManager* lm = LoadHome();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(Tap("BattleButton"));
    Step(30);
    ASSERT_EQ(lm->GameState(), GameStatus::Board);
    BrevantBoardHandler* board = BrevantBoardHandler::I();
    ASSERT_NE(board, nullptr);
    const std::vector<BrevantGirdShape*> tray = board->m_shapeHandler->GetShapeList();
    ASSERT_FALSE(tray.empty());
    BrevantGirdShape* shape = tray.front();
    // Must hold before the card is read through this reference further down.
    ASSERT_TRUE(shape->m_shapeEnemyInfo);
    // Closed beforehand, so finding it enabled later is the work of the tap.
    ASSERT_FALSE(Page()->IsEnabled());

    const glm::vec3 at = board->m_canvas->ToScreen(shape->GetFirstGird()->GetPos());
    testing_support::TapAt({at.x, at.y});
    Step(30);
    BrevantGCardInfoMenu* page = Page();
    ASSERT_TRUE(page->IsEnabled()) << "a tap on a shape shows its card";
    const ShapeInfoData& card = shape->m_shapeEnemyInfo->m_info;
    // Level ids count from 0 and the title from 1: m_lvlID 0 reads "[Lvl 1]".
    EXPECT_EQ(page->m_titleText->text,
              card.GetName() + " <size=50%>[Lvl " + std::to_string(card.m_lvlID + 1) + "]</size>");
    EXPECT_EQ(page->m_targetText->text, card.GetDesc());
    EXPECT_TRUE(lm->Links().menuEnabled(BrevantGBattleMenu::CardInfo)) << "the battle holds still meanwhile";

    ASSERT_TRUE(Tap("ExitButton"));
    Step(30);
    EXPECT_FALSE(page->IsEnabled());
    EXPECT_FALSE(lm->Links().menuEnabled(BrevantGBattleMenu::CardInfo));
}

TEST_F(CardInfoMenu, ShowsTheCardsLevelsAndTheAmountsOfItsKind) {
    ASSERT_NE(LoadHome(), nullptr);
    BrevantGCardInfoMenu* page = Page();
    ASSERT_NE(page, nullptr);

    // The last three numbers are the amount 5, the health 20 and the countdown 4 at level 0, from
    // which the expected lines are derived.
    ShapeInfoData soldier(ShapeInfoType::Enemy, 0, 5.0f, 20.0f, 4.0f);
    soldier.m_icons = {"UnitIcon/Sword_Blue0", "UnitIcon/Sword_Blue1", "UnitIcon/Sword_Blue2"};
    soldier.m_lvlID = 1;
    page->ShowInfo(soldier);
    EXPECT_TRUE(page->IsEnabled());
    for (const auto& ref : page->m_nodes) {
        const BrevantGInfoUpgradeNode& node = *ref.Get();
        SCOPED_TRACE(node.m_index);
        // Only the node of the card's own level looks active. The lower level 0 is shown small and
        // locked just like the higher level 2.
        const bool own = node.m_index == 1;
        EXPECT_FLOAT_EQ(node.GetTransform().LocalScale().x,
                        own ? 1.0f : BrevantGInfoUpgradeNode::OTHER_SCALE);
        EXPECT_EQ(node.m_currIndicator->ActiveSelf(), own);
        EXPECT_EQ(node.m_locked->ActiveSelf(), !own);
        EXPECT_EQ(node.m_lvlText->text, std::to_string(node.m_index + 1));
        EXPECT_EQ(node.m_icon->sprite, eng::SpriteRegistry::Find(soldier.m_icons[node.m_index]));
    }
    // Three levels span the slider from 0 to 1, so level index 1 stands at 1 / 2.
    EXPECT_FLOAT_EQ(page->m_slider->Value(), 0.5f);
    // Level 1: attack 5 × 2 + 2, countdown 4 + 0.5, health 20 × 1.35.
    EXPECT_EQ(Lines(*page), (std::vector<std::string>{"Attack=12", "CountDown=4.5s", "HP=27"}));
    EXPECT_EQ(page->m_titleText->text, "Solider <size=50%>[Lvl 2]</size>");

    struct Case {
        ShapeInfoType type;
        int lvl;
        float slider;
        std::vector<std::string> lines;
    };
    // At level 2 the attack is 5 × 3 + 4 = 19, the countdown 4 + 2 × 0.5 = 5 and the health 20 ×
    // 1.7 = 34. The kinds grow differently: at level 1 the same amount 5 gives a health card 14
    // but an attack of 12.
    const Case cases[] = {
        {ShapeInfoType::Enemy, 0, 0.0f, {"Attack=5", "CountDown=4s", "HP=20"}},
        {ShapeInfoType::Enemy, 2, 1.0f, {"Attack=19", "CountDown=5s", "HP=34"}},
        {ShapeInfoType::Health, 1, 0.5f, {"Health=14", "CountDown=4.5s"}},
        {ShapeInfoType::Shield, 0, 0.0f, {"Shield=5", "CountDown=4s"}},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for a failure message: the last digit is the level, the
        // digits before it the type.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.lvl);
        ShapeInfoData info(c.type, 0, 5.0f, 20.0f, 4.0f);
        info.m_lvlID = c.lvl;
        // The page is still open from the card before, so each round also checks that lines of
        // another kind are replaced or hidden.
        page->ShowInfo(info);
        EXPECT_FLOAT_EQ(page->m_slider->Value(), c.slider);
        EXPECT_EQ(Lines(*page), c.lines);
    }
}

} // namespace
