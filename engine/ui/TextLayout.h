#pragma once
// Places rich-text runs in a box: greedy word wrap over the font provider's measures, explicit
// line breaks, horizontal and vertical alignment, line spacing, per-run sizes and inline icons as
// tall as their line. Measures are taken at the pixel size the text will be drawn at, so the
// layout and the rasterised runs agree to the pixel. Coordinates are canvas units with the origin
// at the box's bottom-left corner, y up.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RichText.h"

namespace eng {

struct TextLayoutSettings {
    /// The label's font size in canvas units (runs scale it or set their own).
    float fontSize = 28.0f;
    bool bold = false;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    /// Wrap words at the box width; off: only explicit breaks end a line.
    bool wrap = true;
    float width = 0.0f;
    float height = 0.0f;
    /// x: 0 left, 0.5 centre, 1 right; y: 0 bottom, 0.5 middle, 1 top.
    glm::vec2 alignment{0.0f, 1.0f};
    /// Screen pixels per canvas unit the text will be drawn at.
    float pixelsPerUnit = 1.0f;
};

/// A piece of one run on one line, drawn as one rasterised image.
struct TextLayoutRun {
    std::string text;
    /// Index of the RichTextRun it came from.
    int source = -1;
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    /// Font ascent and descent at this run's size (canvas units).
    float ascent = 0.0f;
    float descent = 0.0f;
    /// The provider size to rasterise at.
    int pixelSize = 1;
    bool bold = false;
    bool hasColor = false;
    glm::vec4 color{1.0f};
};

/// An inline icon: a square as tall as its line.
struct TextLayoutIcon {
    int icon = -1;
    int source = -1;
    /// Bottom-left corner and side.
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
};

struct TextLayoutLine {
    float x = 0.0f;
    /// Width of the visible content (trailing spaces left out).
    float width = 0.0f;
    float top = 0.0f;
    float baseline = 0.0f;
    float height = 0.0f;
};

class TextLayout {
public:
    /// Lays out the runs; reusing one TextLayout reuses its storage.
    void Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings);

    const std::vector<TextLayoutRun>& Runs() const { return m_runs; }
    const std::vector<TextLayoutIcon>& Icons() const { return m_icons; }
    const std::vector<TextLayoutLine>& Lines() const { return m_lines; }
    /// Widest line and total height of the content (canvas units).
    float Width() const { return m_width; }
    float Height() const { return m_height; }

    /// Width and height the runs need on one line each between explicit breaks.
    static glm::vec2 PreferredSize(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings);
    /// The provider size for a font size in canvas units drawn at pixelsPerUnit (at least 1).
    static int PixelSize(float size, float pixelsPerUnit);

private:
    std::vector<TextLayoutRun> m_runs;
    std::vector<TextLayoutIcon> m_icons;
    std::vector<TextLayoutLine> m_lines;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace eng
