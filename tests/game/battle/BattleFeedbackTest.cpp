// The hit flash, the castle flag's banner swap, the chest marker and their idle animations.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BrevantGCastleFlag.h"
#include "game/battle/BrevantGCastleFlagAnim.h"
#include "game/battle/BrevantGChestFlag.h"
#include "game/battle/BrevantGChestFlagAnim.h"
#include "game/battle/BrevantGDebugObj.h"
#include "game/battle/BrevantGRendererDamageBlink.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGCastleFlag;
using Brevant::BrevantGCastleFlagAnim;
using Brevant::BrevantGChestFlag;
using Brevant::BrevantGChestFlagAnim;
using Brevant::BrevantGRendererDamageBlink;

class BattleFeedbackTest : public testing_support::EngineTest {};

// Sets up a unit whose sprite body is a child entity, with the blink component on the parent.
class DamageBlinkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A circle of radius 3 in an 8 by 8 picture leaves the corners transparent, so the flash's
        // shape can be told from a filled square.
        eng::SpriteFactory::Draw("Test/Body", 8, 8, [](eng::VectorPainter& p) {
            p.Fill(eng::Path::Circle(4, 4, 3), eng::Paint::Solid(eng::Rgba8::Hex(0x3366cc)));
        });
        eng::Entity* unit = eng::Entity::Create("Unit");
        eng::Entity* body = eng::Entity::Create("Body", unit);
        m_body = &body->AddComponent<eng::SpriteRenderer>();
        m_body->SetSprite("Test/Body");
        // Added last, because the component looks for the body's renderer when it is created.
        m_blink = &unit->AddComponent<BrevantGRendererDamageBlink>();
    }

    // An exact comparison: a partly faded tint would not count as flashing.
    bool Flashing() const { return m_body->color == m_blink->freezeColor; }
    eng::SpriteRenderer* m_body = nullptr;
    BrevantGRendererDamageBlink* m_blink = nullptr;
};

