#include "engine/render/FontProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

namespace eng {
namespace {

// Sizes outside this range are clamped: they come from layout arithmetic, not from people.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 2048;

int ClampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

bool IsContinuationByte(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Code points as the box font sees them: each one is a box, except ASCII white space.
template <class Visit>
void ForEachCodePoint(std::string_view utf8, Visit visit) {
    int index = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (IsContinuationByte(c)) continue;
        visit(index++, c == ' ' || c == '\t');
    }
}

// Plain boxes with fixed advances: layout and tests work without any font file, and every
// measure is exact arithmetic, so expected positions can be worked out by hand.
class BoxFontProvider final : public FontProvider {
public:
    static constexpr float kAdvance = 0.55f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.15f;
    static constexpr float kBoxHeight = 0.7f; // of the size, standing on the baseline

    FontMetrics Metrics(int pixelSize, bool) override {
        const float size = static_cast<float>(ClampSize(pixelSize));
        return {kAscent * size, kDescent * size, kLineHeight * size};
    }

    float Measure(std::string_view utf8, int pixelSize, bool) override {
        int count = 0;
        ForEachCodePoint(utf8, [&](int, bool) { ++count; });
        return kAdvance * static_cast<float>(ClampSize(pixelSize)) * static_cast<float>(count);
    }

    std::shared_ptr<PixelImage> Rasterize(std::string_view utf8, int pixelSize, bool bold) override {
        if (utf8.empty()) return nullptr;
        const float size = static_cast<float>(ClampSize(pixelSize));
        const float width = Measure(utf8, pixelSize, bold);
        const int w = static_cast<int>(std::ceil(width));
        const int h = static_cast<int>(std::ceil((kAscent + kDescent) * size));
        if (w < 1 || h < 1 || w > PixelImage::kMaxSide || h > PixelImage::kMaxSide) {
            Log::Warning("FontProvider: a run of " + std::to_string(utf8.size()) + " bytes at " +
                         std::to_string(pixelSize) + " px does not fit an image; not drawn");
            return nullptr;
        }
        auto image = std::make_shared<PixelImage>(w, h);
        const float advance = kAdvance * size;
        const float inset = advance * (bold ? 0.06f : 0.14f);
        const float top = (kAscent - kBoxHeight) * size;
        const float bottom = kAscent * size;
        ForEachCodePoint(utf8, [&](int index, bool space) {
            if (space) return;
            const float left = static_cast<float>(index) * advance + inset;
            const float right = static_cast<float>(index + 1) * advance - inset;
            FillBox(*image, left, top, right, bottom);
        });
        return image;
    }

private:
    // Exact area coverage, so fractional advances give soft rather than jagged edges.
    static void FillBox(PixelImage& image, float left, float top, float right, float bottom) {
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int x1 = std::min(image.Width(), static_cast<int>(std::ceil(right)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int y1 = std::min(image.Height(), static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y < y1; ++y) {
            const float cy =
                std::min(bottom, static_cast<float>(y + 1)) - std::max(top, static_cast<float>(y));
            for (int x = x0; x < x1; ++x) {
                const float cx =
                    std::min(right, static_cast<float>(x + 1)) - std::max(left, static_cast<float>(x));
                const float coverage = std::clamp(cx * cy, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                image.BlendOver(x, y, Rgba8{255, 255, 255, 255}, coverage);
            }
        }
    }
};

struct ProviderSlot {
    BoxFontProvider builtIn;
    std::unique_ptr<FontProvider> installed;
};

// Never destroyed, so labels drawn by late static destructors still find a provider.
ProviderSlot& Slot() {
    static ProviderSlot* slot = new ProviderSlot;
    return *slot;
}

} // namespace

FontProvider& FontProvider::Current() {
    ProviderSlot& slot = Slot();
    if (slot.installed) return *slot.installed;
    return slot.builtIn;
}

void FontProvider::Install(std::unique_ptr<FontProvider> provider) { Slot().installed = std::move(provider); }

} // namespace eng
