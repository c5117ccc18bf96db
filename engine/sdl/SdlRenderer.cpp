#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/PixelImage.h"

namespace eng {
namespace {

// Far beyond any sensible screen, yet small enough that SDL's fixed-point rasteriser cannot
// overflow on a runaway coordinate.
constexpr float kCoordLimit = 32768.0f;

Uint8 ToByte(float v) {
    // The negated test sends NaN to 0 as well.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// Rec. 601 luma, the usual weights of a "grey" UI material.
Uint8 Luma(Uint8 r, Uint8 g, Uint8 b) {
    const int y = (299 * r + 587 * g + 114 * b + 500) / 1000;
    return static_cast<Uint8>(std::min(y, 255));
}

// The image's pixels ready for upload. Fully transparent pixels take the mean colour of their
// visible neighbours: with straight alpha and linear filtering, the black of (0, 0, 0, 0) would
// otherwise bleed a dark fringe into every anti-aliased edge.
std::vector<Rgba8> UploadPixels(const PixelImage& image, bool grey) {
    const int w = image.Width();
    const int h = image.Height();
    std::vector<Rgba8> out = image.Pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba8& p =
                out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            if (p.a != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!image.Contains(x + dx, y + dy)) continue;
                    const Rgba8 q = image.Get(x + dx, y + dy);
                    if (q.a == 0) continue;
                    r += q.r;
                    g += q.g;
                    b += q.b;
                    ++n;
                }
            }
            if (n > 0) {
                p.r = static_cast<std::uint8_t>(r / n);
                p.g = static_cast<std::uint8_t>(g / n);
                p.b = static_cast<std::uint8_t>(b / n);
            }
        }
    }
    if (grey) {
        for (Rgba8& p : out) p.r = p.g = p.b = Luma(p.r, p.g, p.b);
    }
    return out;
}

