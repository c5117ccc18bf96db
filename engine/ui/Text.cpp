#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string_view>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/FontProvider.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"

namespace eng {
namespace {

// Rasterised runs shared by every label, least recently used dropped first. Labels keep the
// images they draw, so this only saves work when text changes back and forth (counters, labels
// of equal text) and when a label is rebuilt.
class RasterCache {
public:
    static constexpr std::size_t kCapacity = 256;

    std::shared_ptr<const PixelImage> Get(std::string_view text, int pixelSize, bool bold) {
        Sync();
        std::string key;
        key.reserve(text.size() + 12);
        key += std::to_string(pixelSize);
        key += bold ? 'b' : 'r';
        key += ':';
        key += text;
        if (auto it = m_index.find(key); it != m_index.end()) {
            m_order.splice(m_order.begin(), m_order, it->second);
            return it->second->image;
        }
        // Failures are kept too, so a run that cannot be drawn is not retried every layout.
        std::shared_ptr<const PixelImage> image = FontProvider::Current().Rasterize(text, pixelSize, bold);
        if (image && image->Empty()) image.reset();
        m_order.push_front({key, image});
        m_index.emplace(std::move(key), m_order.begin());
        while (m_order.size() > kCapacity) {
            m_index.erase(m_order.back().key);
            m_order.pop_back();
        }
        return image;
    }

    /// Changes whenever cached images stop being valid (another provider, a clear).
    std::uint64_t Generation() {
        Sync();
        return m_generation;
    }

    void Clear() {
        m_order.clear();
        m_index.clear();
        ++m_generation;
    }

    std::size_t Size() const { return m_order.size(); }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const PixelImage> image;
    };

    void Sync() {
        const FontProvider* current = &FontProvider::Current();
        if (current == m_font) return;
        Clear();
        m_font = current;
    }

