#pragma once
// Scaffolding for the skeleton and particle tests: a clean engine with empty sprite and skeleton
// registries, sprites with images of their own (so batches tell them apart), and one small
// skeleton with the animations the tests play.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/Entity.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteRegistry.h"
#include "support/EngineFixture.h"

namespace anim_test {

// root → body (1 up) → arm (0.5 right of the body); a body and an arm slot. Animations:
//   Loop, Once   0.5 s, an event "mid" at 0.25 (Loop also "start" at 0 and "end" at 0.5)
//   Left, Right  1 s, the body held 1 to the left / right of its setup place
//   ArmUp        1 s, the arm turned 90° (keyed on the arm only)
//   Red          1 s, the body slot's colour held red
inline const char* kSkeletonJson = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 1 },
    { "name": "arm", "parent": "body", "x": 0.5 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "Test/Body" },
    { "name": "arm", "bone": "arm", "attachment": "Test/Arm" }
  ],
  "skins": [ { "name": "gold", "attachments": { "Test/Arm": "Test/GoldArm" } } ],
  "animations": [
    { "name": "Loop", "duration": 0.5,
      "events": [ { "time": 0, "name": "start" }, { "time": 0.25, "name": "mid" },
                  { "time": 0.5, "name": "end" } ] },
    { "name": "Once", "duration": 0.5, "events": [ { "time": 0.25, "name": "mid" } ] },
    { "name": "Left", "duration": 1,
      "bones": { "body": { "translate": [ { "time": 0, "x": -1, "y": 0 } ] } } },
    { "name": "Right", "duration": 1,
      "bones": { "body": { "translate": [ { "time": 0, "x": 1, "y": 0 } ] } } },
    { "name": "ArmUp", "duration": 1,
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 90 } ] } } },
    { "name": "Red", "duration": 1,
      "slots": { "body": { "color": [ { "time": 0, "color": "#ff0000" } ] } } }
  ]
})";

class AnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SpriteRegistry::Clear();
        eng::SkeletonDataRegistry::Clear();
        RegisterSprite("Test/Body", 100, 200);
        RegisterSprite("Test/Arm", 50, 20);
        RegisterSprite("Test/GoldArm", 50, 20);
        ASSERT_NE(eng::SkeletonDataRegistry::LoadText("Test", kSkeletonJson), nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::SkeletonDataRegistry::Clear();
        eng::SpriteRegistry::Clear();
    }

    /// A sprite with an image of its own, 100 pixels per unit, pivot in the middle.
    static const eng::Sprite* RegisterSprite(const std::string& name, int width, int height) {
        eng::Sprite s = eng::Sprite::WholeImage(std::make_shared<eng::PixelImage>(width, height));
        s.pixelsPerUnit = 100.0f;
        return eng::SpriteRegistry::Register(name, s);
    }

    /// An entity with the test skeleton; mix 0 unless asked, so poses are exact.
    static eng::SkeletonAnimation& MakeSkeleton(const std::string& name = "Hero", float mix = 0.0f) {
        auto& skel = eng::Entity::Create(name)->AddComponent<eng::SkeletonAnimation>();
        skel.SetSkeleton("Test");
        skel.State().defaultMix = mix;
        return skel;
    }

    /// The body bone's local x as posed now.
    static float BodyX(eng::SkeletonAnimation& skel) { return skel.FindBone("body")->WorldPosition().x; }
};

} // namespace anim_test
