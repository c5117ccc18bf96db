#include "engine/render/PixelImage.h"

#include <algorithm>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

// Static linkage keeps stb's writer private to this file, so another part of the program may
// bring its own copy without clashing symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {
namespace {

// A side outside 1..kMaxSide is logged; the image stays empty.
bool SizeAccepted(int width, int height) {
    if (width >= 1 && height >= 1 && width <= PixelImage::kMaxSide && height <= PixelImage::kMaxSide)
        return true;
    Log::Error("PixelImage: size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1.." + std::to_string(PixelImage::kMaxSide) + "; the image stays empty");
    return false;
}

} // namespace

PixelImage::PixelImage(int width, int height, Rgba8 fill) {
    if (!SizeAccepted(width, height)) return;
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

PixelImage PixelImage::Deferred(int width, int height, Painter paint) {
    PixelImage image;
    if (!SizeAccepted(width, height)) return image;
    image.m_width = width;
    image.m_height = height;
    image.m_painter = std::move(paint);
    return image;
}

void PixelImage::RunPainter() const {
    // Cleared first: the painter draws through this image's own accessors.
    Painter paint = std::move(m_painter);
    m_painter = nullptr;
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                    Rgba8::Transparent());
    paint(const_cast<PixelImage&>(*this));
}

Rgba8 PixelImage::Get(int x, int y) const {
    PaintNow();
    return Contains(x, y) ? m_pixels[Index(x, y)] : Rgba8::Transparent();
}

void PixelImage::Set(int x, int y, Rgba8 colour) {
    PaintNow();
    if (Contains(x, y)) m_pixels[Index(x, y)] = colour;
}

void PixelImage::Fill(Rgba8 colour) {
    PaintNow();
    std::fill(m_pixels.begin(), m_pixels.end(), colour);
}

const std::uint8_t* PixelImage::Data() const {
    PaintNow();
    // Rgba8 is four packed bytes, so the vector is the byte layout stb and GPUs expect.
    return m_pixels.empty() ? nullptr : reinterpret_cast<const std::uint8_t*>(m_pixels.data());
}

bool PixelImage::EncodePng(std::vector<std::uint8_t>& png) const {
    png.clear();
    if (Empty()) return false;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    return stbi_write_png_to_func(append, &png, m_width, m_height, 4, Data(), m_width * 4) != 0 &&
           !png.empty();
}

bool PixelImage::WritePng(const std::string& path) const {
    std::string error;
    return WritePng(path, error);
}

bool PixelImage::WritePng(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> png;
    if (Empty())
        error = "the image is empty; nothing written to '" + path + "'";
    else if (!EncodePng(png))
        error = "could not encode the image for '" + path + "'";
    else if (AtomicFile::Write(path, png, error))
        return true;
    Log::Error("PixelImage::WritePng: " + error);
    return false;
}

} // namespace eng
