#include "engine/sdl/SdlQuads.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Far beyond any sensible screen, yet small enough that SDL's fixed-point rasteriser cannot
// overflow on a runaway coordinate.
constexpr float kCoordLimit = 32768.0f;

bool SameColour(const SDL_Color& a, const SDL_Color& c) {
    return a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
}

} // namespace

Uint8 ToByte(float v) {
    // The negated test sends NaN to 0 as well.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

Uint8 Luma(Uint8 r, Uint8 g, Uint8 b) {
    const int y = (299 * r + 587 * g + 114 * b + 500) / 1000;
    return static_cast<Uint8>(std::min(y, 255));
}

void ToSdlVertices(const RenderBatch& batch, int height, std::vector<SDL_Vertex>& out) {
    const bool solid = !batch.texture;
    const auto h = static_cast<float>(height);
    out.resize(batch.vertices.size());
    for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
        const RenderVertex& src = batch.vertices[i];
        SDL_Vertex& dst = out[i];
        float x = src.position.x;
        float y = h - src.position.y;
        // NaN lands on 0 here (both comparisons fail), keeping the rasteriser safe.
        x = std::isfinite(x) ? std::clamp(x, -kCoordLimit, kCoordLimit) : 0.0f;
        y = std::isfinite(y) ? std::clamp(y, -kCoordLimit, kCoordLimit) : 0.0f;
        // Whole pixels, cut as SDL's triangle rasteriser cuts them: slices of one panel then
        // meet without a seam (SDL cuts a rectangle's size apart from its corner).
        dst.position = {std::trunc(x), std::trunc(y)};
        dst.tex_coord = solid ? SDL_FPoint{0.5f, 0.5f} : SDL_FPoint{src.uv.x, src.uv.y};
        Uint8 r = ToByte(src.color.r), g = ToByte(src.color.g), b = ToByte(src.color.b);
        // A grey batch is grey whatever its tint: the texture's copy is desaturated, and so is
        // the vertex colour that multiplies it.
        if (batch.grey) r = g = b = Luma(r, g, b);
        dst.color = {r, g, b, ToByte(src.color.a)};
    }
}

bool IsQuadAt(const std::uint32_t* idx, std::size_t vertexCount) {
    const std::uint32_t b = idx[0];
    for (int k = 0; k < 6; ++k)
        if (idx[k] != b + kQuadIndices[k]) return false;
    return static_cast<std::size_t>(b) + 4 <= vertexCount;
}

bool AsCopyQuad(const SDL_Vertex* v, int texW, int texH, CopyQuad& quad) {
    const SDL_Vertex& bl = v[0];
    const SDL_Vertex& br = v[1];
    const SDL_Vertex& tr = v[2];
    const SDL_Vertex& tl = v[3];
    if (bl.position.y != br.position.y || tl.position.y != tr.position.y || bl.position.x != tl.position.x ||
        br.position.x != tr.position.x)
        return false;
    if (!(tl.position.x < br.position.x && tl.position.y < br.position.y)) return false;
    if (!SameColour(bl.color, br.color) || !SameColour(bl.color, tr.color) || !SameColour(bl.color, tl.color))
        return false;
    const SDL_FPoint& u0 = tl.tex_coord;
    const SDL_FPoint& u1 = br.tex_coord;
    if (bl.tex_coord.x != u0.x || bl.tex_coord.y != u1.y || tr.tex_coord.x != u1.x || tr.tex_coord.y != u0.y)
        return false;
    if (!(u0.x >= 0.0f && u1.x <= 1.0f && u0.y >= 0.0f && u1.y <= 1.0f)) return false;
    const float fw = static_cast<float>(texW);
    const float fh = static_cast<float>(texH);
    quad.source.x = static_cast<int>(u0.x * fw);
    quad.source.y = static_cast<int>(u0.y * fh);
    quad.source.w = static_cast<int>(u1.x * fw - static_cast<float>(quad.source.x));
    quad.source.h = static_cast<int>(u1.y * fh - static_cast<float>(quad.source.y));
    quad.dest.x = static_cast<int>(tl.position.x);
    quad.dest.y = static_cast<int>(tl.position.y);
    quad.dest.w = static_cast<int>(br.position.x - tl.position.x);
    quad.dest.h = static_cast<int>(br.position.y - tl.position.y);
    if (quad.source.w <= 0 || quad.source.h <= 0 || quad.dest.w <= 0 || quad.dest.h <= 0) return false;
    quad.color = tl.color;
    return true;
}

bool IsUprightEvenQuad(const SDL_Vertex* v) {
    for (int k = 1; k < 4; ++k)
        if (!SameColour(v[0].color, v[k].color)) return false;
    // Two columns and two rows hold all four corners.
    const float x0 = v[0].position.x, y0 = v[0].position.y;
    float x1 = x0, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        const SDL_FPoint& p = v[k].position;
        if (p.x != x0) {
            if (x1 != x0 && p.x != x1) return false;
            x1 = p.x;
        }
        if (p.y != y0) {
            if (y1 != y0 && p.y != y1) return false;
            y1 = p.y;
        }
    }
    return true;
}

} // namespace eng
