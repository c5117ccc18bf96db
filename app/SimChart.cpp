// The simulator's chart: one panel per upgrade profile, the win rate of each wave (1..9) on the
// way up, one line per world.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Sim.h"
#include "engine/render/FontProvider.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlFontProvider.h"

namespace bastion {
namespace {

// The margins leave a plot of 420 - 56 - 16 = 348 by 320 - 44 - 48 = 228 pixels. The legend strip
// is added once below the panels, so the picture is 356 high however many profiles there are.
constexpr int kPanelW = 420;
constexpr int kPanelH = 320;
constexpr int kLeft = 56; // room for the percentages
constexpr int kRight = 16;
constexpr int kTop = 44;    // the panel's title
constexpr int kBottom = 48; // the wave numbers and the axis name
constexpr int kLegendH = 36;

const eng::Rgba8 kBackground = eng::Rgba8::Hex(0xFFFFFF);
const eng::Rgba8 kGrid = eng::Rgba8::Hex(0xE2E2E2);
const eng::Rgba8 kAxis = eng::Rgba8::Hex(0x505050);
const eng::Rgba8 kText = eng::Rgba8::Hex(0x202020);
// One colour per world, told apart by most eyes.
const eng::Rgba8 kWorldColours[] = {eng::Rgba8::Hex(0x1B9E77), eng::Rgba8::Hex(0xD95F02),
                                    eng::Rgba8::Hex(0x7570B3), eng::Rgba8::Hex(0xE7298A),
                                    eng::Rgba8::Hex(0x66A61E)};

// Fills up to but not including x1 and y1, clipped to the picture, so callers add 1 to cover the
// last pixel. Pixels are overwritten, not blended.
void FillRect(eng::PixelImage& img, int x0, int y0, int x1, int y1, eng::Rgba8 c) {
    for (int y = std::max(0, y0); y < std::min(img.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.Width(), x1); ++x) img.Set(x, y, c);
}

// A line `width` pixels thick: discs stamped along it.
void Line(eng::PixelImage& img, float x0, float y0, float x1, float y1, eng::Rgba8 c, float width) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // Two stamps per pixel of length keep neighbouring discs overlapping. The minimum of 1 keeps
    // the division below defined when both ends coincide.
    const int steps = std::max(1, static_cast<int>(len * 2.0f));
    const float r = width * 0.5f;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // Coverage fades over one pixel at the rim. With width 3, r is 1.5: a pixel centre
                // 1 away is covered fully, one 1.5 away by half, one 2 away not at all.
                if (d <= r + 0.5f) img.BlendOver(x, y, c, std::clamp(r + 0.5f - d, 0.0f, 1.0f));
            }
    }
}

// Text through the installed font (the built-in box font when none is), left edge at x, its
// vertical middle at y; `centred` centres it on x instead.
void Text(eng::PixelImage& img, const std::string& text, int x, int y, int size, eng::Rgba8 c,
          bool centred = false, bool bold = false) {
    auto glyphs = eng::FontProvider::Current().Rasterize(text, size, bold);
    if (!glyphs) return;
    const int left = centred ? x - glyphs->Width() / 2 : x;
    const int top = y - glyphs->Height() / 2;
    for (int gy = 0; gy < glyphs->Height(); ++gy)
        for (int gx = 0; gx < glyphs->Width(); ++gx) {
            // Only the glyph's alpha is used, as coverage; the colour comes from the caller.
            const eng::Rgba8 g = glyphs->Get(gx, gy);
            if (g.a > 0) img.BlendOver(left + gx, top + gy, c, static_cast<float>(g.a) / 255.0f);
        }
}

