#include "engine/render/VectorPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Coverage below half a step of an 8-bit alpha changes nothing visible; skipping it keeps
// rounding noise from tinting pixels next to a shape.
constexpr float kMinCoverage = 0.5f / 255.0f;
// Blur beyond this many pixels is more likely a unit mistake than a look anybody wants.
constexpr float kMaxBlurRadius = 256.0f;

// A block of pixels [x0, x1) × [y0, y1).
struct Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Clamps with NaN sent to the low end: extreme coordinates can overflow into NaN, and a NaN
// pixel index must never reach a cast or an array.
float Clamp(float value, float lo, float hi) {
    if (!(value > lo)) return lo;
    return value < hi ? value : hi;
}

int ClampToInt(float value, int lo, int hi) {
    return static_cast<int>(Clamp(value, static_cast<float>(lo), static_cast<float>(hi)));
}

// The pixels touched by bounds (minX, minY, maxX, maxY) grown by a margin, within a limit.
Box CoverBox(const glm::vec4& bounds, float margin, const Box& limit) {
    Box box;
    box.x0 = ClampToInt(std::floor(bounds.x - margin), limit.x0, limit.x1);
    box.y0 = ClampToInt(std::floor(bounds.y - margin), limit.y0, limit.y1);
    box.x1 = ClampToInt(std::ceil(bounds.z + margin), limit.x0, limit.x1);
    box.y1 = ClampToInt(std::ceil(bounds.w + margin), limit.y0, limit.y1);
    return box;
}

// Exact area coverage of a polygon per pixel. Every edge adds, to the cells of each row it
// crosses, how much of each pixel lies to its right times its height in that row (signed by its
// direction); a running sum along a row then gives the winding-weighted covered area of each
// pixel. Pixels with one edge through them come out exact; only pixels where several edges
// overlap are approximated.
class AreaRasterizer {
public:
    AreaRasterizer(int width, int height)
        : m_width(width),
          m_height(height),
          m_cells(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height), 0.0f) {}

    void AddEdge(glm::vec2 a, glm::vec2 b) {
        if (a.y == b.y) return;
        // Parts of the edge left or right of the block are pushed onto its border as vertical
        // edges: they no longer cover pixels but still change the winding of those beside them.
        std::array<float, 4> ts{0.0f, 1.0f, 1.0f, 1.0f};
        int count = 1;
        const float dx = b.x - a.x;
        if (dx != 0.0f) {
            // Crossings of the left and right borders, in the order the edge meets them.
            const float tLeft = (0.0f - a.x) / dx;
            const float tRight = (static_cast<float>(m_width) - a.x) / dx;
            const float first = std::min(tLeft, tRight);
            const float second = std::max(tLeft, tRight);
            if (first > 0.0f && first < 1.0f) ts[static_cast<std::size_t>(count++)] = first;
            if (second > 0.0f && second < 1.0f) ts[static_cast<std::size_t>(count++)] = second;
        }
        ts[static_cast<std::size_t>(count++)] = 1.0f;
        const float w = static_cast<float>(m_width);
        for (int i = 0; i + 1 < count; ++i) {
            glm::vec2 p = a + (b - a) * ts[static_cast<std::size_t>(i)];
            glm::vec2 q = a + (b - a) * ts[static_cast<std::size_t>(i + 1)];
            p.x = Clamp(p.x, 0.0f, w);
            q.x = Clamp(q.x, 0.0f, w);
            AddInside(p, q);
        }
    }

    void Resolve(FillRule rule, std::vector<float>& coverage) const {
        coverage.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0.0f);
        const std::size_t stride = static_cast<std::size_t>(m_width) + 2;
        for (int y = 0; y < m_height; ++y) {
            const float* row = &m_cells[static_cast<std::size_t>(y) * stride];
            float* out = &coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)];
            float winding = 0.0f;
            for (int x = 0; x < m_width; ++x) {
                winding += row[x];
                float c = std::fabs(winding);
                if (rule == FillRule::EvenOdd) {
                    c = std::fmod(c, 2.0f);
                    if (c > 1.0f) c = 2.0f - c;
                } else {
                    c = std::min(c, 1.0f);
                }
                out[x] = c;
            }
        }
    }