TEST_F(DamageBlinkTest, AHitFlashesForFourFramesThenTheBodyIsWhiteAgain) {
    EXPECT_EQ(m_blink->m_renderer, m_body) << "found at creation";
    m_blink->TakeDamage();
    EXPECT_TRUE(Flashing());
    // The same colours must also reach the property block, under the two property names the
    // component holds.
    EXPECT_EQ(m_blink->m_propertyBlock.GetColor(m_blink->colorProperty), m_blink->freezeColor);
    EXPECT_EQ(m_blink->m_propertyBlock.GetColor(m_blink->blackTintProperty), m_blink->freezeBlackColor);
    eng::Entity* glow = m_body->GetEntity().FindChild("Flash");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->ActiveSelf());
    const eng::Sprite* silhouette = glow->GetComponent<eng::SpriteRenderer>()->sprite;
    ASSERT_NE(silhouette, nullptr);
    // The blue centre turns opaque white while the corner stays transparent: the silhouette keeps
    // the sprite's outline and replaces its colour.
    EXPECT_EQ(silhouette->image->Get(4, 4), (eng::Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(silhouette->image->Get(0, 0).a, 0);
    for (int f = 1; f <= 3; ++f) {
        Step();
        EXPECT_TRUE(Flashing()) << "frame " << f;
    }
    // The fourth frame ends the tint; the loop above has shown that the third does not.
    Step();
    EXPECT_EQ(m_body->color, glm::vec4(1.0f));
    EXPECT_EQ(m_blink->m_propertyBlock.GetColor(m_blink->blackTintProperty),
              glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(glow->ActiveSelf());
    // IsFlashing is asked two frames after the tint has gone, so the test does not demand that
    // both end on the same frame.
    Step(2);
    EXPECT_FALSE(m_blink->IsFlashing());
}

TEST_F(BattleFeedbackTest, ASkeletonBodyTakesTheTintAndTheAddedLight) {
    eng::Entity* unit = eng::Entity::Create("Unit");
    auto& skeleton = eng::Entity::Create("Look", unit)->AddComponent<eng::SkeletonAnimation>();
    auto& blink = unit->AddComponent<BrevantGRendererDamageBlink>();
    ASSERT_EQ(blink.m_skeleton, &skeleton);
    // The brightest channel, 0.4, becomes the flash's alpha and the channels are divided by it:
    // 0.4, 0.2, 0.2 turn into 1, 0.5, 0.5.
    blink.freezeBlackColor = {0.4f, 0.2f, 0.2f, 1.0f};
    blink.TakeDamage();
    EXPECT_EQ(skeleton.color, blink.freezeColor);
    // The glow's hue at full strength of its brightest channel.
    EXPECT_EQ(skeleton.flashColor, glm::vec4(1.0f, 0.5f, 0.5f, 0.4f));
    Step(4);
    EXPECT_EQ(skeleton.color, glm::vec4(1.0f));
    // Zero alpha is what ends the added light; the colour left in the other channels is not
    // checked.
    EXPECT_EQ(skeleton.flashColor.a, 0.0f);
}

TEST_F(DamageBlinkTest, AHitDuringTheFlashStartsItOver) {
    m_blink->TakeDamage();
    // Two of the four frames are used up. Without a restart the tint would end two frames after
    // the second hit, and the loop below would fail at its second pass.
    Step(2);
    m_blink->TakeDamage();
    for (int f = 1; f <= 3; ++f) {
        Step();
        EXPECT_TRUE(Flashing()) << "frame " << f << " after the second hit";
    }
    Step();
    EXPECT_FALSE(Flashing());
}

TEST_F(DamageBlinkTest, SwitchingTheUnitOffNeverLeavesItTinted) {
    m_blink->TakeDamage();
    Step();
    // No frame is run after this, so the colour has to be restored during the switch-off itself.
    m_blink->GetEntity().SetActive(false);
    EXPECT_EQ(m_body->color, glm::vec4(1.0f));
}

TEST_F(BattleFeedbackTest, TheWinFlagShrinksTheOpponentsBannerAndGrowsThePlayers) {
    BrevantGCastleFlag* flag = BrevantGCastleFlag::Create(nullptr);
    EXPECT_FALSE(flag->GetEntity().ActiveSelf()) << "built hidden";
    // Placing the flag works while it is still hidden.
    flag->SetXPos(12.5f);
    EXPECT_EQ(flag->GetTransform().Position().x, 12.5f);
    flag->ShowOppFlag();
    EXPECT_TRUE(flag->GetEntity().ActiveSelf());
    EXPECT_TRUE(flag->m_oppFlag->ActiveSelf());
    EXPECT_FALSE(flag->m_playerFlag->ActiveSelf());
    EXPECT_EQ(flag->m_oppFlag->GetTransform().LocalScale(), glm::vec3(1.0f));

    flag->ShowWinFlag();
    Step(2);
    float last = 1.0f;
    int shrinkFrames = 0;
    // The limit of 60 keeps the loop finite should the banner never switch off. The scale may
    // pause between frames but must not grow.
    while (flag->m_oppFlag->ActiveSelf() && shrinkFrames < 60) {
        const float s = flag->m_oppFlag->GetTransform().LocalScale().x;
        EXPECT_LE(s, last);
        last = s;
        Step();
        ++shrinkFrames;
    }
    // Shrinking by 3.5 a second from full size takes 60 / 3.5, about 17 frames at 60 a second,
    // give or take two.
    EXPECT_NEAR(shrinkFrames, 60.0f / 3.5f, 2.0f);
    EXPECT_TRUE(flag->m_playerFlag->ActiveSelf());
    // The player's banner starts from almost nothing once the opponent's is off, so the two are
    // swapped one after the other.
    EXPECT_LT(flag->m_playerFlag->GetTransform().LocalScale().x, 0.1f);
    Step(25);
    EXPECT_FALSE(flag->IsChanging());
    EXPECT_EQ(flag->m_playerFlag->GetTransform().LocalScale(), glm::vec3(1.0f));
    flag->Hide();
    EXPECT_FALSE(flag->GetEntity().ActiveSelf());
}

TEST_F(BattleFeedbackTest, TheChestWaitsThenShrinksAwayAndSwitchesOff) {
    BrevantGChestFlag* chest = BrevantGChestFlag::Create(nullptr);
    chest->ShowChest();
    chest->SetXPos(-3.0f);
    EXPECT_TRUE(chest->GetEntity().ActiveSelf());
    EXPECT_EQ(chest->GetTransform().Position().x, -3.0f);
    chest->HideByScale();
    // At 60 frames a second the wait of 0.35 s lasts 21 frames: 20 frames are 0.333 s, and the two
    // further ones bring it to 0.367 s.
    Step(20); // under 0.35 s
    EXPECT_EQ(chest->GetTransform().LocalScale(), glm::vec3(1.0f));
    Step(2);
    EXPECT_LT(chest->GetTransform().LocalScale().x, 1.0f);
    // ×0.9 a frame from |(1,1,1)| ≈ 1.73 to 0.05 takes about 34 frames.
    int frames = 0;
    while (chest->GetEntity().ActiveSelf() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 34, 2);
    // The chest was switched off while tiny, so showing it has to reset the scale as well as the
    // active state.
    chest->ShowChest();
    EXPECT_EQ(chest->GetTransform().LocalScale(), glm::vec3(1.0f)) << "shown again at full size";
}

TEST_F(BattleFeedbackTest, IdleAnimationsFollowTheEngineClock) {
    eng::Entity* banner = eng::Entity::Create("Banner");
    banner->AddComponent<BrevantGCastleFlagAnim>();
    eng::Entity* chest = eng::Entity::Create("Chest");
    chest->AddComponent<BrevantGChestFlagAnim>();
    // Ninety frames are 1.5 s, two full rounds of the chest's 0.75 s cycle.
    for (int f = 0; f < 90; ++f) {
        Step();
        // Read after the step, so the expected values use the same clock time as the frame just
        // run.
        const float t = static_cast<float>(eng::Time::TimeSinceStart());
        EXPECT_NEAR(banner->GetTransform().LocalPosition().y, 0.5f * std::sin(0.7f * 3.14159265f * t), 1e-4f);
        // The phase runs from 0 to 1.5 and is capped at 1, so the chest rests for the last third
        // of each cycle. At t = 0.25 the phase is 0.5 and b is 0.35, giving a width of 0.65 and a
        // height of 1.35.
        const float a = std::fmod(2.0f * t, 1.5f);
        const float b = 0.35f * std::sin(3.14159265f * std::min(1.0f, std::max(0.0f, a)));
        EXPECT_NEAR(chest->GetTransform().LocalScale().x, 1.0f - b, 1e-4f);
        EXPECT_NEAR(chest->GetTransform().LocalScale().y, 1.0f + b, 1e-4f);
    }
}

TEST_F(BattleFeedbackTest, DebugObjectsSwitchThemselvesOff) {
    eng::Entity* debug = eng::Entity::Create("Debug");
    // The entity is off as soon as the component has been added, before a frame runs.
    debug->AddComponent<Brevant::BrevantGDebugObj>();
    EXPECT_FALSE(debug->ActiveSelf());
}

} // namespace