void Panel(eng::PixelImage& img, int ox, const std::string& profile,
           const std::vector<SimSummary>& summaries) {
    const int plotL = ox + kLeft, plotR = ox + kPanelW - kRight;
    const int plotT = kTop, plotB = kPanelH - kBottom;
    // Nine waves make eight gaps of 348 / 8 = 43.5 pixels, with waves 1 and 9 on the plot's edges.
    // In the first panel wave 3 lands at 56 + 87 = 143.
    auto xOf = [&](int wave) {
        return static_cast<float>(plotL) +
               static_cast<float>(wave - 1) * static_cast<float>(plotR - plotL) / 8.0f;
    };
    // Picture rows count downwards, so the rate is subtracted from the bottom: 0 gives 272, 0.5
    // gives 158 and 1 gives 44.
    auto yOf = [&](float rate) {
        return static_cast<float>(plotB) - rate * static_cast<float>(plotB - plotT);
    };

    Text(img, "Profile: " + profile, ox + kPanelW / 2, 20, 18, kText, true, true);
    for (int p = 0; p <= 100; p += 25) {
        const int y = static_cast<int>(yOf(static_cast<float>(p) / 100.0f));
        FillRect(img, plotL, y, plotR + 1, y + 1, kGrid);
        Text(img, std::to_string(p) + "%", ox + 8, y, 13, kAxis);
    }
    for (int w = 1; w <= 9; ++w)
        Text(img, std::to_string(w), static_cast<int>(xOf(w)), plotB + 14, 13, kAxis, true);
    Text(img, "wave", (plotL + plotR) / 2, plotB + 34, 13, kAxis, true);
    FillRect(img, plotL, plotT, plotL + 1, plotB + 1, kAxis);
    FillRect(img, plotL, plotB, plotR + 1, plotB + 1, kAxis);

    for (const SimSummary& s : summaries) {
        // The world range check also guards the index into the five colours below.
        if (s.profile != profile || s.world < 1 || s.world > 5) continue;
        const eng::Rgba8 colour = kWorldColours[s.world - 1];
        // A negative px means no point has been drawn yet. Real points start at x = 56 or more, so
        // they can't be mistaken for it.
        float px = -1.0f, py = -1.0f;
        for (const SimRow& r : s.rows) {
            // WinRate gives 0 for an unreached wave, which would draw a false drop to the axis, so
            // the line ends here instead. This relies on the rows being in wave order.
            if (r.reached == 0) break; // nobody got this far
            const float x = xOf(r.wave), y = yOf(r.WinRate());
            if (px >= 0.0f) Line(img, px, py, x, y, colour, 3.0f);
            // A 7 by 7 marker, which keeps a world visible when only its first wave was reached
            // and there is no line to draw.
            FillRect(img, static_cast<int>(x) - 3, static_cast<int>(y) - 3, static_cast<int>(x) + 4,
                     static_cast<int>(y) + 4, colour);
            px = x;
            py = y;
        }
    }
}

} // namespace

bool WriteChart(const std::vector<SimSummary>& summaries, const std::vector<std::string>& profileOrder,
                const std::string& path, std::string& error) {
    if (profileOrder.empty()) {
        error = "no profile to draw";
        return false;
    }
    // Has to come before the first panel, because Text asks for the current font provider on each
    // call.
    eng::InstallSdlFonts(); // real letters when the system has the fonts; boxes otherwise
    const int width = kPanelW * static_cast<int>(profileOrder.size());
    eng::PixelImage img(width, kPanelH + kLegendH, kBackground);
    if (img.Empty()) {
        error = "too many profiles for one picture";
        return false;
    }
    for (std::size_t i = 0; i < profileOrder.size(); ++i)
        Panel(img, static_cast<int>(i) * kPanelW, profileOrder[i], summaries);
    // The legend: the worlds that have runs.
    int x = 16;
    // The legend looks at all summaries, whatever their profile. Only worlds found move x on, so
    // worlds 2 and 4 alone sit at 16 and 126 with no gap between them.
    for (int world = 1; world <= 5; ++world) {
        const bool present = std::any_of(summaries.begin(), summaries.end(),
                                         [world](const SimSummary& s) { return s.world == world; });
        if (!present) continue;
        const int y = kPanelH + kLegendH / 2;
        FillRect(img, x, y - 5, x + 22, y + 5, kWorldColours[world - 1]);
        Text(img, "World " + std::to_string(world), x + 28, y, 14, kText);
        x += 110;
    }
    Text(img, "win rate of the waves reached", width - 16 - 230, kPanelH + kLegendH / 2, 13, kAxis);
    if (!img.WritePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace bastion