private:
    // An edge whose x lies within [0, width].
    void AddInside(glm::vec2 p0, glm::vec2 p1) {
        if (p0.y == p1.y) return;
        float dir = 1.0f;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1.0f;
        }
        const float w = static_cast<float>(m_width);
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        const int yStart = ClampToInt(std::floor(p0.y), 0, m_height);
        const int yEnd = ClampToInt(std::ceil(p1.y), 0, m_height);
        const std::size_t stride = static_cast<std::size_t>(m_width) + 2;
        for (int y = yStart; y < yEnd; ++y) {
            const float ya = std::max(static_cast<float>(y), p0.y);
            const float yb = std::min(static_cast<float>(y + 1), p1.y);
            if (yb <= ya) continue;
            const float xa = Clamp(p0.x + (ya - p0.y) * dxdy, 0.0f, w);
            const float xb = Clamp(p0.x + (yb - p0.y) * dxdy, 0.0f, w);
            const float d = (yb - ya) * dir;
            float* row = &m_cells[static_cast<std::size_t>(y) * stride];
            const float x0 = std::min(xa, xb);
            const float x1 = std::max(xa, xb);
            const float x0Floor = std::floor(x0);
            const int x0i = static_cast<int>(x0Floor);
            const float x1Ceil = std::ceil(x1);
            const int x1i = static_cast<int>(x1Ceil);
            if (x1i <= x0i + 1) {
                // Within one pixel: the part right of the edge's mid-point is covered.
                const float mid = 0.5f * (xa + xb) - x0Floor;
                row[x0i] += d * (1.0f - mid);
                row[x0i + 1] += d * mid;
                continue;
            }
            // Across several pixels: a triangle in the first, a ramp through the middle,
            // the rest of the triangle in the last.
            const float s = 1.0f / (x1 - x0);
            const float x0f = x0 - x0Floor;
            const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            const float x1f = x1 - x1Ceil + 1.0f;
            const float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.0f - a2 - am);
            }
            row[x1i] += d * am;
        }
    }

    int m_width;
    int m_height;
    std::vector<float> m_cells; // width + 2 a row: edges on the right border spill one cell over
};

// Fill coverage of a shape over a block; every contour counts as closed.
void FillCoverage(const Path& shape, const Box& box, std::vector<float>& coverage) {
    AreaRasterizer raster(box.Width(), box.Height());
    const glm::vec2 origin(static_cast<float>(box.x0), static_cast<float>(box.y0));
    for (const Path::Contour& contour : shape.Contours()) {
        const std::vector<glm::vec2>& p = contour.points;
        if (p.size() < 2) continue;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) raster.AddEdge(p[i] - origin, p[i + 1] - origin);
        raster.AddEdge(p.back() - origin, p.front() - origin);
    }
    raster.Resolve(shape.GetFillRule(), coverage);
}

// Stroke coverage over a block from each pixel centre's distance to the outline. A pixel is
// filtered as a box as wide as the square's shadow across the band (1 px across an axis-aligned
// edge, √2 across a diagonal one), which matches the exact covered area closely for straight
// edges of any direction and keeps hair-thin strokes from looking heavier than they are.
void StrokeCoverage(const Path& shape, float halfWidth, const Box& box, std::vector<float>& coverage) {
    const int w = box.Width();
    const int h = box.Height();
    constexpr float kFar = std::numeric_limits<float>::max();
    // From each pixel centre to the nearest point of the outline.
    std::vector<glm::vec2> nearest(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                   glm::vec2(kFar));
    const glm::vec2 origin(static_cast<float>(box.x0), static_cast<float>(box.y0));
    const float reach = halfWidth + 0.75f; // pixel centres farther away get nothing

    auto stamp = [&](glm::vec2 a, glm::vec2 b) {
        a -= origin;
        b -= origin;
        const glm::vec2 ab = b - a;
        const float lengthSq = glm::dot(ab, ab);
        const float invLengthSq = lengthSq > 0.0f ? 1.0f / lengthSq : 0.0f;
        const int rowFirst = ClampToInt(std::floor(std::min(a.y, b.y) - reach), 0, h);
        const int rowEnd = ClampToInt(std::ceil(std::max(a.y, b.y) + reach), 0, h);
        for (int y = rowFirst; y < rowEnd; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            // The stretch of the segment within reach of this row bounds the columns to visit.
            float xLo = std::min(a.x, b.x);
            float xHi = std::max(a.x, b.x);
            if (std::fabs(ab.y) > 1e-6f) {
                const float t1 = Clamp((yc - reach - a.y) / ab.y, 0.0f, 1.0f);
                const float t2 = Clamp((yc + reach - a.y) / ab.y, 0.0f, 1.0f);
                xLo = a.x + ab.x * std::min(t1, t2);
                xHi = a.x + ab.x * std::max(t1, t2);
                if (xLo > xHi) std::swap(xLo, xHi);
            }
            const int colFirst = ClampToInt(std::floor(xLo - reach), 0, w);
            const int colEnd = ClampToInt(std::ceil(xHi + reach), 0, w);
            glm::vec2* row = &nearest[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
            for (int x = colFirst; x < colEnd; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, yc);
                const float t = Clamp(glm::dot(p - a, ab) * invLengthSq, 0.0f, 1.0f);
                const glm::vec2 d = p - (a + ab * t);
                if (glm::dot(d, d) < glm::dot(row[x], row[x])) row[x] = d;
            }
        }
    };

    for (const Path::Contour& contour : shape.Contours()) {
        const std::vector<glm::vec2>& p = contour.points;
        if (p.empty()) continue;
        if (p.size() == 1) stamp(p[0], p[0]); // a dot
        for (std::size_t i = 0; i + 1 < p.size(); ++i) stamp(p[i], p[i + 1]);
        if (contour.closed && p.size() > 2) stamp(p.back(), p.front());
    }

    coverage.resize(nearest.size());
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        const glm::vec2 v = nearest[i];
        if (v.x == kFar) {
            coverage[i] = 0.0f;
            continue;
        }
        const float d = glm::length(v);
        const float footprint = d > 1e-4f ? (std::fabs(v.x) + std::fabs(v.y)) / d : 1.0f;
        const float half = 0.5f * footprint;
        // Overlap of the pixel's extent [d - half, d + half] with the band [-halfWidth, halfWidth].
        const float c = (std::min(d + half, halfWidth) - std::max(d - half, -halfWidth)) / footprint;
        coverage[i] = Clamp(c, 0.0f, 1.0f);
    }
}

