// Skeletons in the frame's render list: one quad per slot with an attachment, in draw order, at
// the bone's place through the main camera, sorted with the world sprites by sortingOrder;
// hidden slots, skins, inactive entities and a see-through tint; the render bounds; a skeleton
// drawn inside a canvas layer by a SkeletonGraphic.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimTestScene.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Silhouette.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"

namespace {

using eng::RenderList;

class SkeletonDrawTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        eng::Screen::SetSize(540, 960); // 96 pixels per unit with the camera's half-height of 5
        eng::Entity* cam = eng::Entity::Create("Main Camera");
        cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<eng::Camera>();
    }

    /// Which registered sprite each batch draws, in draw order.
    static std::vector<std::string> Order(const RenderList& list) {
        std::vector<std::string> out;
        for (const auto& b : list.batches) {
            std::string who = "?";
            for (const std::string& name : eng::SpriteRegistry::Names())
                if (eng::SpriteRegistry::Find(name)->image == b.texture) who = name;
            out.push_back(who + "×" + std::to_string(b.vertices.size() / 4));
        }
        return out;
    }

    static RenderList Build() {
        RenderList list;
        eng::SceneRenderer::Build(list);
        return list;
    }

    /// Centre of a batch's vertices in screen pixels.
    static glm::vec2 Centre(const eng::RenderBatch& b) {
        glm::vec2 sum(0.0f);
        for (const auto& v : b.vertices) sum += v.position;
        return sum / static_cast<float>(b.vertices.size());
    }
};

TEST_F(SkeletonDrawTest, AddedLightDrawsEachPartsWhiteOutlineOverIt) {
    auto& skel = MakeSkeleton();
    skel.flashColor = {1.0f, 0.5f, 0.5f, 0.8f};
    skel.color.a = 0.5f;
    const RenderList list = Build();
    // Body, its outline, arm, its outline: each outline right over its part.
    ASSERT_EQ(list.batches.size(), 4u);
    for (std::size_t part : {0u, 2u}) {
        const eng::RenderBatch& picture = list.batches[part];
        const eng::RenderBatch& outline = list.batches[part + 1];
        EXPECT_EQ(outline.texture, eng::Silhouette::Of(picture.texture));
        EXPECT_NEAR(Centre(outline).x, Centre(picture).x, 1e-4f);
        EXPECT_NEAR(Centre(outline).y, Centre(picture).y, 1e-4f);
        EXPECT_NEAR(outline.vertices[0].color.a, 0.8f * 0.5f, 1e-6f) << "as see-through as the part";
        EXPECT_EQ(glm::vec3(outline.vertices[0].color), glm::vec3(1.0f, 0.5f, 0.5f));
    }
    const auto& white = *list.batches[1].texture;
    for (int y = 0; y < white.Height(); y += 7)
        for (int x = 0; x < white.Width(); x += 7) {
            const eng::Rgba8 px = white.Get(x, y);
            EXPECT_EQ(px.a, list.batches[0].texture->Get(x, y).a);
            if (px.a > 0) {
                EXPECT_EQ(px.r + px.g + px.b, 3 * 255);
            }
        }
    skel.flashColor.a = 0.0f;
    EXPECT_EQ(Build().batches.size(), 2u) << "no light, no outline";
}

TEST_F(SkeletonDrawTest, TwoSlotsAddTwoQuadsInDrawOrderAtTheirBones) {
    auto& skel = MakeSkeleton();
    skel.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    RenderList list = Build();
    ASSERT_EQ(Order(list), (std::vector<std::string>{"Test/Body×1", "Test/Arm×1"}));
    // Body bone at world (1, 1), arm bone at (1.5, 1); the screen centre (270, 480) is world 0.
    const glm::vec2 body = Centre(list.batches[0]);
    EXPECT_NEAR(body.x, 270.0f + 96.0f, 1e-3f);
    EXPECT_NEAR(body.y, 480.0f + 96.0f, 1e-3f);
    const glm::vec2 arm = Centre(list.batches[1]);
    EXPECT_NEAR(arm.x, 270.0f + 1.5f * 96.0f, 1e-3f);
    // The 100 × 200 pixel sprite at 100 pixels per unit is 1 × 2 units: 96 × 192 pixels.
    const auto& v = list.batches[0].vertices;
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 96.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 192.0f, 1e-3f);

    // A turned bone turns its attachment with it.
    skel.SetAnimation(0, "ArmUp", true);
    skel.UpdatePose();
    const RenderList turnedList = Build();
    const auto& turned = turnedList.batches[1].vertices;
    EXPECT_NEAR(turned[1].position.x - turned[0].position.x, 0.0f, 1e-3f); // bottom edge now vertical
    EXPECT_NEAR(turned[1].position.y - turned[0].position.y, 48.0f, 1e-3f);
}

TEST_F(SkeletonDrawTest, SlotDrawOrderAndSortingOrderAmongSprites) {
    // The same skeleton with the arm drawn behind the body.
    std::string json = anim_test::kSkeletonJson;
    const std::string arm = R"("attachment": "Test/Arm" })";
    json.replace(json.find(arm), arm.size(), R"("attachment": "Test/Arm", "drawOrder": -1 })");
    ASSERT_NE(eng::SkeletonDataRegistry::LoadText("Behind", json), nullptr);
    auto& skel = eng::Entity::Create("Behind")->AddComponent<eng::SkeletonAnimation>();
    skel.SetSkeleton("Behind");
    skel.sortingOrder = 5;

    RegisterSprite("Test/Back", 10, 10);
    RegisterSprite("Test/Front", 10, 10);
    auto& front = eng::Entity::Create("Front")->AddComponent<eng::SpriteRenderer>();
    front.SetSprite("Test/Front");
    front.sortingOrder = 6;
    auto& back = eng::Entity::Create("Back")->AddComponent<eng::SpriteRenderer>();
    back.SetSprite("Test/Back");
    back.sortingOrder = 5; // equal order: scene order, so after the skeleton
    EXPECT_EQ(Order(Build()),
              (std::vector<std::string>{"Test/Arm×1", "Test/Body×1", "Test/Back×1", "Test/Front×1"}));
}

