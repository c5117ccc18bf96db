#pragma once
// What one frame draws: batches of textured, coloured triangles in screen pixels, in draw order.
// Game logic never touches it: the render list builder fills it from the scene every frame
// (world sprites by sorting order, then the canvases by sorting order and child order) and a
// Renderer backend draws it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class PixelImage;

/// One corner of a triangle: screen pixels (origin bottom-left, y up), texture coordinates
/// (0..1 over the whole image, v = 0 at the image's top row) and a straight-alpha colour.
struct RenderVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// How a quad's four corners (bottom-left, bottom-right, top-right, top-left) make two
/// triangles. They share the top-left to bottom-right diagonal: SDL's software renderer then
/// recognises an upright, evenly tinted quad and copies a rectangle instead of rasterising two
/// triangles, several times faster (the other diagonal always takes the triangle path).
inline constexpr std::uint32_t kQuadIndices[6] = {0, 1, 3, 1, 2, 3};

/// Triangles sharing one texture and one material.
struct RenderBatch {
    /// Null draws the vertex colours alone.
    std::shared_ptr<const PixelImage> texture;
    /// Draw desaturated (the grey material of locked or unaffordable things).
    bool grey = false;
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class RenderList {
public:
    glm::vec4 clearColor{0.1f, 0.12f, 0.16f, 1.0f};
    std::vector<RenderBatch> batches;

    void Clear();
    /// The batch to append to: the last one when texture and material match, else a new one.
    RenderBatch& BatchFor(const std::shared_ptr<const PixelImage>& texture, bool grey);
    /// Appends a quad; corners and uvs run bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const std::shared_ptr<const PixelImage>& texture, bool grey, const glm::vec2 (&corners)[4],
                 const glm::vec2 (&uvs)[4], const glm::vec4& color);
    std::size_t TriangleCount() const;
};

/// A drawing backend.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame and keeps it as the last drawn frame.
    virtual void Render(const RenderList& list) = 0;
    /// The last drawn frame as straight RGBA pixels; false when this backend keeps none.
    virtual bool ReadPixels(PixelImage& out) = 0;
    /// False for a backend that shows nothing: the scene renderer then only gives the graphics
    /// their depths (what hit tests need) and hands over an empty list.
    virtual bool WantsGeometry() const { return true; }
};

/// Draws nothing; by default keeps a copy of the last list so tests can look at what would be
/// drawn. Without keeping lists it asks for depths only (headless runs).
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(bool keepLists = true) : m_keepLists(keepLists) {}
    void Render(const RenderList& list) override {
        if (m_keepLists) m_last = list;
    }
    bool ReadPixels(PixelImage&) override { return false; }
    bool WantsGeometry() const override { return m_keepLists; }
    const RenderList& Last() const { return m_last; }

private:
    RenderList m_last;
    bool m_keepLists;
};

} // namespace eng
