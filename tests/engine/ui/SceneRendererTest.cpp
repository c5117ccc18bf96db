// The per-frame render list: world sprites by sorting order through the main camera, then the
// canvas layers by sorting order with their graphics in hierarchy order; depths in draw order,
// faded-out groups skipped; the render-phase hook; storage reused from frame to frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawTestScene.h"
#include "engine/ui/Image.h"

namespace {

using eng::Image;

class SceneRendererTest : public draw_test::DrawTest {
protected:
    /// A world sprite with an image of its own (so its batch can be told apart).
    eng::SpriteRenderer& MakeWorldSprite(const std::string& name, int sortingOrder, glm::vec3 position = {}) {
        eng::Entity* e = eng::Entity::Create(name);
        e->GetTransform().SetLocalPosition(position);
        auto& sr = e->AddComponent<eng::SpriteRenderer>();
        sr.sprite = MakeSprite("Test/" + name, 100, 100);
        sr.sortingOrder = sortingOrder;
        Name(sr.sprite, name);
        return sr;
    }

    /// A 50×50 image with its own sprite.
    Image& MakeImage(eng::Entity* parent, const std::string& name) {
        auto& image = MakeRect(parent, name, {0, 0}, {50, 50})->AddComponent<Image>();
        image.sprite = MakeSprite("Test/" + name, 4, 4);
        Name(image.sprite, name);
        return image;
    }

    static eng::Camera& MakeCamera() {
        eng::Entity* e = eng::Entity::Create("Main Camera");
        e->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        return e->AddComponent<eng::Camera>();
    }

    void Name(const eng::Sprite* sprite, const std::string& name) {
        m_names.push_back({sprite->image.get(), name});
    }

    /// Who each batch belongs to, in draw order.
    std::vector<std::string> Order(const eng::RenderList& list) const {
        std::vector<std::string> out;
        for (const auto& b : list.batches) {
            std::string who = "?";
            for (const auto& [image, name] : m_names)
                if (image == b.texture.get()) who = name;
            out.push_back(who);
        }
        return out;
    }

    std::vector<std::pair<const eng::PixelImage*, std::string>> m_names;
};

TEST_F(SceneRendererTest, WorldSpritesThenCanvasLayersInOrder) {
    MakeCamera();
    MakeWorldSprite("A", 2);
    MakeWorldSprite("B", 0);
    MakeWorldSprite("C", 0);
    eng::Canvas& top = MakeCanvas("Top", 5);
    eng::Canvas& bottom = MakeCanvas("Bottom", 1);
    Image& t1 = MakeImage(&top.GetEntity(), "T1");
    Image& p1 = MakeImage(&bottom.GetEntity(), "P1");
    Image& p1a = MakeImage(&p1.GetEntity(), "P1a");
    Image& p2 = MakeImage(&bottom.GetEntity(), "P2");
    // A nested canvas with its own sorting is a layer of its own, above both.
    eng::Entity* nestedEntity = MakeRect(&bottom.GetEntity(), "Nested", {0, 0}, {100, 100});
    auto& nested = nestedEntity->AddComponent<eng::Canvas>();
    nested.overrideSorting = true;
    nested.sortingOrder = 10;
    Image& n1 = MakeImage(nestedEntity, "N1");

    const eng::RenderList list = Build();
    EXPECT_EQ(Order(list), (std::vector<std::string>{"B", "C", "A", "P1", "P1a", "P2", "T1", "N1"}));
    EXPECT_EQ(p1.Depth(), 0);
    EXPECT_EQ(p1a.Depth(), 1);
    EXPECT_EQ(p2.Depth(), 2);
    EXPECT_EQ(t1.Depth(), 0);
    EXPECT_EQ(n1.Depth(), 0);

    // Reordering children changes what is on top.
    p1.GetEntity().SetAsLastSibling();
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"B", "C", "A", "P2", "P1", "P1a", "T1", "N1"}));
    EXPECT_EQ(p2.Depth(), 0);
}

