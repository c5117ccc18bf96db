#pragma once
// Measures and rasterises runs of text for the rich-text layout. The SDL layer installs an
// SDL_ttf provider; without one, a built-in provider of plain boxes keeps layout and tests
// working with no font files at all.

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

class PixelImage;

struct FontMetrics {
    float ascent = 0.0f;     ///< pixels above the baseline
    float descent = 0.0f;    ///< pixels below it (positive)
    float lineHeight = 0.0f; ///< baseline to baseline
};

class FontProvider {
public:
    virtual ~FontProvider() = default;
    virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
    /// Advance width in pixels of a UTF-8 run.
    virtual float Measure(std::string_view utf8, int pixelSize, bool bold) = 0;
    /// The run drawn white on transparent (straight alpha), as tall as the line's ascent plus
    /// descent; null for an empty run or on failure.
    virtual std::shared_ptr<PixelImage> Rasterize(std::string_view utf8, int pixelSize, bool bold) = 0;

    /// The provider in use (the built-in box provider until one is installed).
    static FontProvider& Current();
    /// Installs a provider; null restores the built-in one.
    static void Install(std::unique_ptr<FontProvider> provider);
};

} // namespace eng
