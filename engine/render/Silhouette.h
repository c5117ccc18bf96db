#pragma once
// White copies of images with their alpha kept: drawn tinted over a picture they add light in
// its exact outline (hit flashes). Made once per image and kept while the image lives.

#include <memory>

#include "engine/render/PixelImage.h"

namespace eng {

class Silhouette {
public:
    /// The white copy of `image` (null for null).
    static std::shared_ptr<const PixelImage> Of(const std::shared_ptr<const PixelImage>& image);
    /// Forgets every copy (tests).
    static void ClearCache();

    Silhouette() = delete;
};

} // namespace eng
