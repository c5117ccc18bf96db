#pragma once
// A label: rich text laid out in its RectTransform and drawn from rasterised runs. Runs are
// rasterised at the pixel size they appear on screen (crisp at any canvas scale) and kept, so a
// label that does not change costs no rasterising and no layout from frame to frame. Over busy
// backgrounds an outline (eight offset copies beneath) or a drop shadow keeps it readable.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class FontProvider;
class PixelImage;

class Text : public Graphic {
public:
    enum Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum HorizontalWrapMode { Wrap, Overflow };

    /// The text, with rich-text tags when richText is on.
    std::string text;
    /// Canvas units.
    int fontSize = 28;
    bool bold = false;
    Alignment alignment = UpperLeft;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    bool richText = true;
    /// Wrap: words wrap at the rect's width; Overflow: lines run past it.
    HorizontalWrapMode horizontalOverflow = Wrap;
    /// Shrinks the size (from fontSize down to bestFitMinSize) until the text fits the rect.
    bool bestFit = false;
    int bestFitMinSize = 10;

    /// Outline drawn when outlineWidth > 0 (canvas units).
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    /// Drop shadow drawn when shadowOffset is not zero (canvas units, y up).
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};

    /// Width the text needs without wrapping (canvas units).
    float PreferredWidth();
    /// Height the text needs wrapped at the rect's width (canvas units).
    float PreferredHeight();
    /// The layout for the current rect and settings, at the scale it was last drawn at.
    const TextLayout& Layout();
    /// The font size in use (fontSize, or the best fit).
    int ResolvedFontSize();

    void Populate(RenderList& list, const GraphicDrawContext& context) override;

    /// Forgets every cached image and layout (after a font provider change; tests).
    static void ClearCaches();
    /// Rasterised runs held by the shared cache.
    static std::size_t CachedImageCount();

private:
    struct LayoutKey {
        std::string text;
        bool richText = true;
        int fontSize = 0;
        bool bold = false;
        Alignment alignment = UpperLeft;
        float lineSpacing = 1.0f;
        HorizontalWrapMode wrap = Wrap;
        bool bestFit = false;
        int bestFitMinSize = 0;
        float width = 0.0f;
        float height = 0.0f;
        float pixelsPerUnit = 0.0f;
        const FontProvider* font = nullptr;
        std::uint64_t generation = 0;
    };

    /// Brings runs, layout and images up to date for this rect size and scale.
    void Refresh(float width, float height, float pixelsPerUnit);
    TextLayoutSettings Settings(float size, float width, float height, float pixelsPerUnit) const;
    float CurrentPixelsPerUnit() const;
    /// Quads of every run at each offset; `single` colours them all (effects), else run colours.
    void EmitRuns(RenderList& list, const glm::mat4& toScreen, glm::vec2 origin, const glm::vec2* offsets,
                  int offsetCount, const glm::vec4* single, const glm::vec4& base) const;

    bool m_valid = false;
    bool m_warnedSize = false;
    LayoutKey m_key;
    std::string m_parsedText;
    bool m_parsedRich = true;
    bool m_parsed = false;
    std::vector<RichTextRun> m_runs;
    TextLayout m_layout;
    int m_resolvedSize = 0;
    std::vector<std::shared_ptr<const PixelImage>> m_images; // one per layout run
    std::vector<std::string> m_iconNames;                    // one per layout icon
};

} // namespace eng
