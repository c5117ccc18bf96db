// World sprites: size from pixels per unit and the transform, placement by the pivot, flips
// mirrored about the pivot, and the texture coordinates of a sprite cut from a shared image.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/core/Entity.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::Sprite;
using eng::SpriteRenderer;

class SpriteRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SpriteRegistry::Clear();
        // A 200 × 100 atlas; the sprite is its 50 × 100 right-hand quarter.
        auto atlas = std::make_shared<eng::PixelImage>(200, 100, eng::Rgba8{255, 0, 0, 255});
        Sprite s;
        s.image = atlas;
        s.rect = {150, 0, 50, 100};
        s.pivot = {0.0f, 0.5f};
        s.pixelsPerUnit = 50.0f;
        m_sprite = eng::SpriteRegistry::Register("Test/Tall", s);
        ASSERT_NE(m_sprite, nullptr);
    }
    void TearDown() override {
        eng::SpriteRegistry::Clear();
        EngineTest::TearDown();
    }
    const Sprite* m_sprite = nullptr;
};

TEST_F(SpriteRendererTest, QuadFollowsPivotScaleAndFlip) {
    eng::Entity* e = eng::Entity::Create("Unit");
    e->GetTransform().SetLocalPosition({10.0f, 20.0f, 0.0f});
    e->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto& sr = e->AddComponent<SpriteRenderer>();
    ASSERT_TRUE(sr.SetSprite("Test/Tall"));
    EXPECT_EQ(sr.LocalSize(), glm::vec2(1.0f, 2.0f));

    glm::vec3 corners[4];
    glm::vec2 uvs[4];
    ASSERT_TRUE(sr.WorldQuad(corners, uvs));
    // 1 × 2 units scaled 2 × 3, the pivot on the left edge's middle at (10, 20).
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(10.0f, 17.0f));
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(12.0f, 23.0f));
    EXPECT_EQ(uvs[0], glm::vec2(0.75f, 1.0f)); // bottom-left: the image's bottom row has v = 1
    EXPECT_EQ(uvs[2], glm::vec2(1.0f, 0.0f));

    // Flipped, the sprite turns around its pivot: it now reaches left of x = 10.
    sr.flipX = true;
    ASSERT_TRUE(sr.WorldQuad(corners, uvs));
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(10.0f, 17.0f));
    EXPECT_EQ(glm::vec2(corners[1]), glm::vec2(8.0f, 17.0f));
    EXPECT_EQ(uvs[1], glm::vec2(1.0f, 1.0f)); // the sprite's right edge is drawn on the left

    eng::RenderList list;
    sr.color = {1.0f, 1.0f, 1.0f, 0.5f};
    sr.grey = true;
    sr.Populate(list, glm::mat4(1.0f));
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].grey);
    EXPECT_EQ(list.batches[0].texture, m_sprite->image);
    EXPECT_FLOAT_EQ(list.batches[0].vertices[0].color.a, 0.5f);
}

TEST_F(SpriteRendererTest, NoSpriteDrawsNothing) {
    auto& sr = eng::Entity::Create("Empty")->AddComponent<SpriteRenderer>();
    glm::vec3 corners[4];
    glm::vec2 uvs[4];
    EXPECT_FALSE(sr.WorldQuad(corners, uvs));
    EXPECT_FALSE(sr.SetSprite("")); // quietly clears
    eng::LogCapture log;
    EXPECT_FALSE(sr.SetSprite("Test/Missing"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Test/Missing"));
    eng::RenderList list;
    sr.Populate(list, glm::mat4(1.0f));
    EXPECT_TRUE(list.batches.empty());
}

} // namespace
