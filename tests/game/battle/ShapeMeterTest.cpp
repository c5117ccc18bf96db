/*
 * Runs the countdown meter both through engine frames and by direct steps with a chosen frame time
 * and speed, then checks the card that drives it. GameStart() begins a fade-in that engine frames
 * carry until the meter is ready; after that, OnUpdate() counts down in game time and answers true
 * when it fires. The caller must then call OnSpawned(), which refills the meter and starts a short
 * pause before the next countdown. Game speed comes from a static source shared by the meters, so
 * the fixture sets it and clears it again.
 */
#include "game/battle/BrevantShapeMeter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle/BrevantGShapeGlow.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/ClearSprites.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGPlayerAmountManager;
using Brevant::BrevantGShapeGlow;
using Brevant::BrevantShapeInfo;
using Brevant::BrevantShapeMeter;
using Brevant::ShapeInfoData;
using Brevant::ShapeInfoType;
using testing_support::ClearSprites;

constexpr float kFrame = 1.0f / 60.0f;

// Counts activations, to see the icon's parent restart its enter animation.
class EnableCounter : public eng::Component {
public:
    // Adding the component may already count, so tests compare the difference and not the total.
    int m_enables = 0;

protected:
    void OnEnable() override { ++m_enables; }
};

class ShapeMeterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Skill levels are stored in the preferences, so an in-memory store keeps the tests from
        // reading or changing saved ones.
        eng::Prefs::OpenInMemory();
        // The source reads m_speed at the time of the call, so a test can change the speed while a
        // meter is running.
        BrevantShapeMeter::s_gameSpeedSource = [this] { return m_speed; };
    }
    void TearDown() override {
        // The source holds a pointer to this fixture and is static, so it must be cleared before
        // the fixture goes away.
        BrevantShapeMeter::s_gameSpeedSource = nullptr;
        ClearSprites();
        EngineTest::TearDown();
    }

    // m_shape stays unset, so the timing tests also show that a meter works without it.
    BrevantShapeMeter& MakeMeter() {
        eng::Entity* e = eng::Entity::Create("Meter");
        auto& meter = e->AddComponent<BrevantShapeMeter>();
        auto& fill = eng::Entity::Create("Fill", e)->AddComponent<eng::Image>();
        fill.type = eng::Image::Filled;
        meter.m_shapeMeter = &fill;
        meter.m_canvasGroup = &e->AddComponent<eng::CanvasGroup>();
        return meter;
    }

    // Runs engine frames (which move the fade-in), stepping the meter as the board does, until
    // it has fired `count` times; answers the game time of each firing.
    std::vector<float> RunFirings(BrevantShapeMeter& meter, int count, int maxFrames = 100000) {
        std::vector<float> times;
        float gameTime = 0.0f;
        // The frame limit makes a meter that does not fire return a short list, so callers check
        // the size before they index it.
        for (int frame = 0; frame < maxFrames && static_cast<int>(times.size()) < count; ++frame) {
            Step();
            // Uses the same product of frame time and speed as the meter. The sum starts at 0 with
            // this call, so the first entry includes any fade-in still to come.
            gameTime += eng::Time::DeltaTime() * m_speed;
            if (meter.OnUpdate()) {
                times.push_back(gameTime);
                // Starts the pause before the next countdown; the gap between two entries is
                // therefore pause plus countdown.
                meter.OnSpawned();
            }
        }
        return times;
    }

    float m_speed = 1.15f;
};

