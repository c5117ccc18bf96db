// The status nodes above the board: the kind's total behind its icon, the change preview (green
// gain, red loss, hidden without change), the pulse when a shape lands, and the full-board bonus.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/grid/BrevantGBattleStatusNode.h"
#include "game/grid/BrevantGNodeStatusAnim.h"
#include "game/grid/BrevantGNodeStatusBonusAnim.h"
#include "support/EngineFixture.h"

namespace {

using namespace Brevant;
using Kind = BrevantShapeInfo::Type;

// Checks a status node wired by hand from small entities, reading the outcome from text strings,
// active flags and the holder's scale. SetValue feeds the total, TestValue feeds the change and
// bonus previews, and a landed shape or a bonus starts the pulse. Texts and visibility are read
// straight after a call, while scale and shake are driven by time and need Step to advance frames.
// A second, bare fixture covers the shake on its own and a node that has no parts.
class BattleStatusNodeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Entity* root = eng::Entity::Create("EnemyStatus");
        root->AddComponent<eng::RectTransform>();
        m_node = &root->AddComponent<BrevantGBattleStatusNode>();
        m_node->m_type = Kind::Enemy;

        // The pulse scales the holder, and the value text is its child, so the number swells with
        // it. The change and bonus texts hang from the root and keep their own scale.
        eng::Entity* holder = eng::Entity::Create("Holder", root);
        m_node->m_holder = &holder->AddComponent<eng::RectTransform>();
        m_node->m_valueText = &eng::Entity::Create("Value", holder)->AddComponent<eng::Text>();

        eng::Entity* change = eng::Entity::Create("Change", root);
        change->AddComponent<eng::RectTransform>();
        m_change = &change->AddComponent<BrevantGNodeStatusAnim>();
        m_change->m_text = &change->AddComponent<eng::Text>();
        m_node->m_changeText = m_change;

        eng::Entity* bonus = eng::Entity::Create("Bonus", root);
        bonus->AddComponent<eng::RectTransform>();
        m_node->m_bonusText = &bonus->AddComponent<eng::Text>();
        Step(); // Start: no change, no bonus
    }

    float HolderScale() const { return m_node->m_holder->GetTransform().LocalScale().x; }
    const std::string& ChangeText() const { return m_change->m_text->text; }
    bool ChangeShown() const { return m_change->GetEntity().ActiveSelf(); }
    bool BonusShown() const { return m_node->m_bonusText->GetEntity().ActiveSelf(); }

    BrevantGBattleStatusNode* m_node = nullptr;
    BrevantGNodeStatusAnim* m_change = nullptr;
};

TEST_F(BattleStatusNodeTest, ValueTextCarriesTheKindsIconAndTheShortestNumber) {
    struct Case {
        Kind kind;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {Kind::Enemy, 12.0f, "<sprite=9> 12"},
        {Kind::Shield, 4.5f, "<sprite=10> 4.5"},
        {Kind::Health, 0.175f, "<sprite=8> 0.175"},
        {Kind::Invalid, 0.0f, "<sprite=8> 0"}, // any kind but soldier and shield shows the heart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The kind goes in before the value: the text is read right after SetValue, with no frame
        // between in which a later change of kind could show.
        m_node->m_type = c.kind;
        m_node->SetValue(c.value);
        EXPECT_EQ(m_node->m_valueText->text, c.text);
    }
}

TEST_F(BattleStatusNodeTest, ChangeTextShowsGainsAndLossesAndHidesWithoutChange) {
    EXPECT_FALSE(ChangeShown()) << "a new node previews nothing";
    struct Case {
        float amount;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {7.0f, "<color=green>+7%</color>", true},
        {-3.0f, "<color=red>-3%</color>", true},
        {2.5f, "<color=green>+2.5%</color>", true},
        {0.0f, "", false},
    };
    // The order matters: zero comes last, so the text is hidden from a shown state, and -3 follows
    // 7, so the colour has to change on a text already in use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        m_node->TestValue(c.amount, false);
        EXPECT_EQ(ChangeText(), c.text);
        EXPECT_EQ(ChangeShown(), c.shown);
    }
}

