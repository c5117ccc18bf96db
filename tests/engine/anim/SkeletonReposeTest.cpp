// Posing one skeleton again and again: whatever a bone keeps from its last update, every update
// must give exactly the transforms a fresh walk down the chain gives for the same pose.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace {

using eng::Affine2;
using eng::Skeleton;
using eng::SkeletonData;

// root > hip > (leg, torso > arm > hand). "Body" keys only the hip, "Wave" only the hand,
// "All" every bone at once, "Still" keys the arm to its setup pose.
constexpr const char* kSkeleton = R"({
  "bones": [ { "name": "root" },
             { "name": "hip", "parent": "root", "y": 0.2 },
             { "name": "leg", "parent": "hip", "x": -0.05, "rotation": -10 },
             { "name": "torso", "parent": "hip", "scaleX": 1.2 },
             { "name": "arm", "parent": "torso", "x": 0.1, "y": 0.3, "rotation": 30 },
             { "name": "hand", "parent": "arm", "y": -0.15 } ],
  "animations": [
    { "name": "Body", "duration": 1,
      "bones": { "hip": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0.5, "y": -0.2 } ],
                          "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 40 } ] } } },
    { "name": "Wave", "duration": 1,
      "bones": { "hand": { "rotate": [ { "time": 0, "value": 0, "curve": "easeInOut" }, { "time": 1, "value": 90 } ],
                           "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 2, "y": 0.5 } ] } } },
    { "name": "All", "duration": 1,
      "bones": { "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": -30 } ] },
                 "hip": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0.1, "y": 0.1 } ] },
                 "leg": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 20 } ] },
                 "torso": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": -1, "y": 1 } ] },
                 "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 360 } ] },
                 "hand": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0.3, "y": 0 } ] } } },
    { "name": "Still", "duration": 1,
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 } ] } } } ] })";

// The chain walked from scratch, as the skeleton would the first time.
std::vector<Affine2> Reference(const Skeleton& skel) {
    const Affine2 root =
        Affine2::FromPose(0.0f, 0.0f, 0.0f, skel.flipX ? -1.0f : 1.0f, skel.flipY ? -1.0f : 1.0f);
    std::vector<Affine2> world;
    for (std::size_t i = 0; i < skel.Bones().size(); ++i) {
        const eng::BonePose& p = skel.Pose().bones[i];
        const Affine2 local = Affine2::FromPose(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        const int parent = skel.Bones()[i].ParentIndex();
        world.push_back((parent >= 0 ? world[static_cast<std::size_t>(parent)] : root) * local);
    }
    return world;
}

bool Same(const Affine2& a, const Affine2& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SkeletonReposeTest, EveryUpdateMatchesAFreshWalkOfThePose) {
    struct Step {
        const char* animation; // empty: the setup pose
        float time;
        bool flipX;
        bool flipY;
    };
    // Each step follows the one before on the same skeleton: a pose held, a parent moving under
    // a still child, a child moving under a still parent, a mirror flipped on a still pose, and
    // back to the setup pose.
    const Step steps[] = {
        {"Body", 0.25f, false, false}, {"Body", 0.25f, false, false}, {"Body", 0.5f, false, false},
        {"Wave", 0.5f, false, false},  {"Wave", 0.75f, false, false}, {"Wave", 0.75f, true, false},
        {"Wave", 0.75f, true, true},   {"Body", 0.75f, true, true},   {"", 0.0f, true, true},
        {"", 0.0f, false, false},      {"All", 0.1f, false, false},   {"All", 1.0f, false, true},
        {"Still", 0.5f, false, true},  {"All", 0.0f, false, true},    {"Body", 0.0f, false, false},
    };
    auto data = SkeletonData::FromJson(kSkeleton);
    ASSERT_NE(data, nullptr);
    Skeleton skel(data);
    for (const Step& step : steps) {
        const std::string where = std::string(step.animation) + " at " + std::to_string(step.time) +
                                  (step.flipX ? " flipX" : "") + (step.flipY ? " flipY" : "");
        skel.ResetPose();
        if (*step.animation) data->FindAnimation(step.animation)->Apply(*data, step.time, skel.Pose());
        skel.flipX = step.flipX;
        skel.flipY = step.flipY;
        skel.UpdateWorldTransform();
        const std::vector<Affine2> expected = Reference(skel);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(Same(skel.Bones()[i].World(), expected[i]))
                << where << ", bone " << skel.Bones()[i].Name();
    }
}

TEST(SkeletonReposeTest, HandWrittenPosesAreSeenBitForBit) {
    // Edits a frame's animation would never make: a zero of the other sign, one bone's scale
    // alone, a translation alone on a bone that keeps its turn.
    auto data = SkeletonData::FromJson(kSkeleton);
    ASSERT_NE(data, nullptr);
    Skeleton skel(data);
    const auto edit = [&](std::size_t bone, auto&& change) {
        change(skel.Pose().bones[bone]);
        skel.UpdateWorldTransform();
        const std::vector<Affine2> expected = Reference(skel);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(Same(skel.Bones()[i].World(), expected[i]))
                << "after editing bone " << bone << ", bone " << i;
    };
    edit(1, [](eng::BonePose& p) { p.rotation = -0.0f; });
    edit(1, [](eng::BonePose& p) { p.rotation = 0.0f; });
    edit(3, [](eng::BonePose& p) { p.scaleY = 0.5f; });
    edit(4, [](eng::BonePose& p) { p.x = 0.2f; });
    edit(0, [](eng::BonePose& p) { p.y = 1.0f; });
    edit(5, [](eng::BonePose& p) { p.rotation = 45.0f; });
}

} // namespace