// Radii of three box blurs whose sequence approximates a Gaussian of the given sigma.
std::array<int, 3> BoxRadii(float sigma) {
    constexpr int kPasses = 3;
    const float variance12 = 12.0f * sigma * sigma;
    int lower = static_cast<int>(std::floor(std::sqrt(variance12 / kPasses + 1.0f)));
    if (lower % 2 == 0) --lower;
    const float wl = static_cast<float>(lower);
    const float ideal =
        (variance12 - kPasses * wl * wl - 4.0f * kPasses * wl - 3.0f * kPasses) / (-4.0f * wl - 4.0f);
    const int narrow = static_cast<int>(std::lround(ideal));
    std::array<int, 3> radii{};
    for (int i = 0; i < kPasses; ++i)
        radii[static_cast<std::size_t>(i)] = ((i < narrow ? lower : lower + 2) - 1) / 2;
    return radii;
}

// Row helpers for the column blur; the pointers never overlap, which lets them vectorise.
void AddRow(float* __restrict sums, const float* __restrict row, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) sums[x] += row[x];
}
void SubtractRow(float* __restrict sums, const float* __restrict row, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) sums[x] -= row[x];
}
void ScaleRow(float* __restrict out, const float* __restrict sums, float scale, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) out[x] = sums[x] * scale;
}

// One box blur down each column (values beyond the ends count as zero), a whole row at a time
// so memory is read in order.
void BoxBlurColumns(std::vector<float>& mask, int w, int h, int radius, std::vector<float>& copy,
                    std::vector<float>& sums) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const std::size_t stride = static_cast<std::size_t>(w);
    copy = mask;
    sums.assign(stride, 0.0f);
    auto row = [&](std::vector<float>& v, int y) { return v.data() + static_cast<std::size_t>(y) * stride; };
    for (int y = 0; y <= std::min(radius, h - 1); ++y) AddRow(sums.data(), row(copy, y), stride);
    for (int y = 0; y < h; ++y) {
        ScaleRow(row(mask, y), sums.data(), scale, stride);
        if (y + radius + 1 < h) AddRow(sums.data(), row(copy, y + radius + 1), stride);
        if (y - radius >= 0) SubtractRow(sums.data(), row(copy, y - radius), stride);
    }
}

void Transpose(const std::vector<float>& in, int w, int h, std::vector<float>& out) {
    out.resize(in.size());
    constexpr int kTile = 16;
    for (int y0 = 0; y0 < h; y0 += kTile)
        for (int x0 = 0; x0 < w; x0 += kTile)
            for (int y = y0; y < std::min(y0 + kTile, h); ++y)
                for (int x = x0; x < std::min(x0 + kTile, w); ++x)
                    out[static_cast<std::size_t>(x) * static_cast<std::size_t>(h) +
                        static_cast<std::size_t>(y)] =
                        in[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x)];
}