struct TextureEntry {
    std::weak_ptr<const PixelImage> image;
    SDL_Texture* normal = nullptr;
    SDL_Texture* grey = nullptr;
    bool failed = false; // logged once; the image is not drawn
};

} // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    bool offscreen = false;
    SDL_Surface* surface = nullptr; // off-screen only: the software renderer's (unused) screen
    SDL_Texture* target = nullptr;  // the frame, the size of eng::Screen
    bool targetSupported = false;
    int width = 0;
    int height = 0;
    bool hasFrame = false;
    SDL_Texture* white = nullptr;
    std::unordered_map<const PixelImage*, TextureEntry> textures;
    std::vector<SDL_Vertex> vertices;
    bool warnedBadBatch = false;
    bool warnedBadSize = false;
    bool warnedNoTarget = false;
    bool drawEveryFrame = false;
    RenderList pending; // off-screen: the last list, drawn when the frame is read
    int pendingWidth = 0;
    int pendingHeight = 0;
    bool hasPending = false;

    ~Impl() {
        DropTextures();
        if (target) SDL_DestroyTexture(target);
        if (offscreen && renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void DropTextures() {
        for (auto& [key, entry] : textures) {
            if (entry.normal) SDL_DestroyTexture(entry.normal);
            if (entry.grey) SDL_DestroyTexture(entry.grey);
        }
        textures.clear();
        if (white) SDL_DestroyTexture(white);
        white = nullptr;
    }

    void ReleaseExpired() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.image.expired()) {
                if (it->second.normal) SDL_DestroyTexture(it->second.normal);
                if (it->second.grey) SDL_DestroyTexture(it->second.grey);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Texture* Upload(const PixelImage& image, bool grey) {
        if (image.Empty()) {
            Log::Error("SdlRenderer: a batch uses an empty image; it is not drawn");
            return nullptr;
        }
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.Width(), image.Height());
        if (!tex) {
            Log::Error("SdlRenderer: could not upload a " + std::to_string(image.Width()) + "x" +
                       std::to_string(image.Height()) + " image (" + SDL_GetError() + "); it is not drawn");
            return nullptr;
        }
        const std::vector<Rgba8> pixels = UploadPixels(image, grey);
        SDL_UpdateTexture(tex, nullptr, pixels.data(), image.Width() * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    }

    SDL_Texture* WhiteTexture() {
        if (white) return white;
        white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!white) {
            Log::Error(std::string("SdlRenderer: could not make the solid-colour texture: ") +
                       SDL_GetError());
            return nullptr;
        }
        const Uint8 px[4] = {255, 255, 255, 255};
        SDL_UpdateTexture(white, nullptr, px, 4);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
        return white;
    }

    SDL_Texture* TextureFor(const std::shared_ptr<const PixelImage>& image, bool grey) {
        if (!image) return WhiteTexture();
        TextureEntry& entry = textures[image.get()];
        // An expired entry at this address belonged to an image that died since the last sweep.
        if (entry.image.expired() && (entry.normal || entry.grey || entry.failed)) {
            if (entry.normal) SDL_DestroyTexture(entry.normal);
            if (entry.grey) SDL_DestroyTexture(entry.grey);
            entry = TextureEntry{};
        }
        entry.image = image;
        if (entry.failed) return nullptr;
        SDL_Texture*& slot = grey ? entry.grey : entry.normal;
        if (!slot) {
            slot = Upload(*image, grey);
            if (!slot) entry.failed = true;
        }
        return slot;
    }

    // The frame target at the current size; false when none can be had.
    bool EnsureTarget(int w, int h) {
        if (target && width == w && height == h) return true;
        if (target) SDL_DestroyTexture(target);
        target = nullptr;
        width = w;
        height = h;
        hasFrame = false;
        if (!targetSupported) return false;
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) {
            Log::Error("SdlRenderer: could not make a " + std::to_string(w) + "x" + std::to_string(h) +
                       " frame (" + SDL_GetError() + ")");
            return false;
        }
        // Copied to the window as is: the frame is the picture, not something to blend.
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        return true;
    }

    bool BatchIsValid(const RenderBatch& batch) {
        const std::size_t n = batch.vertices.size();
        bool ok = batch.indices.size() % 3 == 0 &&
                  n <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
                  batch.indices.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
        for (std::size_t i = 0; ok && i < batch.indices.size(); ++i) ok = batch.indices[i] < n;
        if (!ok && !warnedBadBatch) {
            warnedBadBatch = true;
            Log::Warning(
                "SdlRenderer: a batch with a broken index list (not whole triangles, or "
                "an index past its vertices) is skipped");
        }
        return ok;
    }

    void DrawBatch(const RenderBatch& batch) {
        if (batch.indices.empty() || !BatchIsValid(batch)) return;
        SDL_Texture* tex = TextureFor(batch.texture, batch.grey);
        if (!tex) return;
        const bool solid = !batch.texture;
        const auto h = static_cast<float>(height);
        vertices.resize(batch.vertices.size());
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
            const RenderVertex& src = batch.vertices[i];
            SDL_Vertex& dst = vertices[i];
            float x = src.position.x;
            float y = h - src.position.y;
            // NaN lands on 0 here (both comparisons fail), keeping the rasteriser safe.
            x = std::isfinite(x) ? std::clamp(x, -kCoordLimit, kCoordLimit) : 0.0f;
            y = std::isfinite(y) ? std::clamp(y, -kCoordLimit, kCoordLimit) : 0.0f;
            // Whole pixels, cut as SDL's triangle rasteriser cuts them: a quad copied as a
            // rectangle then covers the pixels its triangles would have, and slices of one
            // panel meet without a seam (SDL cuts a rectangle's size apart from its corner).
            x = std::trunc(x);
            y = std::trunc(y);
            dst.position = {x, y};
            dst.tex_coord = solid ? SDL_FPoint{0.5f, 0.5f} : SDL_FPoint{src.uv.x, src.uv.y};
            Uint8 r = ToByte(src.color.r), g = ToByte(src.color.g), b = ToByte(src.color.b);
            // A grey batch is grey whatever its tint: the texture's copy is desaturated, and so
            // is the vertex colour that multiplies it.
            if (batch.grey) r = g = b = Luma(r, g, b);
            dst.color = {r, g, b, ToByte(src.color.a)};
        }
        const SDL_Vertex* v = vertices.data();
        if (SDL_RenderGeometryRaw(renderer, tex, &v->position.x, sizeof(SDL_Vertex), &v->color,
                                  sizeof(SDL_Vertex), &v->tex_coord.x, sizeof(SDL_Vertex),
                                  static_cast<int>(vertices.size()), batch.indices.data(),
                                  static_cast<int>(batch.indices.size()), 4) != 0 &&
            !warnedBadBatch) {
            warnedBadBatch = true;
            Log::Warning(std::string("SdlRenderer: SDL could not draw a batch: ") + SDL_GetError());
        }
    }
    void DrawFrame(const RenderList& list, int w, int h) {
        const bool toTarget = EnsureTarget(w, h);
        if (!toTarget) {
            if (offscreen) return; // nowhere else to draw; EnsureTarget said why
            if (!warnedNoTarget) {
                warnedNoTarget = true;
                Log::Warning(
                    "SdlRenderer: this renderer has no render targets; frames are drawn "
                    "straight to the window and screenshots are not available");
            }
        }
        SDL_SetRenderTarget(renderer, toTarget ? target : nullptr);
        SDL_SetRenderDrawColor(renderer, ToByte(list.clearColor.r), ToByte(list.clearColor.g),
                               ToByte(list.clearColor.b), ToByte(list.clearColor.a));
        SDL_RenderClear(renderer);
        for (const RenderBatch& batch : list.batches) DrawBatch(batch);

        if (!offscreen) {
            if (toTarget) {
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_RenderCopy(renderer, target, nullptr, nullptr);
            }
            SDL_RenderPresent(renderer);
        } else {
            SDL_RenderFlush(renderer);
        }
        hasFrame = toTarget;
        ReleaseExpired();
    }
};