TEST_F(SkeletonDrawTest, HiddenSlotsSkinsAndInactiveSkeletons) {
    auto& skel = MakeSkeleton();
    ASSERT_TRUE(skel.SetAttachment("body", ""));
    EXPECT_FALSE(skel.SetAttachment("tail", "Test/Arm"));
    skel.UpdatePose(); // what a frame's LateUpdate does before drawing
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"Test/Arm×1"}));

    ASSERT_TRUE(skel.SetSkin("gold"));
    EXPECT_EQ(skel.SkinName(), "gold");
    skel.UpdatePose();
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"Test/GoldArm×1"}));
    eng::LogCapture log;
    EXPECT_FALSE(skel.SetSkin("silver"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no skin named 'silver'"));
    EXPECT_EQ(skel.SkinName(), "gold");

    skel.color.a = 0.0f;
    EXPECT_TRUE(Build().batches.empty());
    skel.color.a = 1.0f;
    skel.GetEntity().SetActive(false);
    EXPECT_TRUE(Build().batches.empty());
    skel.GetEntity().SetActive(true);
    skel.SetEnabled(false);
    EXPECT_TRUE(Build().batches.empty());
}

TEST_F(SkeletonDrawTest, ASkinThatMapsAnAttachmentToNothingHidesItUntilTheSkinChanges) {
    std::string json = anim_test::kSkeletonJson;
    const std::string gold = R"({ "name": "gold",)";
    json.replace(json.find(gold), gold.size(),
                 R"({ "name": "bare", "attachments": { "Test/Body": "" } }, { "name": "gold",)");
    ASSERT_NE(eng::SkeletonDataRegistry::LoadText("Bare", json), nullptr);
    auto& skel = eng::Entity::Create("Bare")->AddComponent<eng::SkeletonAnimation>();
    skel.SetSkeleton("Bare");
    ASSERT_TRUE(skel.SetSkin("bare"));
    for (int frame = 0; frame < 3; ++frame) {
        skel.UpdatePose();
        EXPECT_EQ(Order(Build()), (std::vector<std::string>{"Test/Arm×1"})) << "frame " << frame;
    }
    ASSERT_TRUE(skel.SetSkin(""));
    skel.UpdatePose();
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"Test/Body×1", "Test/Arm×1"}));
}

TEST_F(SkeletonDrawTest, WorldBoundsCoverTheDrawnAttachments) {
    auto& skel = MakeSkeleton();
    skel.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    glm::vec2 min, max;
    ASSERT_TRUE(skel.WorldBounds(min, max));
    // Body 1 × 2 about (0, 0); arm 0.5 × 0.2 about (0.5, 0).
    EXPECT_NEAR(min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(min.y, -1.0f, 1e-5f);
    EXPECT_NEAR(max.x, 0.75f, 1e-5f);
    EXPECT_NEAR(max.y, 1.0f, 1e-5f);
    const glm::vec3 arm = skel.BoneWorldPosition("arm");
    EXPECT_NEAR(arm.x, 0.5f, 1e-5f);
    EXPECT_NEAR(arm.y, 0.0f, 1e-5f);

    // Without a skeleton there is nothing to draw or measure.
    skel.SetSkeletonData(nullptr);
    EXPECT_FALSE(skel.WorldBounds(min, max));
    EXPECT_TRUE(Build().batches.empty());
    eng::LogCapture log;
    EXPECT_EQ(skel.SetAnimation(0, "Loop", true), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "without data"));
}

TEST_F(SkeletonDrawTest, ASkeletonGraphicDrawsTheSkeletonInItsCanvasLayerInstead) {
    RegisterSprite("Test/World", 10, 10);
    auto& worldSprite = eng::Entity::Create("World")->AddComponent<eng::SpriteRenderer>();
    worldSprite.SetSprite("Test/World");
    worldSprite.sortingOrder = 100; // world things all draw before any canvas

    eng::Entity* canvas = eng::Entity::Create("Menu");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::Entity* banner = eng::Entity::Create("Banner", canvas);
    banner->AddComponent<eng::RectTransform>();
    auto& skel = banner->AddComponent<eng::SkeletonAnimation>();
    skel.SetSkeleton("Test");
    auto& graphic = banner->AddComponent<eng::SkeletonGraphic>();
    graphic.color = {1.0f, 1.0f, 1.0f, 0.5f};
    EXPECT_FALSE(graphic.raycastTarget);

    RenderList list = Build();
    ASSERT_EQ(Order(list), (std::vector<std::string>{"Test/World×1", "Test/Body×1", "Test/Arm×1"}));
    // The body bone is 1 skeleton unit = 100 canvas units above the canvas centre.
    const glm::vec2 body = Centre(list.batches[1]);
    EXPECT_NEAR(body.x, 270.0f, 1e-3f);
    EXPECT_NEAR(body.y, 580.0f, 1e-3f);
    EXPECT_NEAR(list.batches[1].vertices[0].color.a, 0.5f, 1e-6f);

    // Without the graphic it is a world skeleton again.
    graphic.SetEnabled(false);
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"Test/Body×1", "Test/Arm×1", "Test/World×1"}));
}

} // namespace
