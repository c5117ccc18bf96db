#pragma once
// A world-space drawable made of several quads (skeletons, particle systems). The render list
// builder sorts these together with the SpriteRenderers by sorting order (equal ones in scene
// order) and asks each for its quads, already projected to screen pixels.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"

namespace eng {

class PixelImage;

/// Receives the quads of a world drawable; corners and uvs run bottom-left, bottom-right,
/// top-right, top-left, corners in screen pixels.
class QuadSink {
public:
    virtual ~QuadSink() = default;
    virtual void AddQuad(const std::shared_ptr<const PixelImage>& texture, bool grey,
                         const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                         const glm::vec4& color) = 0;
};

/// A sink that appends straight to a render list (tests and tools; the scene renderer has its own).
class RenderListSink : public QuadSink {
public:
    explicit RenderListSink(RenderList& list) : m_list(list) {}
    void AddQuad(const std::shared_ptr<const PixelImage>& texture, bool grey, const glm::vec2 (&corners)[4],
                 const glm::vec2 (&uvs)[4], const glm::vec4& color) override {
        m_list.AddQuad(texture, grey, corners, uvs, color);
    }

private:
    RenderList& m_list;
};

class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    /// Draw order among world drawables and sprites (lower first; equal ones keep scene order).
    virtual int WorldSortingOrder() const = 0;
    /// Hands its quads to the sink, projected by an affine world-to-screen matrix.
    virtual void DrawWorld(const glm::mat4& worldToScreen, QuadSink& sink) const = 0;
};

} // namespace eng
