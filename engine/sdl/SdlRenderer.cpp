#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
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

// A part of an uploaded texture drawn at another size, as a key.
struct StretchKey {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    int width = 0;
    int height = 0;
    bool operator==(const StretchKey& o) const {
        return texture == o.texture && source.x == o.source.x && source.y == o.source.y &&
               source.w == o.source.w && source.h == o.source.h && width == o.width && height == o.height;
    }
};

struct StretchKeyHash {
    std::size_t operator()(const StretchKey& k) const {
        std::size_t h = std::hash<const void*>()(k.texture);
        for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height})
            h = h * 1000003u ^ static_cast<std::size_t>(v);
        return h;
    }
};

// The stretched copy of a StretchKey, made once the same stretch was drawn two frames running
// (an animated size never settles and is never kept).
struct StretchEntry {
    SDL_Texture* stretched = nullptr;
    long long lastFrame = 0;
    int frames = 0; // consecutive frames it was drawn in
};

// Stretched copies kept at most, in pixels: a few screens' worth.
constexpr long long kStretchBudget = 4LL * 1080 * 1920;

// An upright, evenly tinted quad drawn as a rectangle copy. A stretched one is copied from a
// kept stretched copy (same result: SDL's software renderer stretches into a scratch image and
// blends that, every frame).
struct CopyQuad {
    SDL_Rect source{};
    SDL_Rect dest{};
    SDL_Color color{};
};

