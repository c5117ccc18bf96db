#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/FontProvider.h"

namespace eng {
namespace {

// Widths within this of the box still fit (sums of float advances drift a little).
constexpr float kFitSlack = 1e-3f;
constexpr int kMaxPixelSize = 2048;

struct Style {
    int pixelSize = 1;
    bool bold = false;
    float ascent = 0.0f; // canvas units from here on
    float descent = 0.0f;
    float lineHeight = 0.0f;
};

enum class AtomKind { Word, Space, Icon, Break };

struct Atom {
    AtomKind kind = AtomKind::Word;
    int run = -1;
    std::size_t offset = 0;
    std::size_t length = 0;
    float width = 0.0f;
};

struct Item {
    int atom = -1;
    std::size_t offset = 0;
    std::size_t length = 0;
    float x = 0.0f;
    float width = 0.0f;
};

struct LineBuild {
    std::size_t firstItem = 0;
    std::size_t endItem = 0;
    int emptyStyleRun = -1; // style of an empty line: the break that ended it (-1: the label's)
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::size_t NextCodePoint(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u) ++i;
    return i;
}

class Builder {
public:
    Builder(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings)
        : m_runs(runs), m_settings(settings), m_font(FontProvider::Current()) {
        m_ppu = std::isfinite(settings.pixelsPerUnit) && settings.pixelsPerUnit > 0.0f
                    ? settings.pixelsPerUnit
                    : 1.0f;
        m_maxWidth = std::isfinite(settings.width) ? std::max(0.0f, settings.width) : 0.0f;
        m_base = MakeStyle(settings.fontSize, settings.bold);
        m_styles.reserve(runs.size());
        for (const RichTextRun& run : runs)
            m_styles.push_back(MakeStyle(run.SizeFor(settings.fontSize), settings.bold || run.bold));
    }

    void Run(std::vector<TextLayoutRun>& outRuns, std::vector<TextLayoutIcon>& outIcons,
             std::vector<TextLayoutLine>& outLines, float& outWidth, float& outHeight) {
        outRuns.clear();
        outIcons.clear();
        outLines.clear();
        outWidth = 0.0f;
        outHeight = 0.0f;
        MakeAtoms();
        if (m_atoms.empty()) return;
        BreakLines();
        Place(outRuns, outIcons, outLines, outWidth, outHeight);
    }

private:
    Style MakeStyle(float size, bool bold) const {
        Style style;
        style.pixelSize = TextLayout::PixelSize(size, m_ppu);
        style.bold = bold;
        const FontMetrics m = m_font.Metrics(style.pixelSize, bold);
        style.ascent = m.ascent / m_ppu;
        style.descent = m.descent / m_ppu;
        style.lineHeight = m.lineHeight / m_ppu;
        return style;
    }

    float Measure(int run, std::size_t offset, std::size_t length) const {
        const Style& s = m_styles[static_cast<std::size_t>(run)];
        return m_font.Measure(
                   std::string_view(m_runs[static_cast<std::size_t>(run)].text).substr(offset, length),
                   s.pixelSize, s.bold) /
               m_ppu;
    }

    void MakeAtoms() {
        for (std::size_t r = 0; r < m_runs.size(); ++r) {
            const RichTextRun& run = m_runs[r];
            const int ri = static_cast<int>(r);
            switch (run.kind) {
            case RichTextRun::Kind::LineBreak: m_atoms.push_back({AtomKind::Break, ri, 0, 0, 0.0f}); break;
            case RichTextRun::Kind::Icon:
                // Square, as tall as a line of its size.
                m_atoms.push_back({AtomKind::Icon, ri, 0, 0, m_styles[r].lineHeight});
                break;
            case RichTextRun::Kind::Text: {
                const std::string& t = run.text;
                std::size_t i = 0;
                while (i < t.size()) {
                    const bool space = IsSpace(t[i]);
                    std::size_t end = i;
                    while (end < t.size() && IsSpace(t[end]) == space) ++end;
                    m_atoms.push_back(
                        {space ? AtomKind::Space : AtomKind::Word, ri, i, end - i, Measure(ri, i, end - i)});
                    i = end;
                }
                break;
            }
            }
        }
    }

    void PlaceItem(int atom, std::size_t offset, std::size_t length, float width) {
        m_items.push_back({atom, offset, length, m_x, width});
        m_x += width;
    }

    void PlaceWhole(std::size_t a) {
        const Atom& atom = m_atoms[a];
        PlaceItem(static_cast<int>(a), atom.offset, atom.length, atom.width);
    }

    void NewLine(int emptyStyleRun) {
        m_lines.push_back({m_lineFirst, m_items.size(), emptyStyleRun});
        m_lineFirst = m_items.size();
        m_x = 0.0f;
        m_lineHasContent = false;
    }

    bool Fits(float width) const { return !m_settings.wrap || width <= m_maxWidth + kFitSlack; }