TEST_F(SceneRendererTest, FadedOutAndInactiveGraphicsAreNotDrawnAndHaveNoDepth) {
    eng::Canvas& canvas = MakeCanvas("Canvas");
    Image& p1 = MakeImage(&canvas.GetEntity(), "P1");
    Image& p1a = MakeImage(&p1.GetEntity(), "P1a");
    Image& p2 = MakeImage(&canvas.GetEntity(), "P2");
    auto& group = p1.GetEntity().AddComponent<eng::CanvasGroup>();

    group.alpha = 0.0f;
    eng::RenderList list = Build();
    EXPECT_EQ(Order(list), (std::vector<std::string>{"P2"}));
    EXPECT_EQ(p1.Depth(), -1);
    EXPECT_EQ(p1a.Depth(), -1);
    EXPECT_EQ(p2.Depth(), 0);

    // Half faded: drawn at half alpha.
    group.alpha = 0.5f;
    list = Build();
    EXPECT_EQ(Order(list), (std::vector<std::string>{"P1", "P1a", "P2"}));
    EXPECT_FLOAT_EQ(list.batches[1].vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.batches[2].vertices[0].color.a, 1.0f);

    // Switched off after being drawn: its depth goes back to -1.
    p2.GetEntity().SetActive(false);
    Build();
    EXPECT_EQ(p2.Depth(), -1);
    p1a.SetEnabled(false);
    EXPECT_EQ(Order(Build()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(p1a.Depth(), -1);
}

TEST_F(SceneRendererTest, WorldSpritesGoThroughTheMainCamera) {
    eng::RenderList list = Build();
    EXPECT_EQ(list.clearColor, eng::RenderList().clearColor); // no camera: the default

    eng::Camera& camera = MakeCamera();
    camera.backgroundColor = {0.2f, 0.3f, 0.4f, 1.0f};
    // 100 px at 100 px per unit is one unit; half-height 5 over 960 px makes a unit 96 px.
    eng::SpriteRenderer& sr = MakeWorldSprite("A", 0, {1.0f, 0.0f, 0.0f});
    sr.color = {1.0f, 1.0f, 1.0f, 0.5f};
    list = Build();
    EXPECT_EQ(list.clearColor, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    ASSERT_EQ(list.batches.size(), 1u);
    const draw_test::Bounds b = draw_test::BoundsOf(list.batches[0]);
    EXPECT_NEAR(b.min.x, 270.0f + 96.0f - 48.0f, 1e-3f);
    EXPECT_NEAR(b.max.x, 270.0f + 96.0f + 48.0f, 1e-3f);
    EXPECT_NEAR(b.min.y, 480.0f - 48.0f, 1e-3f);
    EXPECT_NEAR(b.max.y, 480.0f + 48.0f, 1e-3f);
    EXPECT_FLOAT_EQ(list.batches[0].vertices[0].color.a, 0.5f);

    sr.SetEnabled(false);
    EXPECT_TRUE(Build().batches.empty());
    sr.SetEnabled(true);
    sr.GetEntity().SetActive(false);
    EXPECT_TRUE(Build().batches.empty());
}

TEST_F(SceneRendererTest, InstalledHookDrawsEveryFrame) {
    eng::NullRenderer renderer;
    eng::SceneRenderer::Install(renderer);
    eng::SceneRenderer::Install(renderer); // again: still one hook
    EXPECT_TRUE(eng::SceneRenderer::IsInstalled());
    eng::Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage(&canvas.GetEntity(), "P1");
    Step();
    EXPECT_EQ(Order(renderer.Last()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(Order(eng::SceneRenderer::LastList()), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(renderer.Last().batches[0].vertices.size(), 4u);
    EXPECT_EQ(image.Depth(), 0);

    eng::SceneRenderer::Uninstall();
    EXPECT_FALSE(eng::SceneRenderer::IsInstalled());
    MakeImage(&canvas.GetEntity(), "P2");
    Step();
    EXPECT_EQ(Order(renderer.Last()), (std::vector<std::string>{"P1"}));
}

TEST_F(SceneRendererTest, StaticSceneReusesTheListStorage) {
    MakeCamera();
    MakeWorldSprite("A", 0);
    eng::Canvas& canvas = MakeCanvas("Canvas");
    for (int i = 0; i < 6; ++i) MakeImage(&canvas.GetEntity(), "P" + std::to_string(i));
    auto& label = MakeRect(&canvas.GetEntity(), "Label", {0, 0}, {200, 50})->AddComponent<eng::Text>();
    label.text = "Score <color=yellow>100</color>";
    label.outlineWidth = 2.0f;

    eng::RenderList list;
    eng::SceneRenderer::Build(list);
    eng::SceneRenderer::Build(list);
    std::vector<const eng::RenderVertex*> vertices;
    std::vector<const std::uint32_t*> indices;
    for (const auto& b : list.batches) {
        vertices.push_back(b.vertices.data());
        indices.push_back(b.indices.data());
    }
    const std::size_t batches = list.batches.size();
    // The sprite, six images, then the label's two runs: outlines, then letters.
    EXPECT_EQ(batches, 1u + 6u + 2u * 2u);
    for (int frame = 0; frame < 5; ++frame) {
        eng::SceneRenderer::Build(list);
        ASSERT_EQ(list.batches.size(), batches);
        for (std::size_t i = 0; i < batches; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.batches[i].vertices.data(), vertices[i]);
            EXPECT_EQ(list.batches[i].indices.data(), indices[i]);
        }
    }
}

} // namespace