TEST_F(BattleStatusNodeTest, ChangeTextPopsInAgainWhenItsSignFlips) {
    m_change->SetAmount(5.0f);
    Step(30);
    const eng::RectTransform* holder = m_change->GetEntity().GetComponent<eng::RectTransform>();
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalScale().x, 1.0f)
        << "fully popped in after a third of a second";
    const float y = holder->AnchoredPosition().y;
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 1.5f * 5.0f) << "a gain bobs within speed x 5";

    m_change->SetAmount(6.0f);
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalScale().x, 1.0f) << "same sign: no new pop";
    // No Step runs between these calls, so the checks see what SetAmount itself does. Going from 5
    // to 6 keeps scale 1, while 6 to -6 puts scale and clock back to 0 at once.
    m_change->SetAmount(-6.0f);
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalScale().x, 0.0f) << "the sign flipped: the text pops again";
    EXPECT_FLOAT_EQ(m_change->m_time, 0.0f);
    EXPECT_FALSE(m_change->m_isUp);
}

TEST_F(BattleStatusNodeTest, PulseSwellsAndSettlesBackToRestSize) {
    m_node->OnShapeAdded();
    float peak = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        // The scale is sampled each frame because a single look could miss the top; the tolerance
        // of 0.01 covers a peak that falls between two frames.
        peak = std::max(peak, HolderScale());
    }
    EXPECT_NEAR(peak, 1.25f, 0.01f) << "a quarter larger at the middle of the pulse";
    EXPECT_GT(HolderScale(), 1.0f) << "a third of a second in, the pulse still runs";
    Step(8); // about 0.4 s in all
    EXPECT_FLOAT_EQ(HolderScale(), 1.0f);

    // A second landing mid-pulse restarts it rather than stacking.
    m_node->OnShapeAdded();
    // If the second call took the size reached after six frames as its rest size, the holder would
    // settle above 1 and the last check would fail.
    Step(6);
    m_node->OnShapeAdded();
    Step(30);
    EXPECT_FLOAT_EQ(HolderScale(), 1.0f);
}

TEST_F(BattleStatusNodeTest, BonusTextShowsExactlyWhileTheBonusApplies) {
    EXPECT_FALSE(BonusShown()) << "a new node shows no bonus";
    m_node->TestValue(0.0f, true);
    EXPECT_TRUE(BonusShown());
    EXPECT_FALSE(ChangeShown());
    Step(10);
    EXPECT_GT(HolderScale(), 1.0f) << "the bonus pulses the node";
    m_node->TestValue(4.0f, false);
    EXPECT_FALSE(BonusShown());
    EXPECT_TRUE(ChangeShown());
}

class BattleStatusNodeBare : public testing_support::EngineTest {};

TEST_F(BattleStatusNodeBare, BonusTextShakesBrieflyEveryFiveSeconds) {
    auto& shake = eng::Entity::Create("Bonus")->AddComponent<BrevantGNodeStatusBonusAnim>();
    const auto x = [&shake] { return shake.GetTransform().LocalPosition().x; };
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        widest = std::max(widest, std::abs(x()));
    }
    EXPECT_GT(widest, 2.0f) << "it shakes during the first second";
    EXPECT_LE(widest, 5.0f);
    // 60 + 180 frames make four seconds; 70 more make 310, about 5.17 s, so a clock that wraps at
    // five stands near 0.17 and the shake is running again.
    Step(60 * 3);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "then rests";
    Step(60 * 1 + 10); // past five seconds the cycle starts over
    EXPECT_LT(shake.m_time, 1.0f);
    EXPECT_NE(x(), 0.0f);
}

TEST_F(BattleStatusNodeBare, NodeWithoutPartsIgnoresEveryCall) {
    auto& node = eng::Entity::Create("Bare")->AddComponent<BrevantGBattleStatusNode>();
    node.SetValue(3.0f);
    node.TestValue(-2.0f, true);
    node.OnShapeAdded();
    // 40 frames outlast the pulse, which the test above sees finished after 28, so both its
    // running and its ending meet the null holder.
    Step(40); // the pulse finds no holder and ends
    EXPECT_EQ(node.m_holder.Get(), nullptr);
}

} // namespace
