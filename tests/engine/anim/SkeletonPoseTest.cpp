// Posing: bone world transforms through the parent chain (translation, rotation, scale, mirror),
// key interpolation by curve, keys relative to the setup pose, and attachment keys that hold.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimTestScene.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace {

using eng::CurveType;
using eng::Skeleton;
using eng::SkeletonData;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(SkeletonPoseTest, BoneWorldTransformsChainThroughParents) {
    // root at (1, 0) scaled 2 in x; shoulder 1 right of it, turned 90°; hand 1 along the
    // shoulder's x axis, which now points up, turned another 45°.
    auto data = SkeletonData::FromJson(R"({"bones": [
        { "name": "root", "x": 1, "scaleX": 2 },
        { "name": "shoulder", "parent": "root", "x": 1, "rotation": 90 },
        { "name": "hand", "parent": "shoulder", "x": 1, "rotation": 45 } ]})");
    ASSERT_NE(data, nullptr);
    Skeleton skel(data);
    ExpectNear(skel.FindBone("root")->WorldPosition(), {1, 0});
    ExpectNear(skel.FindBone("shoulder")->WorldPosition(), {3, 0}); // 1 + 2 × 1
    // The shoulder's x axis is the root's y axis (unscaled), so the hand is 1 up.
    ExpectNear(skel.FindBone("hand")->WorldPosition(), {3, 1});
    EXPECT_NEAR(skel.FindBone("shoulder")->WorldRotation(), 90.0f, 1e-4f);
    // The root's stretch in x skews what hangs below it: 45° on the shoulder does not stay 45°.
    EXPECT_NEAR(skel.FindBone("hand")->WorldRotation(), 180.0f - std::atan(0.5f) * 180.0f / 3.14159265f,
                1e-3f);
    ExpectNear(skel.FindBone("shoulder")->WorldScale(), {1, 2}); // its y axis lies along the root's x

    // The pose, not the setup, drives the chain: turning the shoulder carries the hand.
    skel.Pose().bones[1].rotation = 0.0f;
    skel.UpdateWorldTransform();
    ExpectNear(skel.FindBone("hand")->WorldPosition(), {5, 0});

    skel.flipX = true;
    skel.UpdateWorldTransform();
    ExpectNear(skel.FindBone("hand")->WorldPosition(), {-5, 0});
}

TEST(SkeletonPoseTest, KeysInterpolateByTheirCurve) {
    struct Case {
        const char* curve;
        float at25, at50, at75;
    };
    const Case cases[] = {
        {"linear", 25.0f, 50.0f, 75.0f},        {"stepped", 0.0f, 0.0f, 0.0f},
        {"easeIn", 6.25f, 25.0f, 56.25f},       {"easeOut", 43.75f, 75.0f, 93.75f},
        {"easeInOut", 15.625f, 50.0f, 84.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        // Setup rotation 10: keys add to it. Keys 0 → 100 over 0.5 .. 1.5 s.
        const std::string json = std::string(R"({"bones": [ { "name": "b", "rotation": 10 } ],
            "animations": [ { "name": "A", "duration": 2, "bones": { "b": { "rotate": [
              { "time": 0.5, "value": 0, "curve": ")") +
                                 c.curve + R"(" }, { "time": 1.5, "value": 100 } ] } } } ]})";
        auto data = SkeletonData::FromJson(json);
        ASSERT_NE(data, nullptr);
        const eng::Animation& anim = *data->FindAnimation("A");
        Skeleton skel(data);
        auto rotationAt = [&](float t) {
            skel.ResetPose();
            anim.Apply(*data, t, skel.Pose());
            return skel.Pose().bones[0].rotation - 10.0f;
        };
        EXPECT_NEAR(rotationAt(0.0f), 0.0f, 1e-4f); // before the first key: its value
        EXPECT_NEAR(rotationAt(0.75f), c.at25, 1e-3f);
        EXPECT_NEAR(rotationAt(1.0f), c.at50, 1e-3f);
        EXPECT_NEAR(rotationAt(1.25f), c.at75, 1e-3f);
        EXPECT_NEAR(rotationAt(1.5f), 100.0f, 1e-4f); // on the last key
        EXPECT_NEAR(rotationAt(2.0f), 100.0f, 1e-4f); // after it: held
    }
}

