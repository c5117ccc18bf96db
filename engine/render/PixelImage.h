#pragma once
// An RGBA8 image in memory with straight (non-premultiplied) alpha: what the sprite factory draws
// into and what a renderer backend uploads. Row 0 is the top row; pixel (x, y) covers the square
// [x, x+1] × [y, y+1], so its centre is (x + 0.5, y + 0.5).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

/// One straight-alpha pixel, channels in memory order r, g, b, a.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    /// A colour from 0xRRGGBB and an alpha.
    static constexpr Rgba8 Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>((rgb >> 16) & 0xFFu), static_cast<std::uint8_t>((rgb >> 8) & 0xFFu),
                static_cast<std::uint8_t>(rgb & 0xFFu), alpha};
    }
    /// Fully transparent black.
    static constexpr Rgba8 Transparent() { return {0, 0, 0, 0}; }
    /// The same colour with another alpha.
    constexpr Rgba8 WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Rgba8&) const = default;
};
static_assert(sizeof(Rgba8) == 4, "Rgba8 must be tightly packed for upload and PNG writing");

class PixelImage {
public:
    /// Largest width or height accepted (a 8192² image is already 256 MB).
    static constexpr int kMaxSide = 8192;

    /// An empty 0 × 0 image.
    PixelImage() = default;
    /// A width × height image filled with a colour; a size outside 1..kMaxSide is logged and
    /// gives an empty image.
    PixelImage(int width, int height, Rgba8 fill = Rgba8::Transparent());

    using Painter = std::function<void(PixelImage&)>;
    /// A transparent width × height image whose pixels are painted by `paint` the first time
    /// anything reads or sets them (runs that never show a picture never pay for one). The
    /// painter runs once, on the transparent image, and must not depend on state that changes.
    static PixelImage Deferred(int width, int height, Painter paint);
    /// True while the painter of a deferred image has not run yet.
    bool PaintPending() const { return static_cast<bool>(m_painter); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    /// The pixel at (x, y); transparent outside the image.
    Rgba8 Get(int x, int y) const;
    /// Replaces the pixel at (x, y); ignored outside the image (drawing clips at the edges).
    void Set(int x, int y, Rgba8 colour);
    /// Composites a colour over the pixel at (x, y) with source-over, its alpha scaled by
    /// coverage (clamped to 0..1); ignored outside the image.
    void BlendOver(int x, int y, Rgba8 colour, float coverage = 1.0f);
    /// Sets every pixel to a colour.
    void Fill(Rgba8 colour);

    /// All pixels, row by row from the top.
    const std::vector<Rgba8>& Pixels() const {
        PaintNow();
        return m_pixels;
    }
    /// The pixels as tightly packed RGBA bytes (width × 4 bytes a row), or null when empty.
    const std::uint8_t* Data() const;

    /// Writes the image as a PNG file; false with an error line when it cannot (empty image,
    /// unwritable path, full disk). The file appears whole or not at all (AtomicFile).
    bool WritePng(const std::string& path) const;
    /// The same, with the reason in `error` as well.
    bool WritePng(const std::string& path, std::string& error) const;
    /// The image encoded as PNG; false when the image is empty.
    bool EncodePng(std::vector<std::uint8_t>& png) const;

private:
    static std::uint8_t ToByte(float value) {
        return static_cast<std::uint8_t>(std::min(std::max(value + 0.5f, 0.0f), 255.0f));
    }
    /// Runs a deferred image's painter. BlendOver, called per pixel by the painter, does not:
    /// VectorPainter paints the image it is given first.
    void PaintNow() const {
        if (m_painter) RunPainter();
    }
    void RunPainter() const;
    friend class VectorPainter;

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    mutable std::vector<Rgba8> m_pixels;
    mutable Painter m_painter;
};

// Inline: the painter calls it for every covered pixel of every shape.
inline void PixelImage::BlendOver(int x, int y, Rgba8 colour, float coverage) {
    // The negated test also turns NaN coverage away.
    if (!Contains(x, y) || !(coverage > 0.0f)) return;
    const float srcA = static_cast<float>(colour.a) * (1.0f / 255.0f) * std::min(coverage, 1.0f);
    if (srcA <= 0.0f) return;
    Rgba8& dst = m_pixels[Index(x, y)];
    // Opaque paint, paint on an empty pixel and paint on an opaque one need no division: together
    // most pixels of a sprite.
    if (srcA >= 1.0f) {
        dst = colour;
        return;
    }
    if (dst.a == 0) {
        dst = colour.WithAlpha(ToByte(srcA * 255.0f));
        return;
    }
    if (dst.a == 255) {
        const float old = 1.0f - srcA;
        dst.r = ToByte(static_cast<float>(colour.r) * srcA + static_cast<float>(dst.r) * old);
        dst.g = ToByte(static_cast<float>(colour.g) * srcA + static_cast<float>(dst.g) * old);
        dst.b = ToByte(static_cast<float>(colour.b) * srcA + static_cast<float>(dst.b) * old);
        return;
    }
    const float keep = static_cast<float>(dst.a) * (1.0f / 255.0f) * (1.0f - srcA); // what still shows
    const float outA = srcA + keep;
    const float inv = 1.0f / outA; // outA >= srcA > 0
    const float src = srcA * inv;
    const float old = keep * inv;
    dst.r = ToByte(static_cast<float>(colour.r) * src + static_cast<float>(dst.r) * old);
    dst.g = ToByte(static_cast<float>(colour.g) * src + static_cast<float>(dst.g) * old);
    dst.b = ToByte(static_cast<float>(colour.b) * src + static_cast<float>(dst.b) * old);
    dst.a = ToByte(outA * 255.0f);
}

} // namespace eng
