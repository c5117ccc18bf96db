#pragma once
// Scaffolding for the drawing tests: a clean engine at 540×960 with the built-in font and an
// empty sprite registry, overlay canvases, rects, plain sprites, and a look at what was built.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/render/FontProvider.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace draw_test {

class DrawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Screen::SetSize(540, 960);
        eng::SpriteRegistry::Clear();
        eng::FontProvider::Install(nullptr);
        eng::Text::ClearCaches();
    }
    void TearDown() override {
        eng::SceneRenderer::Uninstall();
        EngineTest::TearDown();
        eng::SpriteRegistry::Clear();
        eng::FontProvider::Install(nullptr);
        eng::Text::ClearCaches();
        eng::Screen::SetSize(540, 960);
    }

    /// A root overlay canvas.
    static eng::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        eng::Entity* e = eng::Entity::Create(name);
        e->AddComponent<eng::RectTransform>();
        auto& canvas = e->AddComponent<eng::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    /// A rect centred at `position` (canvas units from the parent's centre).
    static eng::Entity* MakeRect(eng::Entity* parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size) {
        eng::Entity* e = eng::Entity::Create(name, parent);
        auto& rt = e->AddComponent<eng::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return e;
    }

    /// Registers a sprite showing a whole width × height image of one colour.
    static const eng::Sprite* MakeSprite(const std::string& name, int width, int height,
                                         float pixelsPerUnit = 100.0f, eng::SpriteBorder border = {},
                                         glm::vec2 pivot = glm::vec2(0.5f)) {
        auto image = std::make_shared<eng::PixelImage>(width, height, eng::Rgba8{200, 100, 50, 255});
        eng::Sprite sprite = eng::Sprite::WholeImage(image);
        sprite.pixelsPerUnit = pixelsPerUnit;
        sprite.border = border;
        sprite.pivot = pivot;
        return eng::SpriteRegistry::Register(name, sprite);
    }

    static eng::RenderList Build() {
        eng::RenderList list;
        eng::SceneRenderer::Build(list);
        return list;
    }
};

/// The smallest box around a batch's vertices.
struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

inline Bounds BoundsOf(const eng::RenderBatch& batch) {
    Bounds b;
    for (const auto& v : batch.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

/// Summed area of a batch's triangles (pixels²).
inline float AreaOf(const eng::RenderBatch& batch) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        const glm::vec2 a = batch.vertices[batch.indices[i]].position;
        const glm::vec2 b = batch.vertices[batch.indices[i + 1]].position;
        const glm::vec2 c = batch.vertices[batch.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace draw_test