    // A word wider than the whole box: cut it between code points, at least one per line.
    void PlaceSplitting(std::size_t a) {
        const Atom& atom = m_atoms[a];
        if (atom.kind == AtomKind::Icon) {
            if (m_x > 0.0f && !Fits(m_x + atom.width)) NewLine(-1);
            PlaceWhole(a);
            m_lineHasContent = true;
            return;
        }
        const std::string_view text = std::string_view(m_runs[static_cast<std::size_t>(atom.run)].text)
                                          .substr(atom.offset, atom.length);
        std::size_t offset = 0;
        while (offset < text.size()) {
            const float rest = Measure(atom.run, atom.offset + offset, text.size() - offset);
            if (Fits(m_x + rest)) {
                PlaceItem(static_cast<int>(a), atom.offset + offset, text.size() - offset, rest);
                m_lineHasContent = true;
                return;
            }
            std::size_t cut = offset;
            float cutWidth = 0.0f;
            for (std::size_t next = NextCodePoint(text, offset); next <= text.size();
                 next = NextCodePoint(text, next)) {
                const float w = Measure(atom.run, atom.offset + offset, next - offset);
                if (!Fits(m_x + w)) break;
                cut = next;
                cutWidth = w;
                if (next == text.size()) break;
            }
            if (cut == offset) {
                if (m_x > 0.0f) {
                    NewLine(-1);
                    continue;
                }
                cut = NextCodePoint(text, offset);
                cutWidth = Measure(atom.run, atom.offset + offset, cut - offset);
            }
            PlaceItem(static_cast<int>(a), atom.offset + offset, cut - offset, cutWidth);
            m_lineHasContent = true;
            offset = cut;
            if (offset < text.size()) NewLine(-1);
        }
    }

    void BreakLines() {
        std::size_t pendingFirst = 0;
        std::size_t pendingEnd = 0;
        float pendingWidth = 0.0f;
        int lastBreakRun = -1;
        for (std::size_t a = 0; a < m_atoms.size(); ++a) {
            const Atom& atom = m_atoms[a];
            if (atom.kind == AtomKind::Break) {
                // Spaces before a break show nothing and would only skew alignment.
                pendingFirst = pendingEnd = 0;
                pendingWidth = 0.0f;
                NewLine(atom.run);
                lastBreakRun = atom.run;
                continue;
            }
            if (atom.kind == AtomKind::Space) {
                if (pendingFirst == pendingEnd) pendingFirst = a;
                pendingEnd = a + 1;
                pendingWidth += atom.width;
                continue;
            }
            // A word: neighbouring words and icons with no space between them wrap together.
            std::size_t end = a;
            float groupWidth = 0.0f;
            while (end < m_atoms.size() &&
                   (m_atoms[end].kind == AtomKind::Word || m_atoms[end].kind == AtomKind::Icon)) {
                groupWidth += m_atoms[end].width;
                ++end;
            }
            if (m_lineHasContent && !Fits(m_x + pendingWidth + groupWidth)) {
                NewLine(-1); // the spaces at the wrap are dropped
            } else {
                for (std::size_t s = pendingFirst; s < pendingEnd; ++s) PlaceWhole(s);
            }
            pendingFirst = pendingEnd = 0;
            pendingWidth = 0.0f;
            if (Fits(m_x + groupWidth)) {
                for (std::size_t k = a; k < end; ++k) PlaceWhole(k);
                m_lineHasContent = true;
            } else {
                for (std::size_t k = a; k < end; ++k) PlaceSplitting(k);
            }
            a = end - 1;
        }
        NewLine(m_lineFirst == m_items.size() ? lastBreakRun : -1);
    }