TEST(SkeletonPoseTest, ManyKeysFindTheirSegment) {
    // Five keys with a jump (two keys at 2): each time lands between the right pair.
    auto data = SkeletonData::FromJson(R"({"bones": [ { "name": "b" } ],
        "animations": [ { "name": "A", "duration": 4, "bones": { "b": { "rotate": [
          { "time": 0, "value": 0 }, { "time": 1, "value": 10 }, { "time": 2, "value": 30 },
          { "time": 2, "value": 100 }, { "time": 4, "value": 0 } ] } } } ]})");
    ASSERT_NE(data, nullptr);
    const eng::Animation& anim = *data->FindAnimation("A");
    Skeleton skel(data);
    struct Case {
        float time, rotation;
    };
    const Case cases[] = {{0.5f, 5.0f},   {1.0f, 10.0f}, {1.5f, 20.0f}, {1.999f, 29.98f},
                          {2.0f, 100.0f}, {3.0f, 50.0f}, {3.5f, 25.0f}, {4.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        skel.ResetPose();
        anim.Apply(*data, c.time, skel.Pose());
        EXPECT_NEAR(skel.Pose().bones[0].rotation, c.rotation, 1e-3f);
    }
}

TEST(SkeletonPoseTest, TranslateAddsToAndScaleMultipliesTheSetupPose) {
    auto data =
        SkeletonData::FromJson(R"({"bones": [ { "name": "b", "x": 1, "y": 2, "scaleX": 2, "scaleY": 3 } ],
        "animations": [ { "name": "A", "duration": 1, "bones": { "b": {
          "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 4, "y": -2 } ],
          "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 0.5, "y": 2 } ] } } } ]})");
    ASSERT_NE(data, nullptr);
    Skeleton skel(data);
    data->FindAnimation("A")->Apply(*data, 0.5f, skel.Pose());
    const eng::BonePose& p = skel.Pose().bones[0];
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.scaleX, 1.5f); // 2 × 0.75
    EXPECT_FLOAT_EQ(p.scaleY, 4.5f); // 3 × 1.5
}

TEST(SkeletonPoseTest, AttachmentKeysHoldUntilTheNextKey) {
    eng::LogCapture quiet; // the names are not registered sprites: only the names matter here
    auto data = SkeletonData::FromJson(R"({"bones": [ { "name": "b" } ],
        "slots": [ { "name": "eye", "bone": "b", "attachment": "Open" } ],
        "animations": [ { "name": "Blink", "duration": 1, "slots": { "eye": { "attachment": [
          { "time": 0.2, "name": "Shut" }, { "time": 0.4, "name": null }, { "time": 0.6, "name": "Open" } ] } } } ]})");
    ASSERT_NE(data, nullptr);
    Skeleton skel(data);
    const eng::Animation& blink = *data->FindAnimation("Blink");
    struct Case {
        float time;
        const char* shown;
    };
    const Case cases[] = {{0.1f, "Open"}, {0.2f, "Shut"}, {0.39f, "Shut"},
                          {0.5f, ""},     {0.6f, "Open"}, {0.9f, "Open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        skel.ResetPose();
        blink.Apply(*data, c.time, skel.Pose());
        skel.UpdateWorldTransform();
        EXPECT_EQ(skel.FindSlot("eye")->CurrentAttachmentName(), c.shown);
    }
}

TEST(SkeletonPoseTest, CurvesStayInsideTheirEnds) {
    for (CurveType c : {CurveType::Linear, CurveType::Stepped, CurveType::EaseIn, CurveType::EaseOut,
                        CurveType::EaseInOut}) {
        SCOPED_TRACE(eng::CurveTypeName(c));
        EXPECT_EQ(eng::ApplyCurve(c, 0.0f), 0.0f);
        EXPECT_EQ(eng::ApplyCurve(c, 1.0f), 1.0f);
        EXPECT_EQ(eng::ApplyCurve(c, -3.0f), 0.0f); // out of range input is clamped
        EXPECT_EQ(eng::ApplyCurve(c, 7.0f), 1.0f);
    }
}

} // namespace
