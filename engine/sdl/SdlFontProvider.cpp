#include "engine/sdl/SdlFontProvider.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

namespace eng {
namespace {

// The size Init opens to prove the files are usable; kept open, since text of this size is common.
constexpr int kProbeSize = 16;
// Best-fit text can ask for many sizes; past this many open fonts the cache starts over.
constexpr std::size_t kMaxOpenFonts = 64;

} // namespace

struct SdlFontProvider::Impl {
    std::string dir;
    std::string regularPath;
    std::string boldPath; // empty when bold is synthesised
    bool ready = false;
    bool ttfStarted = false;
    bool warnedNotReady = false;
    bool warnedSize = false;
    bool warnedOpen = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;

    void CloseFonts() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }

    TTF_Font* Open(int size, bool bold) {
        const std::string& path = bold && !boldPath.empty() ? boldPath : regularPath;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (font && bold && boldPath.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        return font;
    }

    // The font for a request, or null (logged once) when there is none.
    TTF_Font* FontFor(int pixelSize, bool bold) {
        if (!ready) {
            if (!warnedNotReady) {
                warnedNotReady = true;
                Log::Warning("SdlFontProvider: used before a successful Init; text is not drawn");
            }
            return nullptr;
        }
        // Sizes come from layout arithmetic; out of range they are clamped, as the built-in font
        // does, so both providers lay out the same way.
        const int clamped = std::clamp(pixelSize, 1, kMaxPixelSize);
        if (clamped != pixelSize) {
            if (!warnedSize) {
                warnedSize = true;
                Log::Warning("SdlFontProvider: text size " + std::to_string(pixelSize) + " is outside 1.." +
                             std::to_string(kMaxPixelSize) + "; drawn at " + std::to_string(clamped));
            }
            pixelSize = clamped;
        }
        const auto key = std::make_pair(pixelSize, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        if (fonts.size() >= kMaxOpenFonts) CloseFonts();
        TTF_Font* font = Open(pixelSize, bold);
        if (!font) {
            if (!warnedOpen) {
                warnedOpen = true;
                Log::Error("SdlFontProvider: could not open '" + regularPath + "' at size " +
                           std::to_string(pixelSize) + ": " + TTF_GetError());
            }
            return nullptr;
        }
        fonts.emplace(key, font);
        return font;
    }
};

SdlFontProvider::SdlFontProvider() : m_impl(std::make_unique<Impl>()) {}

SdlFontProvider::~SdlFontProvider() {
    m_impl->CloseFonts();
    if (m_impl->ttfStarted) TTF_Quit();
}

void SdlFontProvider::SetFontDir(const std::string& dir) { m_impl->dir = dir; }

std::string SdlFontProvider::FontDir() const {
    if (!m_impl->dir.empty()) return m_impl->dir;
    const char* env = std::getenv(kFontDirVariable);
    if (env && *env) return env;
    return kDefaultFontDir;
}

bool SdlFontProvider::Ready() const { return m_impl->ready; }
std::size_t SdlFontProvider::OpenFontCount() const { return m_impl->fonts.size(); }

bool SdlFontProvider::Init() {
    Impl& impl = *m_impl;
    if (impl.ready) return true;
    if (!impl.ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Warning(std::string("SdlFontProvider: SDL_ttf did not start (") + TTF_GetError() +
                         "); keeping the built-in box font");
            return false;
        }
        impl.ttfStarted = true;
    }
    const std::string dir = FontDir();
    impl.regularPath = dir + "/" + kRegularFile;
    impl.boldPath.clear();
    TTF_Font* regular = TTF_OpenFont(impl.regularPath.c_str(), kProbeSize);
    if (!regular) {
        Log::Warning("SdlFontProvider: cannot open the font '" + impl.regularPath + "' (" + TTF_GetError() +
                     "); keeping the built-in box font. Install fonts-dejavu-core "
                     "or point " +
                     kFontDirVariable + " at a folder holding " + kRegularFile + " and " + kBoldFile);
        return false;
    }
    impl.fonts.emplace(std::make_pair(kProbeSize, false), regular);

    const std::string boldPath = dir + "/" + kBoldFile;
    if (TTF_Font* bold = TTF_OpenFont(boldPath.c_str(), kProbeSize)) {
        impl.boldPath = boldPath;
        impl.fonts.emplace(std::make_pair(kProbeSize, true), bold);
    } else {
        Log::Warning("SdlFontProvider: cannot open the bold font '" + boldPath +
                     "'; bold text is emboldened from the regular face");
    }
    impl.ready = true;
    impl.warnedNotReady = false;
    return true;
}

FontMetrics SdlFontProvider::Metrics(int pixelSize, bool bold) {
    TTF_Font* font = m_impl->FontFor(pixelSize, bold);
    if (!font) return {};
    FontMetrics m;
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    m.descent = static_cast<float>(-TTF_FontDescent(font));
    m.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    return m;
}

float SdlFontProvider::Measure(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0.0f;
    TTF_Font* font = m_impl->FontFor(pixelSize, bold);
    if (!font) return 0.0f;
    const std::string text(utf8); // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

std::shared_ptr<PixelImage> SdlFontProvider::Rasterize(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = m_impl->FontFor(pixelSize, bold);
    if (!font) return nullptr;
    const std::string text(utf8);
    int w = 0, h = 0;
    // Zero width (nothing but zero-width characters) has nothing to draw, and SDL_ttf refuses it.
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= 0) return nullptr;

    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        Log::Warning(std::string("SdlFontProvider: could not draw a run of text: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) {
            Log::Warning(std::string("SdlFontProvider: could not convert a run of text: ") + SDL_GetError());
            return nullptr;
        }
    }

    // The image is exactly ascent + descent tall with the baseline `ascent` rows down, whatever
    // SDL_ttf's own rounding of the surface height, so the layout can place it by its metrics.
    const int ascent = TTF_FontAscent(font);
    const int height = std::max(1, ascent - TTF_FontDescent(font));
    auto image = std::make_shared<PixelImage>(surface->w, height, Rgba8{255, 255, 255, 0});
    if (image->Empty()) { // too wide; PixelImage said so
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int rows = std::min(height, surface->h);
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            image->Set(x, y, Rgba8{255, 255, 255, static_cast<std::uint8_t>(row[x] >> 24)});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

bool InstallSdlFonts() {
    auto provider = std::make_unique<SdlFontProvider>();
    if (!provider->Init()) return false;
    Log::Info("SdlFontProvider: text uses the fonts in " + provider->FontDir());
    FontProvider::Install(std::move(provider));
    return true;
}

} // namespace eng