    void Place(std::vector<TextLayoutRun>& outRuns, std::vector<TextLayoutIcon>& outIcons,
               std::vector<TextLayoutLine>& outLines, float& outWidth, float& outHeight) {
        // Line metrics first: the block's height decides where the first line starts.
        struct Metrics {
            float ascent, descent, lineHeight, width;
        };
        std::vector<Metrics> metrics;
        metrics.reserve(m_lines.size());
        const float spacing = std::isfinite(m_settings.lineSpacing) ? m_settings.lineSpacing : 1.0f;
        float total = 0.0f;
        for (std::size_t l = 0; l < m_lines.size(); ++l) {
            const LineBuild& line = m_lines[l];
            Metrics m{0.0f, 0.0f, 0.0f, 0.0f};
            if (line.firstItem == line.endItem) {
                const Style& s =
                    line.emptyStyleRun >= 0 ? m_styles[static_cast<std::size_t>(line.emptyStyleRun)] : m_base;
                m = {s.ascent, s.descent, s.lineHeight, 0.0f};
            }
            for (std::size_t i = line.firstItem; i < line.endItem; ++i) {
                const Item& item = m_items[i];
                const Style& s =
                    m_styles[static_cast<std::size_t>(m_atoms[static_cast<std::size_t>(item.atom)].run)];
                m.ascent = std::max(m.ascent, s.ascent);
                m.descent = std::max(m.descent, s.descent);
                m.lineHeight = std::max(m.lineHeight, s.lineHeight);
                m.width = std::max(m.width, item.x + item.width);
            }
            metrics.push_back(m);
            total += l + 1 < m_lines.size() ? m.lineHeight * spacing : m.lineHeight;
        }
        const float boxW = std::isfinite(m_settings.width) ? m_settings.width : 0.0f;
        const float boxH = std::isfinite(m_settings.height) ? m_settings.height : 0.0f;
        const glm::vec2 align = glm::clamp(m_settings.alignment, glm::vec2(0.0f), glm::vec2(1.0f));
        float top = align.y * boxH + (1.0f - align.y) * total;

        for (std::size_t l = 0; l < m_lines.size(); ++l) {
            const LineBuild& line = m_lines[l];
            const Metrics& m = metrics[l];
            const float halfLeading = (m.lineHeight - (m.ascent + m.descent)) * 0.5f;
            const float baseline = top - halfLeading - m.ascent;
            const float lineX = align.x * (boxW - m.width);
            outLines.push_back({lineX, m.width, top, baseline, m.lineHeight});
            outWidth = std::max(outWidth, m.width);

            for (std::size_t i = line.firstItem; i < line.endItem;) {
                const Item& item = m_items[i];
                const Atom& atom = m_atoms[static_cast<std::size_t>(item.atom)];
                const Style& s = m_styles[static_cast<std::size_t>(atom.run)];
                if (atom.kind == AtomKind::Icon) {
                    TextLayoutIcon icon;
                    icon.icon = m_runs[static_cast<std::size_t>(atom.run)].icon;
                    icon.source = atom.run;
                    icon.size = item.width;
                    icon.x = lineX + item.x;
                    // Centred on the middle of the letters, not on the baseline.
                    icon.y = baseline + (s.ascent - s.descent) * 0.5f - icon.size * 0.5f;
                    outIcons.push_back(icon);
                    ++i;
                    continue;
                }
                // Neighbouring pieces of one run become one image.
                std::size_t j = i + 1;
                while (j < line.endItem) {
                    const Item& next = m_items[j];
                    const Item& prev = m_items[j - 1];
                    if (m_atoms[static_cast<std::size_t>(next.atom)].run != atom.run ||
                        m_atoms[static_cast<std::size_t>(next.atom)].kind == AtomKind::Icon ||
                        next.offset != prev.offset + prev.length)
                        break;
                    ++j;
                }
                const Item& last = m_items[j - 1];
                const std::string& source = m_runs[static_cast<std::size_t>(atom.run)].text;
                const std::string_view piece =
                    std::string_view(source).substr(item.offset, last.offset + last.length - item.offset);
                if (piece.find_first_not_of(" \t") != std::string_view::npos) {
                    const RichTextRun& run = m_runs[static_cast<std::size_t>(atom.run)];
                    TextLayoutRun out;
                    out.text.assign(piece);
                    out.source = atom.run;
                    out.x = lineX + item.x;
                    out.baseline = baseline;
                    out.width = m_font.Measure(piece, s.pixelSize, s.bold) / m_ppu;
                    out.ascent = s.ascent;
                    out.descent = s.descent;
                    out.pixelSize = s.pixelSize;
                    out.bold = s.bold;
                    out.hasColor = run.hasColor;
                    out.color = run.color;
                    outRuns.push_back(std::move(out));
                }
                i = j;
            }
            top -= m.lineHeight * spacing;
        }
        outHeight = total;
    }

    const std::vector<RichTextRun>& m_runs;
    const TextLayoutSettings& m_settings;
    FontProvider& m_font;
    float m_ppu = 1.0f;
    float m_maxWidth = 0.0f;
    Style m_base;
    std::vector<Style> m_styles;
    std::vector<Atom> m_atoms;
    std::vector<Item> m_items;
    std::vector<LineBuild> m_lines;
    std::size_t m_lineFirst = 0;
    float m_x = 0.0f;
    bool m_lineHasContent = false;
};

} // namespace

void TextLayout::Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings) {
    Builder(runs, settings).Run(m_runs, m_icons, m_lines, m_width, m_height);
}

glm::vec2 TextLayout::PreferredSize(const std::vector<RichTextRun>& runs,
                                    const TextLayoutSettings& settings) {
    TextLayoutSettings unwrapped = settings;
    unwrapped.wrap = false;
    TextLayout layout;
    layout.Build(runs, unwrapped);
    return {layout.Width(), layout.Height()};
}

int TextLayout::PixelSize(float size, float pixelsPerUnit) {
    const float px = size * pixelsPerUnit;
    if (!std::isfinite(px) || px < 1.0f) return 1;
    if (px > static_cast<float>(kMaxPixelSize)) return kMaxPixelSize;
    return static_cast<int>(std::lround(px));
}

} // namespace eng