// True when two lists draw the very same frame.
bool SameList(const RenderList& a, const RenderList& b) {
    if (a.clearColor != b.clearColor || a.batches.size() != b.batches.size()) return false;
    for (std::size_t i = 0; i < a.batches.size(); ++i) {
        const RenderBatch& x = a.batches[i];
        const RenderBatch& y = b.batches[i];
        if (x.texture != y.texture || x.grey != y.grey || x.indices != y.indices ||
            x.vertices.size() != y.vertices.size())
            return false;
        if (!x.vertices.empty() &&
            std::memcmp(x.vertices.data(), y.vertices.data(), x.vertices.size() * sizeof(RenderVertex)) != 0)
            return false;
    }
    return true;
}

} // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    bool offscreen = false;
    SDL_Surface* surface = nullptr; // off-screen only: the software renderer's (unused) screen
    SDL_Texture* target = nullptr;  // the frame, the size of eng::Screen
    bool targetSupported = false;
    int width = 0;
    int height = 0;
    int drawWidth = 0; // the frame being drawn
    int drawHeight = 0;
    bool hasFrame = false;
    SDL_Texture* white = nullptr;
    std::unordered_map<const PixelImage*, TextureEntry> textures;
    std::unordered_map<StretchKey, StretchEntry, StretchKeyHash> stretches;
    std::unordered_set<const SDL_Texture*> opaque; // textures with no transparent pixel
    long long stretchPixels = 0;
    long long frame = 0;
    std::vector<int> runIndices;
    std::vector<SDL_Vertex> vertices;
    bool warnedBadBatch = false;
    bool warnedBadSize = false;
    bool warnedNoTarget = false;
    bool drawEveryFrame = false;
    bool software = false; // SDL's software renderer: stretched copies are worth keeping
    RenderList pending; // the last list, drawn into the target when the frame is read
    bool shown = false;       // window: `pending` is what the window shows
    bool invalidated = false; // window: it lost its pixels, so the next frame is drawn anyway
    int pendingWidth = 0;
    int pendingHeight = 0;
    bool hasPending = false;

    ~Impl() {
        DropTextures();
        if (target) SDL_DestroyTexture(target);
        if (offscreen && renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Lets go of the stretched copies `drop` picks.
    template <class Pick>
    void DropStretchesIf(Pick drop) {
        for (auto it = stretches.begin(); it != stretches.end();) {
            if (!drop(*it)) {
                ++it;
                continue;
            }
            if (it->second.stretched) {
                opaque.erase(it->second.stretched);
                SDL_DestroyTexture(it->second.stretched);
                stretchPixels -= static_cast<long long>(it->first.width) * it->first.height;
            }
            it = stretches.erase(it);
        }
    }

    void Destroy(SDL_Texture* tex) {
        if (!tex) return;
        DropStretchesIf([tex](const auto& kv) { return kv.first.texture == tex; });
        opaque.erase(tex);
        SDL_DestroyTexture(tex);
    }

    // Lets go of the stretched copies nobody drew last frame.
    void ReleaseStaleStretches() {
        DropStretchesIf([this](const auto& kv) { return kv.second.lastFrame < frame; });
    }

    void DropTextures() {
        DropStretchesIf([](const auto&) { return true; });
        opaque.clear();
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
                Destroy(it->second.normal);
                Destroy(it->second.grey);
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
        SDL_Texture* tex = SDL_CreateTexture(renderer, TextureFormat(), SDL_TEXTUREACCESS_STATIC, image.Width(),
                                             image.Height());
        if (!tex) {
            Log::Error("SdlRenderer: could not upload a " + std::to_string(image.Width()) + "x" +
                       std::to_string(image.Height()) + " image (" + SDL_GetError() + "); it is not drawn");
            return nullptr;
        }
        const std::vector<Rgba8> pixels = UploadPixels(image, grey);
        Fill(tex, pixels.data(), image.Width(), image.Height(), image.Width() * 4);
        if (std::all_of(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.a == 255; })) opaque.insert(tex);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    }

    // The software renderer blends fastest from textures in its frame's own format.
    Uint32 TextureFormat() const { return software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32; }

    // Fills a texture of TextureFormat() from straight RGBA pixels.
    void Fill(SDL_Texture* tex, const void* rgba, int w, int h, int pitch) {
        if (TextureFormat() == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(tex, nullptr, rgba, pitch);
            return;
        }
        std::vector<Uint32> converted(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, TextureFormat(), converted.data(), w * 4);
        SDL_UpdateTexture(tex, nullptr, converted.data(), w * 4);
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
            Destroy(entry.normal);
            Destroy(entry.grey);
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
        const auto h = static_cast<float>(drawHeight);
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
        if (!software || solid) {
            DrawTriangles(tex, batch.indices.data(), batch.indices.size());
            return;
        }
        // Stretched upright quads are copied from a kept stretched copy; the rest go to SDL as
        // triangles, in runs, keeping the draw order.
        int texW = 0, texH = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
        std::size_t runStart = 0;
        const std::size_t count = batch.indices.size();
        for (std::size_t i = 0; i + 6 <= count; i += 6) {
            if (!IsQuad(&batch.indices[i])) continue;
            if (OffFrame(batch.indices[i])) {
                // Wholly off the frame (a background's spare tiles): SDL would still stretch it.
                DrawTriangles(tex, batch.indices.data() + runStart, i - runStart);
                runStart = i + 6;
                continue;
            }
            CopyQuad quad;
            if (!AsCopyQuad(batch.indices[i], texW, texH, quad)) continue;
            const bool sameSize = quad.source.w == quad.dest.w && quad.source.h == quad.dest.h;
            SDL_Texture* from = sameSize ? tex : Stretched(tex, *batch.texture, batch.grey, quad);
            if (!from) continue;
            DrawTriangles(tex, batch.indices.data() + runStart, i - runStart);
            runStart = i + 6;
            Copy(from, sameSize ? &quad.source : nullptr, quad);
        }
        DrawTriangles(tex, batch.indices.data() + runStart, count - runStart);
    }

    // Copies a texture part as SDL's rectangle path would, tinted by the quad's colour; an opaque
    // texture under an opaque tint is copied without blending, which gives the same pixels.
    void Copy(SDL_Texture* from, const SDL_Rect* source, const CopyQuad& quad) {
        const bool plain = quad.color.a == 255 && opaque.count(from) != 0;
        if (plain) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, quad.color.r, quad.color.g, quad.color.b);
        SDL_SetTextureAlphaMod(from, quad.color.a);
        SDL_RenderCopy(renderer, from, source, &quad.dest);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        if (plain) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    }

    void DrawTriangles(SDL_Texture* tex, const std::uint32_t* indices, std::size_t count) {
        if (count == 0) return;
        const SDL_Vertex* v = vertices.data();
        if (SDL_RenderGeometryRaw(renderer, tex, &v->position.x, sizeof(SDL_Vertex), &v->color,
                                  sizeof(SDL_Vertex), &v->tex_coord.x, sizeof(SDL_Vertex),
                                  static_cast<int>(vertices.size()), indices, static_cast<int>(count),
                                  4) != 0 &&
            !warnedBadBatch) {
            warnedBadBatch = true;
            Log::Warning(std::string("SdlRenderer: SDL could not draw a batch: ") + SDL_GetError());
        }
    }

    // True for six indices as AddQuad makes them (four corners, in order, from the first).
    bool IsQuad(const std::uint32_t* idx) const {
        const std::uint32_t b = idx[0];
        for (int k = 0; k < 6; ++k)
            if (idx[k] != b + kQuadIndices[k]) return false;
        return b + 4 <= vertices.size();
    }

    // True when the quad from vertex `b` covers no pixel of the frame.
    bool OffFrame(std::uint32_t b) const {
        float x0 = vertices[b].position.x, x1 = x0, y0 = vertices[b].position.y, y1 = y0;
        for (std::uint32_t k = 1; k < 4; ++k) {
            const SDL_FPoint& p = vertices[b + k].position;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return x1 <= 0.0f || y1 <= 0.0f || x0 >= static_cast<float>(drawWidth) || y0 >= static_cast<float>(drawHeight);
    }

    // True for a quad (IsQuad) that SDL's software renderer would copy as a rectangle: upright,
    // evenly tinted, its texture part upright too. `quad` then holds the part and where it goes,
    // in SDL's own whole-pixel cuts.
    bool AsCopyQuad(std::uint32_t b, int texW, int texH, CopyQuad& quad) const {
        const SDL_Vertex& bl = vertices[b];
        const SDL_Vertex& br = vertices[b + 1];
        const SDL_Vertex& tr = vertices[b + 2];
        const SDL_Vertex& tl = vertices[b + 3];
        if (bl.position.y != br.position.y || tl.position.y != tr.position.y ||
            bl.position.x != tl.position.x || br.position.x != tr.position.x)
            return false;
        if (!(tl.position.x < br.position.x && tl.position.y < br.position.y)) return false;
        auto same = [](const SDL_Color& a, const SDL_Color& c) {
            return a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
        };
        if (!same(bl.color, br.color) || !same(bl.color, tr.color) || !same(bl.color, tl.color)) return false;
        const SDL_FPoint& u0 = tl.tex_coord;
        const SDL_FPoint& u1 = br.tex_coord;
        if (bl.tex_coord.x != u0.x || bl.tex_coord.y != u1.y || tr.tex_coord.x != u1.x ||
            tr.tex_coord.y != u0.y)
            return false;
        if (!(u0.x >= 0.0f && u1.x <= 1.0f && u0.y >= 0.0f && u1.y <= 1.0f)) return false;
        const float fw = static_cast<float>(texW);
        const float fh = static_cast<float>(texH);
        quad.source.x = static_cast<int>(u0.x * fw);
        quad.source.y = static_cast<int>(u0.y * fh);
        quad.source.w = static_cast<int>(u1.x * fw - static_cast<float>(quad.source.x));
        quad.source.h = static_cast<int>(u1.y * fh - static_cast<float>(quad.source.y));
        quad.dest.x = static_cast<int>(tl.position.x);
        quad.dest.y = static_cast<int>(tl.position.y);
        quad.dest.w = static_cast<int>(br.position.x - tl.position.x);
        quad.dest.h = static_cast<int>(br.position.y - tl.position.y);
        if (quad.source.w <= 0 || quad.source.h <= 0 || quad.dest.w <= 0 || quad.dest.h <= 0) return false;
        quad.color = tl.color;
        return true;
    }

    // The kept stretched copy for this quad, made on the second frame running that draws it;
    // null while it is not kept (SDL then stretches it itself).
    SDL_Texture* Stretched(SDL_Texture* tex, const PixelImage& image, bool grey, const CopyQuad& quad) {
        const StretchKey key{tex, quad.source, quad.dest.w, quad.dest.h};
        StretchEntry& entry = stretches[key];
        if (entry.lastFrame != frame) {
            entry.frames = entry.lastFrame == frame - 1 ? entry.frames + 1 : 1;
            entry.lastFrame = frame;
        }
        if (entry.stretched || entry.frames < 2) return entry.stretched;
        const long long area = static_cast<long long>(quad.dest.w) * quad.dest.h;
        if (stretchPixels + area > kStretchBudget) return nullptr;
        std::vector<Rgba8> pixels = UploadPixels(image, grey);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.Width(), image.Height(), 32,
                                                               image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, quad.dest.w, quad.dest.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* stretched = nullptr;
        if (from && to && SDL_SoftStretchLinear(from, &quad.source, to, nullptr) == 0) {
            stretched = SDL_CreateTexture(renderer, TextureFormat(), SDL_TEXTUREACCESS_STATIC, quad.dest.w,
                                          quad.dest.h);
            if (stretched) {
                Fill(stretched, to->pixels, quad.dest.w, quad.dest.h, to->pitch);
                if (opaque.count(tex) != 0) opaque.insert(stretched);
                SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
                stretchPixels += area;
            }
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        entry.stretched = stretched;
        return stretched;
    }
    // Draws a frame: shown in the window (straight to it, and presented), or into the frame
    // target, to be read.
    void DrawFrame(const RenderList& list, int w, int h, bool show) {
        const bool toTarget = !show && EnsureTarget(w, h);
        if (!show && !toTarget) return; // nowhere to keep it; EnsureTarget said why
        drawWidth = w;
        drawHeight = h;
        SDL_SetRenderTarget(renderer, toTarget ? target : nullptr);
        SDL_SetRenderDrawColor(renderer, ToByte(list.clearColor.r), ToByte(list.clearColor.g),
                               ToByte(list.clearColor.b), ToByte(list.clearColor.a));
        SDL_RenderClear(renderer);
        for (const RenderBatch& batch : list.batches) DrawBatch(batch);
        if (show)
            SDL_RenderPresent(renderer);
        else
            SDL_RenderFlush(renderer);
        if (toTarget) hasFrame = true;
        if (software) ReleaseStaleStretches();
        ++frame;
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
    SDL_RendererInfo info{};
    m_impl->software =
        SDL_GetRendererInfo(windowRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    impl.software = true;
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
    // Nobody reads most frames, and software drawing costs milliseconds: the list is kept
    // (images are immutable, the list holds them) and drawn into the frame target when read.
    // What is read is exactly what drawing it now would have given.
    if (!impl.offscreen) {
        // The window keeps showing the last frame: a frame like it is not drawn again.
        if (impl.shown && !impl.invalidated && w == impl.pendingWidth && h == impl.pendingHeight &&
            SameList(list, impl.pending))
            return;
        if (!impl.targetSupported && !impl.warnedNoTarget) {
            impl.warnedNoTarget = true;
            Log::Warning(
                "SdlRenderer: this renderer has no render targets; frames are drawn "
                "straight to the window and screenshots are not available");
        }
        impl.DrawFrame(list, w, h, true);
        impl.invalidated = false;
        impl.shown = true;
    }
    impl.pending = list;
    impl.pendingWidth = w;
    impl.pendingHeight = h;
    impl.hasPending = true;
    if (impl.offscreen && impl.drawEveryFrame) {
        impl.hasPending = false;
        impl.DrawFrame(impl.pending, w, h, false);
        impl.pending.Clear();
    }
}

void SdlRenderer::Invalidate() { m_impl->invalidated = true; }

bool SdlRenderer::ReadPixels(PixelImage& out) {
    Impl& impl = *m_impl;
    if (impl.hasPending) {
        impl.hasPending = false;
        impl.DrawFrame(impl.pending, impl.pendingWidth, impl.pendingHeight, false);
        if (impl.offscreen) impl.pending.Clear(); // lets go of the images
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
    if (everyFrame && m_impl->offscreen && m_impl->hasPending) {
        m_impl->hasPending = false;
        m_impl->DrawFrame(m_impl->pending, m_impl->pendingWidth, m_impl->pendingHeight, false);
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
