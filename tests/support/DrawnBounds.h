#pragma once
// Where this frame's drawing lands: the box around every vertex the render list builder gives
// the renderer, for checks that a layout stays on screen.

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"
#include "engine/ui/SceneRenderer.h"

namespace testing_support {

struct DrawnBounds {
    glm::vec2 lo{1e9f};
    glm::vec2 hi{-1e9f};
    std::size_t vertices = 0;

    /// Every vertex lies on a screen of this size (half a pixel of rounding allowed).
    bool Inside(glm::vec2 screen) const {
        return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= screen.x + 0.5f && hi.y <= screen.y + 0.5f;
    }

    /// Builds the scene's render list now and measures it.
    static DrawnBounds Measure() {
        eng::RenderList list;
        eng::SceneRenderer::Build(list);
        DrawnBounds b;
        for (const eng::RenderBatch& batch : list.batches)
            for (const eng::RenderVertex& v : batch.vertices) {
                b.lo = glm::min(b.lo, v.position);
                b.hi = glm::max(b.hi, v.position);
                ++b.vertices;
            }
        return b;
    }
};

} // namespace testing_support