TEST_F(ShapeMeterTest, FadesInOverHalfASecondOfGameTimeThenRuns) {
    BrevantShapeMeter& meter = MakeMeter();
    meter.GameStart();
    EXPECT_FALSE(meter.m_isReady);
    EXPECT_FLOAT_EQ(meter.Alpha(), 0.0f);
    int frames = 0;
    // OnUpdate() is not called here: the engine frames alone have to finish the fade-in.
    while (!meter.m_isReady && frames < 600) {
        Step();
        ++frames;
    }
    // 0.5 s of game time at speed 1.15 is 26.1 frames of 1/60 s.
    EXPECT_NEAR(frames, 27, 1);
    EXPECT_FLOAT_EQ(meter.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(meter.Fill(), 1.0f);
    // -1 means that no pause is pending, so the first countdown can start right away.
    EXPECT_FLOAT_EQ(meter.m_delayTime, -1.0f);
    EXPECT_FLOAT_EQ(meter.m_canvasGroup->alpha, 1.0f) << "the group mirrors the alpha";
}

TEST_F(ShapeMeterTest, FiresEveryDelayPlusCountdownInGameTime) {
    // Countdown 4 at level 2 with the CountDown skill at its top, 9 % (level 5: 5 + 1 per level):
    // 0.5 + 5 * 0.91 = 5.05 s of game time between firings, at any game speed.
    BrevantGPlayerAmountManager::SetSkillLvl(Brevant::Skill::CountDown, 5);
    ASSERT_FLOAT_EQ(BrevantGPlayerAmountManager::GetSkillValueFactor(Brevant::Skill::CountDown), 0.09f);
    for (float speed : {1.15f, 1.84f}) {
        SCOPED_TRACE(speed);
        m_speed = speed;
        BrevantShapeMeter& meter = MakeMeter();
        meter.SetTimeToSpawn(4.0f + 2 * 0.5f);
        // GameStart() reads the skill into the meter, so the skill level has to be set before it.
        meter.GameStart();
        EXPECT_FLOAT_EQ(meter.m_countdownReducetion, 0.09f);
        // The reduction is a share of the countdown: 5 * (1 - 0.09) = 4.55.
        EXPECT_FLOAT_EQ(meter.GetTimeToSpawn(), 4.55f);
        const std::vector<float> times = RunFirings(meter, 4);
        ASSERT_EQ(times.size(), 4u);
        // The first firing follows the half-second fade-in and a full countdown.
        EXPECT_NEAR(times[0], 0.5f + 4.55f, 2 * kFrame * speed);
        // Firings can only fall on frame boundaries, so the tolerance is two frames of game time,
        // about 0.038 s at speed 1.15.
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 5.05f, 2 * kFrame * speed);
        eng::Destroy(&meter.GetEntity());
        Step();
    }
}

TEST_F(ShapeMeterTest, PausedMeterNeverFiresButItsAlphaFollowsRealTime) {
    BrevantShapeMeter& meter = MakeMeter();
    meter.SetTimeToSpawn(4.0f);
    meter.GameStart();
    while (!meter.m_isReady) Step();
    // Overrides what GameStart() read, so the countdown is the plain 4 s.
    meter.m_countdownReducetion = 0.0f;

    // Speed 0 from the start of a countdown: nothing moves in game time.
    m_speed = 0.0f;
    // 6000 frames are 100 s of real time, many times the countdown, so a meter that ignored the
    // speed would have fired.
    EXPECT_TRUE(RunFirings(meter, 1, 6000).empty());
    EXPECT_FLOAT_EQ(meter.Fill(), 1.0f);

    // Just after a firing's pause ended, the alpha climbs by real frame time even at speed 0.
    meter.OnSpawned();
    EXPECT_FLOAT_EQ(meter.Alpha(), 0.0f);
    // Step() takes real frame time and speed separately: their product, 0.01 * 100, drives the
    // pause, while the alpha grows by the bare 0.01.
    EXPECT_FALSE(meter.Step(0.01f, 100.0f)); // 1 s of game time ends the 0.5 s pause at once
    EXPECT_FLOAT_EQ(meter.Alpha(), 0.01f);
    const float fill = meter.Fill();
    EXPECT_FALSE(meter.Step(0.1f, 0.0f));
    EXPECT_FLOAT_EQ(meter.Alpha(), 0.11f);
    EXPECT_FLOAT_EQ(meter.Fill(), fill);
}

