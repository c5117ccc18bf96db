#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SceneRenderer.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Texture coordinates of a sprite's rect: u left to right, v of its bottom and top edges
// (image rows run down, so the bottom edge has the larger v).
struct UvRect {
    float u0 = 0.0f, u1 = 1.0f, vBottom = 1.0f, vTop = 0.0f;

    glm::vec2 At(float nx, float ny) const { return {u0 + (u1 - u0) * nx, vBottom + (vTop - vBottom) * ny}; }
};

UvRect UvOf(const Sprite* sprite) {
    UvRect uv;
    if (!sprite) return uv;
    const float w = static_cast<float>(sprite->image->Width());
    const float h = static_cast<float>(sprite->image->Height());
    uv.u0 = static_cast<float>(sprite->rect.x) / w;
    uv.u1 = static_cast<float>(sprite->rect.x + sprite->rect.width) / w;
    uv.vTop = static_cast<float>(sprite->rect.y) / h;
    uv.vBottom = static_cast<float>(sprite->rect.y + sprite->rect.height) / h;
    return uv;
}

struct Painter {
    RenderList& list;
    const glm::mat4& toScreen;
    std::shared_ptr<const PixelImage> texture;
    bool grey;
    glm::vec4 color;

    glm::vec2 Screen(float x, float y) const { return glm::vec2(toScreen * glm::vec4(x, y, 0.0f, 1.0f)); }