// Three box blurs down the columns, then three along the rows (as columns of the transpose):
// box blurs commute, so the order does not change the result.
void Blur(std::vector<float>& mask, int w, int h, const std::array<int, 3>& radii) {
    std::vector<float> copy;
    std::vector<float> sums;
    std::vector<float> flipped;
    for (const int r : radii)
        if (r > 0) BoxBlurColumns(mask, w, h, r, copy, sums);
    Transpose(mask, w, h, flipped);
    for (const int r : radii)
        if (r > 0) BoxBlurColumns(flipped, h, w, r, copy, sums);
    Transpose(flipped, h, w, mask);
}

void Composite(PixelImage& image, const Box& box, const std::vector<float>& coverage, const Paint& paint) {
    const bool solid = paint.GetKind() == Paint::Kind::Solid;
    const Rgba8 colour = paint.At(glm::vec2(0.0f));
    const int w = box.Width();
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.Height()); ++y) {
        const float* row = &coverage[static_cast<std::size_t>(y - box.y0) * static_cast<std::size_t>(w)];
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.Width()); ++x) {
            const float c = row[x - box.x0];
            if (c < kMinCoverage) continue;
            const Rgba8 at =
                solid ? colour : paint.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            image.BlendOver(x, y, at, c);
        }
    }
}

Box ImageBox(const PixelImage& image) { return {0, 0, image.Width(), image.Height()}; }

bool Drawable(const PixelImage& image, const Path& shape, const char* what) {
    if (!shape.IsFinite()) {
        Log::Warning(std::string("VectorPainter::") + what +
                     ": the shape has non-finite points; nothing drawn");
        return false;
    }
    return !image.Empty() && !shape.Empty();
}

} // namespace

void VectorPainter::Fill(const Path& shape, const Paint& paint) {
    if (!Drawable(*m_target, shape, "Fill")) return;
    const Box box = CoverBox(shape.Bounds(), 0.0f, ImageBox(*m_target));
    if (box.Empty()) return;
    std::vector<float> coverage;
    FillCoverage(shape, box, coverage);
    Composite(*m_target, box, coverage, paint);
}

void VectorPainter::Stroke(const Path& shape, float width, const Paint& paint) {
    if (!std::isfinite(width) || width <= 0.0f) {
        Log::Warning("VectorPainter::Stroke: width " + std::to_string(width) +
                     " is not a positive number; nothing drawn");
        return;
    }
    if (!Drawable(*m_target, shape, "Stroke")) return;
    const float half = 0.5f * std::min(width, static_cast<float>(2 * PixelImage::kMaxSide));
    const Box box = CoverBox(shape.Bounds(), half + 1.0f, ImageBox(*m_target));
    if (box.Empty()) return;
    std::vector<float> coverage;
    StrokeCoverage(shape, half, box, coverage);
    Composite(*m_target, box, coverage, paint);
}

void VectorPainter::Shadow(const Path& shape, float blurRadius, glm::vec2 offset, Rgba8 colour) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Warning("VectorPainter::Shadow: the offset is not finite; nothing drawn");
        return;
    }
    if (!std::isfinite(blurRadius) || blurRadius < 0.0f) {
        Log::Warning("VectorPainter::Shadow: blur radius " + std::to_string(blurRadius) +
                     " is not a number >= 0; drawn unblurred");
        blurRadius = 0.0f;
    } else if (blurRadius > kMaxBlurRadius) {
        Log::Warning("VectorPainter::Shadow: blur radius " + std::to_string(blurRadius) + " is limited to " +
                     std::to_string(kMaxBlurRadius));
        blurRadius = kMaxBlurRadius;
    }
    if (!Drawable(*m_target, shape, "Shadow")) return;

    // The blur reaches about two sigmas, so the radius is read as 2 sigma.
    const std::array<int, 3> radii = BoxRadii(0.5f * blurRadius);
    const int margin = radii[0] + radii[1] + radii[2] + 1;
    Path moved = shape;
    moved.Translate(offset);
    // The mask reaches past the image by the blur's support, so parts of the shape just outside
    // still darken the edge pixels they would bleed into.
    const Box limit{-margin, -margin, m_target->Width() + margin, m_target->Height() + margin};
    const Box box = CoverBox(moved.Bounds(), static_cast<float>(margin), limit);
    if (box.Empty()) return;
    std::vector<float> mask;
    FillCoverage(moved, box, mask);
    Blur(mask, box.Width(), box.Height(), radii);
    Composite(*m_target, box, mask, Paint(colour));
}

} // namespace eng