SdlRenderer::SdlRenderer() : m_impl(std::make_unique<Impl>()) {}

SdlRenderer::SdlRenderer(SDL_Renderer* windowRenderer) : SdlRenderer() {
    m_impl->renderer = windowRenderer;
    if (!windowRenderer) {
        Log::Error("SdlRenderer: no SDL renderer given; nothing will be drawn");
        return;
    }
    m_impl->targetSupported = SDL_RenderTargetSupported(windowRenderer) == SDL_TRUE;
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > PixelImage::kMaxSide || height > PixelImage::kMaxSide) {
        error = "off-screen size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1.." + std::to_string(PixelImage::kMaxSide);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    Impl& impl = *r->m_impl;
    impl.offscreen = true;
    // The software renderer wants a surface of its own; every frame goes to the target texture,
    // so this one stays 1×1 and a resize never throws the uploaded textures away.
    impl.surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl.surface) impl.renderer = SDL_CreateSoftwareRenderer(impl.surface);
    if (!impl.renderer) {
        error = std::string("could not make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    impl.targetSupported = SDL_RenderTargetSupported(impl.renderer) == SDL_TRUE;
    if (!impl.EnsureTarget(width, height)) {
        error = std::string("could not make the off-screen frame: ") + SDL_GetError();
        return nullptr;
    }
    return r;
}

void SdlRenderer::Render(const RenderList& list) {
    Impl& impl = *m_impl;
    if (!impl.renderer) return;
    const int w = Screen::Width();
    const int h = Screen::Height();
    if (w < 1 || h < 1 || w > PixelImage::kMaxSide || h > PixelImage::kMaxSide) {
        if (!impl.warnedBadSize) {
            impl.warnedBadSize = true;
            Log::Warning("SdlRenderer: screen size " + std::to_string(w) + "x" + std::to_string(h) +
                         " cannot be drawn; frames are skipped until it is");
        }
        return;
    }
    impl.warnedBadSize = false;
    if (impl.offscreen && !impl.drawEveryFrame) {
        // Nobody sees an off-screen frame until it is read, and software drawing costs
        // milliseconds: keep the list (images are immutable, the list holds them) and draw it
        // when asked. What is read is exactly what drawing now would have given.
        impl.pending = list;
        impl.pendingWidth = w;
        impl.pendingHeight = h;
        impl.hasPending = true;
        return;
    }
    impl.DrawFrame(list, w, h);
}

bool SdlRenderer::ReadPixels(PixelImage& out) {
    Impl& impl = *m_impl;
    if (impl.hasPending) {
        impl.hasPending = false;
        impl.DrawFrame(impl.pending, impl.pendingWidth, impl.pendingHeight);
        impl.pending.Clear(); // lets go of the images
    }
    if (!impl.targetSupported) {
        Log::Warning("SdlRenderer: this renderer cannot keep its frames; nothing to read");
        return false;
    }
    if (!impl.hasFrame || !impl.target) {
        Log::Warning("SdlRenderer: no frame to read yet");
        return false;
    }
    const int w = impl.width;
    const int h = impl.height;
    std::vector<Rgba8> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_SetRenderTarget(impl.renderer, impl.target);
    const int rc = SDL_RenderReadPixels(impl.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    if (!impl.offscreen) SDL_SetRenderTarget(impl.renderer, nullptr);
    if (rc != 0) {
        Log::Error(std::string("SdlRenderer: could not read the frame back: ") + SDL_GetError());
        return false;
    }
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)]);
    }
    out = std::move(image);
    return true;
}

void SdlRenderer::SetDrawEveryFrame(bool everyFrame) {
    m_impl->drawEveryFrame = everyFrame;
    if (everyFrame && m_impl->hasPending) {
        m_impl->hasPending = false;
        m_impl->DrawFrame(m_impl->pending, m_impl->pendingWidth, m_impl->pendingHeight);
        m_impl->pending.Clear();
    }
}

bool SdlRenderer::IsOffscreen() const { return m_impl->offscreen; }
int SdlRenderer::FrameWidth() const {
    return m_impl->hasPending ? m_impl->pendingWidth : m_impl->hasFrame ? m_impl->width : 0;
}
int SdlRenderer::FrameHeight() const {
    return m_impl->hasPending ? m_impl->pendingHeight : m_impl->hasFrame ? m_impl->height : 0;
}
std::size_t SdlRenderer::CachedTextureCount() const { return m_impl->textures.size(); }

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error) {
    auto renderer = SdlRenderer::CreateOffscreen(width, height, error);
    if (renderer) Screen::SetSize(width, height);
    return renderer;
}

} // namespace eng