    // A local-space box with the uv box it shows.
    void Quad(float x0, float y0, float x1, float y1, glm::vec2 uvMin, glm::vec2 uvMax) const {
        if (!(x1 > x0) || !(y1 > y0)) return;
        const glm::vec2 corners[4] = {Screen(x0, y0), Screen(x1, y0), Screen(x1, y1), Screen(x0, y1)};
        const glm::vec2 uvs[4] = {
            {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
        SceneRenderer::AddQuad(list, texture, grey, corners, uvs, color);
    }
};

UiRect FitAspect(const UiRect& r, const Sprite& sprite, const glm::vec2& pivot) {
    const float spriteAspect = static_cast<float>(sprite.rect.width) / static_cast<float>(sprite.rect.height);
    UiRect out = r;
    if (r.width / r.height > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

void DrawSimple(const Painter& p, const UiRect& r, const UvRect& uv) {
    p.Quad(r.x, r.y, r.x + r.width, r.y + r.height, uv.At(0, 0), uv.At(1, 1));
}

void DrawSliced(const Painter& p, const UiRect& r, const Sprite& sprite, bool fillCenter) {
    const SpriteBorder& b = sprite.border;
    // Border pixels keep their size on a canvas at 100 units per sprite-pixels-per-unit.
    const float toUnits = 100.0f / sprite.pixelsPerUnit;
    float left = b.left * toUnits, right = b.right * toUnits;
    float bottom = b.bottom * toUnits, top = b.top * toUnits;
    // A rect smaller than its borders shrinks them in proportion rather than overlapping them.
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};

    const float iw = static_cast<float>(sprite.image->Width());
    const float ih = static_cast<float>(sprite.image->Height());
    const SpriteRect& sr = sprite.rect;
    const float us[4] = {static_cast<float>(sr.x) / iw, (static_cast<float>(sr.x) + b.left) / iw,
                         (static_cast<float>(sr.x + sr.width) - b.right) / iw,
                         static_cast<float>(sr.x + sr.width) / iw};
    const float vs[4] = {static_cast<float>(sr.y + sr.height) / ih,
                         (static_cast<float>(sr.y + sr.height) - b.bottom) / ih,
                         (static_cast<float>(sr.y) + b.top) / ih, static_cast<float>(sr.y) / ih};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            p.Quad(xs[col], ys[row], xs[col + 1], ys[row + 1], {us[col], vs[row]},
                   {us[col + 1], vs[row + 1]});
        }
    }
}

void DrawLinearFill(const Painter& p, const UiRect& r, const UvRect& uv, bool vertical, int origin,
                    float amount) {
    float n0x = 0.0f, n1x = 1.0f, n0y = 0.0f, n1y = 1.0f;
    const bool fromFar = origin == 1; // right or top
    if (!vertical) {
        if (fromFar)
            n0x = 1.0f - amount;
        else
            n1x = amount;
    } else {
        if (fromFar)
            n0y = 1.0f - amount;
        else
            n1y = amount;
    }
    p.Quad(r.x + r.width * n0x, r.y + r.height * n0y, r.x + r.width * n1x, r.y + r.height * n1y,
           uv.At(n0x, n0y), uv.At(n1x, n1y));
}

// Where a ray from c (inside the unit square or on its edge) leaves the square.
glm::vec2 ExitPoint(glm::vec2 c, float degrees) {
    glm::vec2 d(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    if (std::fabs(d.x) < 1e-6f) d.x = 0.0f;
    if (std::fabs(d.y) < 1e-6f) d.y = 0.0f;
    float t = 1e9f;
    if (d.x > 0.0f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < 0.0f) t = std::min(t, -c.x / d.x);
    if (d.y > 0.0f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < 0.0f) t = std::min(t, -c.y / d.y);
    return glm::clamp(c + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

float Wrap360(float degrees) {
    float v = std::fmod(degrees, 360.0f);
    if (v < 0.0f) v += 360.0f;
    return v;
}

// A pie cut of the rect: the part swept by a ray turning from `start` through `sweep` degrees
// (negative: clockwise) about c, all in the rect's unit square so a half fill covers half the
// rect whatever its aspect. Drawn as a fan of triangles: the centre, then the square's outline
// from the start ray through every corner passed to the end ray.
void DrawRadial(const Painter& p, const UiRect& r, const UvRect& uv, glm::vec2 c, float start, float sweep) {
    struct Corner {
        glm::vec2 at;
        float along;
    };
    Corner passed[4];
    int count = 0;
    const float extent = std::fabs(sweep);
    const glm::vec2 square[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const glm::vec2& corner : square) {
        const glm::vec2 v = corner - c;
        if (glm::length(v) < 1e-6f) continue;
        const float angle = std::atan2(v.y, v.x) / kDegToRad;
        const float along = Wrap360(sweep < 0.0f ? start - angle : angle - start);
        if (along > 1e-3f && along < extent - 1e-3f) passed[count++] = {corner, along};
    }
    // At most four: an insertion sort.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && passed[j].along < passed[j - 1].along; --j)
            std::swap(passed[j], passed[j - 1]);

    glm::vec2 outline[6];
    int n = 0;
    outline[n++] = ExitPoint(c, start);
    for (int i = 0; i < count; ++i) outline[n++] = passed[i].at;
    outline[n++] = ExitPoint(c, start + sweep);

    RenderBatch& batch = SceneRenderer::Batch(p.list, p.texture, p.grey);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    auto add = [&](glm::vec2 nrm) {
        batch.vertices.push_back(
            {p.Screen(r.x + r.width * nrm.x, r.y + r.height * nrm.y), uv.At(nrm.x, nrm.y), p.color});
    };
    add(c);
    for (int i = 0; i < n; ++i) add(outline[i]);
    for (int i = 0; i + 1 < n; ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + 1 + static_cast<std::uint32_t>(i));
        batch.indices.push_back(base + 2 + static_cast<std::uint32_t>(i));
    }
}

void DrawRadialFill(const Painter& p, const UiRect& r, const UvRect& uv, Image::FillMethod method, int origin,
                    float amount, bool clockwise) {
    const int o = ((origin % 4) + 4) % 4;
    glm::vec2 centre(0.5f);
    float low = 0.0f; // the swept range is [low, low + range] in degrees, counter-clockwise
    float range = 360.0f;
    if (method == Image::Radial90) {
        static constexpr glm::vec2 kCorners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float kLow[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        centre = kCorners[o];
        low = kLow[o];
        range = 90.0f;
    } else if (method == Image::Radial180) {
        static constexpr glm::vec2 kEdges[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr float kLow[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = kEdges[o];
        low = kLow[o];
        range = 180.0f;
    } else {
        // Starting at the bottom, right, top or left and turning all the way round.
        static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        const float startAngle = kStart[o];
        DrawRadial(p, r, uv, centre, startAngle, clockwise ? -360.0f * amount : 360.0f * amount);
        return;
    }
    // Clockwise sweeps start from the range's counter-clockwise end.
    if (clockwise)
        DrawRadial(p, r, uv, centre, low + range, -range * amount);
    else
        DrawRadial(p, r, uv, centre, low, range * amount);
}

} // namespace

bool Image::SetSprite(std::string_view name) {
    sprite = name.empty() ? nullptr : SpriteRegistry::Find(name);
    return sprite != nullptr;
}

void Image::SetNativeSize() {
    const Sprite* s = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !s->Valid() || !rt) {
        Log::Warning("Image::SetNativeSize: '" + Name() + "' has no sprite to size to; size kept");
        return;
    }
    const float ppu = s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : 100.0f;
    rt->SetSize(glm::vec2(static_cast<float>(s->rect.width), static_cast<float>(s->rect.height)) / ppu *
                100.0f);
}

void Image::Populate(RenderList& list, const GraphicDrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const UiRect rect = rt->GetRect();
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    glm::vec4 drawColor = DrawColor();
    drawColor.a *= context.alpha;
    if (!(drawColor.a > 0.0f)) return; // invisible: still hit-testable, nothing to draw

    const Sprite* s = ActiveSprite();
    if (s && !s->Valid()) s = nullptr;
    const Painter painter{list, context.localToScreen, s ? s->image : nullptr, grey, drawColor};
    const UvRect uv = UvOf(s);
    const UiRect fitted = s && preserveAspect ? FitAspect(rect, *s, rt->Pivot()) : rect;

    switch (type) {
    case Sliced:
        if (s && s->border.Any())
            DrawSliced(painter, rect, *s, fillCenter);
        else
            DrawSimple(painter, rect, uv);
        return;
    case Filled: {
        const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
        if (amount <= 0.0f) return;
        if (fillMethod == Horizontal || fillMethod == Vertical)
            DrawLinearFill(painter, fitted, uv, fillMethod == Vertical, fillOrigin, amount);
        else
            DrawRadialFill(painter, fitted, uv, fillMethod, fillOrigin, amount, fillClockwise);
        return;
    }
    case Simple:
    default: DrawSimple(painter, fitted, uv); return;
    }
}

} // namespace eng