TEST_F(ShapeMeterTest, PauseAfterFiringHidesThenFadesIn) {
    BrevantShapeMeter& meter = MakeMeter();
    // Skips the fade-in by setting the state directly, so that the steps below start from a known
    // pause.
    meter.m_isReady = true;
    meter.m_countdownReducetion = 0.0f;
    meter.OnSpawned();
    EXPECT_FLOAT_EQ(meter.m_delayTime, BrevantShapeMeter::DELAY_TIMER);
    // More than 0.325 s of pause left: invisible.
    EXPECT_FALSE(meter.Step(0.1f, 1.0f));
    EXPECT_FLOAT_EQ(meter.Alpha(), 0.0f);
    // 0.1625 s left: half way through the fade.
    EXPECT_FALSE(meter.Step(0.2375f, 1.0f));
    EXPECT_NEAR(meter.Alpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(meter.Fill(), 1.0f);
}

TEST_F(ShapeMeterTest, CountdownCutToNothingFiresAtOnce) {
    BrevantShapeMeter& meter = MakeMeter();
    meter.m_isReady = true;
    meter.m_delayTime = -1.0f;
    meter.m_countdownReducetion = 1.0f; // the value before GameStart reads the skill
    EXPECT_FLOAT_EQ(meter.GetTimeToSpawn(), 0.0f);
    // A countdown of zero length counts as finished on the first step, with an empty fill.
    EXPECT_TRUE(meter.Step(kFrame, 1.15f));
    EXPECT_FLOAT_EQ(meter.Fill(), 0.0f);
}

TEST_F(ShapeMeterTest, ResetMeGoesIdle) {
    BrevantShapeMeter& meter = MakeMeter();
    meter.m_isReady = true;
    meter.ResetMe();
    EXPECT_FALSE(meter.m_isReady);
    // Being idle depends on m_isReady, not on the delay: the delay is positive here, but even once
    // it had run out the meter would not fire.
    EXPECT_FLOAT_EQ(meter.m_delayTime, 0.1f);
    EXPECT_FLOAT_EQ(meter.Fill(), 1.0f);
    EXPECT_FLOAT_EQ(meter.Alpha(), 0.0f);
    // The image is updated by the reset itself, without waiting for a frame.
    EXPECT_FLOAT_EQ(meter.m_shapeMeter->fillAmount, 1.0f);
    EXPECT_FALSE(meter.Step(kFrame, 1.15f)) << "an idle meter never fires";
}

// ---- The card on a shape ------------------------------------------------------------------

const eng::Sprite* Register(const std::string& name) {
    auto image = std::make_shared<eng::PixelImage>(4, 4, eng::Rgba8::Hex(0xffffff));
    eng::Sprite sprite = eng::Sprite::WholeImage(image);
    sprite.name = name;
    // Returns the registry's own pointer, so tests can compare sprites by address with what a
    // lookup finds.
    return eng::SpriteRegistry::Register(name, sprite);
}

TEST_F(ShapeMeterTest, CardTakesItsLevelsLookAndCountdown) {
    const eng::Sprite* l1 = Register("Shapes/L1");
    const eng::Sprite* l3 = Register("Shapes/L3");
    const eng::Sprite* square = Register("Shapes/Square1");
    const eng::Sprite* iconA = Register("Icon/A");
    // Level 1 below asks for this icon, so it must be findable even though no check compares it.
    Register("Icon/B");
    const eng::Sprite* iconC = Register("Icon/C");

    eng::Entity* root = eng::Entity::Create("Shape");
    auto& card = root->AddComponent<BrevantShapeInfo>();
    auto& shape = eng::Entity::Create("Sprite", root)->AddComponent<eng::Image>();
    eng::Entity* iconHolder = eng::Entity::Create("IconHolder", root);
    auto& counter = iconHolder->AddComponent<EnableCounter>();
    auto& icon = eng::Entity::Create("Icon", iconHolder)->AddComponent<eng::Image>();
    BrevantShapeMeter& meter = MakeMeter();
    auto& meterShape = eng::Entity::Create("MeterShape", &meter.GetEntity())->AddComponent<eng::Image>();
    // Set here, unlike in the timing tests, to see that the meter's copy of the shape follows the
    // card.
    meter.m_shape = &meterShape;
    card.m_shape = &shape;
    card.m_icon = &icon;
    card.m_meterHelper = &meter;
    eng::Entity* glowEntity = eng::Entity::Create("Glow", root);
    auto& glowImage = glowEntity->AddComponent<eng::Image>();
    // Added after the image on the same entity, which the glow picks up by itself.
    auto& glow = glowEntity->AddComponent<BrevantGShapeGlow>();
    card.m_glow = &glow;

    ShapeInfoData info(ShapeInfoType::Enemy, 2, 5.0f, 5.0f, 4.0f);
    info.m_icons = {"Icon/A", "Icon/B", "Icon/C"};

    // The variant's name is built from the sprite shown now, so this has to be set before
    // SetInfo(). Level ids count from 0 and names from 1, so level 2 turns L1 into L3.
    shape.sprite = l1;
    card.SetInfo(info, 2);
    EXPECT_EQ(card.m_info.m_lvlID, 2);
    EXPECT_EQ(shape.sprite, l3) << "level 2 shows the shape's third variant";
    EXPECT_EQ(icon.overrideSprite, iconC);
    // The card hands over the countdown for its level: 4 + 2 * 0.5 = 5.
    EXPECT_FLOAT_EQ(meter.m_timeToSpawn, 5.0f);
    EXPECT_EQ(meterShape.sprite, l3);
    EXPECT_EQ(meter.m_shapeMeter->sprite, l3) << "the fill follows the shape";
    EXPECT_EQ(glowImage.sprite, l3) << "so does the glow";

    shape.sprite = square; // no "Shapes/Square2"
    card.SetInfo(info, 1);
    // If no variant is registered, the current sprite stays, and the glow still gets it.
    EXPECT_EQ(shape.sprite, square);
    EXPECT_EQ(glowImage.sprite, square);
    EXPECT_FLOAT_EQ(meter.m_timeToSpawn, 4.5f);

    shape.sprite = l3;
    card.SetInfo(info, 0);
    // Going back to level 0 does not restore the first variant, so whoever reuses a shape must set
    // its base sprite first.
    EXPECT_EQ(shape.sprite, l3) << "level 0 keeps the sprite it has";
    EXPECT_EQ(icon.overrideSprite, iconA);

    const int enables = counter.m_enables;
    card.OnSpawned();
    // The icon's parent is enabled once more per firing, which is what restarts its animation.
    EXPECT_EQ(counter.m_enables, enables + 1);
    EXPECT_FLOAT_EQ(meter.m_delayTime, BrevantShapeMeter::DELAY_TIMER);

    // A new card never inherits a glow: ResetMe hides it at once.
    glow.SetGlow();
    // One frame lets the pulse raise the alpha above 0; otherwise the check for 0 after the reset
    // would prove nothing.
    Step();
    ASSERT_GT(glowImage.color.a, 0.0f);
    card.ResetMe();
    EXPECT_FALSE(glow.IsGlowing());
    EXPECT_FALSE(glowEntity->ActiveSelf());
    EXPECT_FLOAT_EQ(glowImage.color.a, 0.0f);
}

TEST(ShapeByLevel, NamesTheLevelVariant) {
    // This test has no fixture, so it empties the shared sprite registry itself, both before and
    // after.
    ClearSprites();
    Register("Shapes/T3");
    // The folder may be left out of the name passed in, but the answer includes it. Level 1 would
    // need T2, which is not registered, and so gives an empty name.
    EXPECT_EQ(BrevantShapeInfo::GetShapeByLvl("T1", 2), "Shapes/T3");
    EXPECT_EQ(BrevantShapeInfo::GetShapeByLvl("Shapes/T1", 2), "Shapes/T3");
    EXPECT_EQ(BrevantShapeInfo::GetShapeByLvl("T1", 1), "");
    EXPECT_EQ(BrevantShapeInfo::GetShapeByLvl("", 2), "");
    ClearSprites();
}

} // namespace