    std::list<Entry> m_order;
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    const FontProvider* m_font = nullptr;
    std::uint64_t m_generation = 1;
};

// Never destroyed, like the other engine stores.
RasterCache& Cache() {
    static RasterCache* cache = new RasterCache;
    return *cache;
}

constexpr float kFitSlack = 0.01f;

// Eight directions round a circle: the outline keeps its width on the diagonals too.
constexpr float kDiagonal = 0.70710678f;
constexpr glm::vec2 kOutlineDirections[8] = {
    {1.0f, 0.0f},  {kDiagonal, kDiagonal},   {0.0f, 1.0f},  {-kDiagonal, kDiagonal},
    {-1.0f, 0.0f}, {-kDiagonal, -kDiagonal}, {0.0f, -1.0f}, {kDiagonal, -kDiagonal}};

glm::vec2 AlignmentOf(Text::Alignment alignment) {
    const int a = std::clamp(static_cast<int>(alignment), 0, 8);
    return {static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
}

bool AxisAligned(const glm::mat4& m) {
    const float scale = std::fabs(m[0][0]) + std::fabs(m[1][1]);
    return std::fabs(m[0][1]) <= 1e-5f * scale && std::fabs(m[1][0]) <= 1e-5f * scale;
}

} // namespace

void Text::ClearCaches() { Cache().Clear(); }

std::size_t Text::CachedImageCount() { return Cache().Size(); }

TextLayoutSettings Text::Settings(float size, float width, float height, float pixelsPerUnit) const {
    TextLayoutSettings s;
    s.fontSize = size;
    s.bold = bold;
    s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    s.wrap = horizontalOverflow == Wrap;
    s.width = width;
    s.height = height;
    s.alignment = AlignmentOf(alignment);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

float Text::CurrentPixelsPerUnit() const {
    if (m_valid) return m_key.pixelsPerUnit;
    if (const Canvas* canvas = GetCanvas()) return canvas->ScaleFactor();
    return 1.0f;
}

void Text::Refresh(float width, float height, float pixelsPerUnit) {
    if (!std::isfinite(pixelsPerUnit) || !(pixelsPerUnit > 0.0f)) pixelsPerUnit = 1.0f;
    if (!std::isfinite(width)) width = 0.0f;
    if (!std::isfinite(height)) height = 0.0f;
    const FontProvider* font = &FontProvider::Current();
    const std::uint64_t generation = Cache().Generation();
    const LayoutKey& k = m_key;
    if (m_valid && k.text == text && k.richText == richText && k.fontSize == fontSize && k.bold == bold &&
        k.alignment == alignment && k.lineSpacing == lineSpacing && k.wrap == horizontalOverflow &&
        k.bestFit == bestFit && k.bestFitMinSize == bestFitMinSize && k.width == width &&
        k.height == height && k.pixelsPerUnit == pixelsPerUnit && k.font == font &&
        k.generation == generation)
        return;

    if (!m_parsed || m_parsedText != text || m_parsedRich != richText) {
        m_runs = richText ? RichText::Parse(text) : RichText::Plain(text);
        m_parsedText = text;
        m_parsedRich = richText;
        m_parsed = true;
    }

    int size = fontSize;
    if (size < 1) {
        if (!m_warnedSize)
            Log::Warning("Text '" + Name() + "': font size " + std::to_string(fontSize) +
                         " is not positive; using 1");
        m_warnedSize = true;
        size = 1;
    }
    m_layout.Build(m_runs, Settings(static_cast<float>(size), width, height, pixelsPerUnit));
    if (bestFit) {
        const int smallest = std::clamp(bestFitMinSize, 1, size);
        const bool wraps = horizontalOverflow == Wrap;
        while (size > smallest &&
               (m_layout.Height() > height + kFitSlack || (!wraps && m_layout.Width() > width + kFitSlack))) {
            --size;
            m_layout.Build(m_runs, Settings(static_cast<float>(size), width, height, pixelsPerUnit));
        }
    }
    m_resolvedSize = size;

    m_images.clear();
    for (const TextLayoutRun& run : m_layout.Runs())
        m_images.push_back(Cache().Get(run.text, run.pixelSize, run.bold));
    m_iconNames.clear();
    for (const TextLayoutIcon& icon : m_layout.Icons())
        m_iconNames.push_back("InlineIcon/" + std::to_string(icon.icon));

    m_key.text = text;
    m_key.richText = richText;
    m_key.fontSize = fontSize;
    m_key.bold = bold;
    m_key.alignment = alignment;
    m_key.lineSpacing = lineSpacing;
    m_key.wrap = horizontalOverflow;
    m_key.bestFit = bestFit;
    m_key.bestFitMinSize = bestFitMinSize;
    m_key.width = width;
    m_key.height = height;
    m_key.pixelsPerUnit = pixelsPerUnit;
    m_key.font = font;
    m_key.generation = generation;
    m_valid = true;
}

const TextLayout& Text::Layout() {
    const RectTransform* rt = GetRectTransform();
    const glm::vec2 size = rt ? rt->Size() : glm::vec2(0.0f);
    Refresh(size.x, size.y, CurrentPixelsPerUnit());
    return m_layout;
}

int Text::ResolvedFontSize() {
    Layout();
    return m_resolvedSize;
}

float Text::PreferredWidth() {
    Layout();
    const RectTransform* rt = GetRectTransform();
    const glm::vec2 size = rt ? rt->Size() : glm::vec2(0.0f);
    return TextLayout::PreferredSize(
               m_runs, Settings(static_cast<float>(m_resolvedSize), size.x, size.y, m_key.pixelsPerUnit))
        .x;
}

float Text::PreferredHeight() { return Layout().Height(); }

void Text::EmitRuns(RenderList& list, const glm::mat4& toScreen, glm::vec2 origin, const glm::vec2* offsets,
                    int offsetCount, const glm::vec4* single, const glm::vec4& base) const {
    const float ppu = m_key.pixelsPerUnit;
    const bool snap = AxisAligned(toScreen);
    const auto& runs = m_layout.Runs();
    static constexpr glm::vec2 kUvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    // Run by run, all offsets of a run together: they share its image, so they share a batch.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::shared_ptr<const PixelImage>& image = m_images[i];
        if (!image) continue;
        const TextLayoutRun& run = runs[i];
        glm::vec4 runColor = base;
        if (single) {
            runColor = *single;
        } else if (run.hasColor) {
            runColor = glm::vec4(glm::vec3(run.color) * glm::vec3(tint), run.color.a * base.a);
        }
        if (!(runColor.a > 0.0f)) continue;
        for (int k = 0; k < offsetCount; ++k) {
            const float left = origin.x + run.x + offsets[k].x;
            const float top = origin.y + run.baseline + run.ascent + offsets[k].y;
            const float right = left + static_cast<float>(image->Width()) / ppu;
            const float bottom = top - static_cast<float>(image->Height()) / ppu;
            glm::vec2 corners[4] = {glm::vec2(toScreen * glm::vec4(left, bottom, 0.0f, 1.0f)),
                                    glm::vec2(toScreen * glm::vec4(right, bottom, 0.0f, 1.0f)),
                                    glm::vec2(toScreen * glm::vec4(right, top, 0.0f, 1.0f)),
                                    glm::vec2(toScreen * glm::vec4(left, top, 0.0f, 1.0f))};
            if (snap) {
                // Whole-pixel placement: the image was rasterised at screen size, so it maps 1:1.
                const glm::vec2 delta = glm::round(corners[3]) - corners[3];
                for (glm::vec2& c : corners) c += delta;
            }
            SceneRenderer::AddQuad(list, image, false, corners, kUvs, runColor);
        }
    }
}

void Text::Populate(RenderList& list, const GraphicDrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const UiRect rect = rt->GetRect();
    Refresh(rect.width, rect.height, context.pixelsPerUnit);

    glm::vec4 base = DrawColor();
    base.a *= context.alpha;
    if (!(base.a > 0.0f)) return;
    const glm::vec2 origin(rect.x, rect.y);
    const glm::mat4& toScreen = context.localToScreen;

    // Shadows beneath every outline, outlines beneath every letter.
    if (shadowOffset != glm::vec2(0.0f) && shadowColor.a > 0.0f) {
        glm::vec4 c = shadowColor;
        c.a *= base.a;
        EmitRuns(list, toScreen, origin, &shadowOffset, 1, &c, base);
    }
    if (outlineWidth > 0.0f && std::isfinite(outlineWidth) && outlineColor.a > 0.0f) {
        glm::vec4 c = outlineColor;
        c.a *= base.a;
        glm::vec2 offsets[8];
        for (int k = 0; k < 8; ++k) offsets[k] = kOutlineDirections[k] * outlineWidth;
        EmitRuns(list, toScreen, origin, offsets, 8, &c, base);
    }
    const glm::vec2 none(0.0f);
    EmitRuns(list, toScreen, origin, &none, 1, nullptr, base);

    // Inline icons keep their own colours: white, faded with the label.
    const glm::vec4 iconColor(glm::vec3(tint), base.a);
    const auto& icons = m_layout.Icons();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const Sprite* sprite = SpriteRegistry::Find(m_iconNames[i]); // unknown: one warning, skipped
        if (!sprite || !sprite->Valid()) continue;
        const TextLayoutIcon& icon = icons[i];
        const float x0 = origin.x + icon.x, y0 = origin.y + icon.y;
        const float x1 = x0 + icon.size, y1 = y0 + icon.size;
        const glm::vec2 corners[4] = {glm::vec2(toScreen * glm::vec4(x0, y0, 0.0f, 1.0f)),
                                      glm::vec2(toScreen * glm::vec4(x1, y0, 0.0f, 1.0f)),
                                      glm::vec2(toScreen * glm::vec4(x1, y1, 0.0f, 1.0f)),
                                      glm::vec2(toScreen * glm::vec4(x0, y1, 0.0f, 1.0f))};
        glm::vec2 uvs[4];
        sprite->CornerUvs(uvs);
        SceneRenderer::AddQuad(list, sprite->image, false, corners, uvs, iconColor);
    }
}

} // namespace eng
