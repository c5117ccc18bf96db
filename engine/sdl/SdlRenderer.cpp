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
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/SdlQuads.h"

namespace eng {
namespace {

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

// Stretched copies kept at most, in pixels: a few screens' worth (a window keeps as many of its
// own size, at least).
constexpr long long kStretchBudget = 4LL * 1080 * 1920;
constexpr long long kWindowStretchScreens = 8;

// Unused kept stretched copies are let go after this many frames in a window (where a damage
// rectangle may skip them for a while), at once off-screen.
constexpr long long kWindowStretchFrames = 120;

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
    long long budget = kStretchBudget; // stretched copies kept at most, in pixels
    long long frame = 0;
    const std::vector<SDL_Vertex>* vertices = nullptr;  // the batch being drawn
    std::vector<std::vector<SDL_Vertex>> frameVertices; // every batch of the frame, converted
    std::vector<SDL_Rect> batchBoxes;                   // and the pixels each can touch
    std::vector<char> batchOk;                          // passed BatchIsValid
    SDL_Rect clip{};              // where this pass draws: the frame or a damage rectangle
    bool cutting = false;         // the clip is a damage rectangle smaller than the frame
    SDL_Window* window = nullptr; // a software window that keeps its pixels: drawn by damage
    FrameDamage damage;
    bool checkDamage = false; // draw each frame whole as well and compare
    std::vector<DamageBatch> damageBatches;
    bool warnedBadBatch = false;
    bool warnedBadSize = false;
    bool warnedNoTarget = false;
    bool drawEveryFrame = false;
    bool software = false;    // SDL's software renderer: stretched copies are worth keeping
    RenderList pending;       // the last list, drawn into the target when the frame is read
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

    // Lets go of the stretched copies nobody drew in the last `frames` frames.
    void ReleaseStaleStretches(long long frames) {
        DropStretchesIf([this, frames](const auto& kv) { return kv.second.lastFrame <= frame - frames; });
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
        SDL_Texture* tex = SDL_CreateTexture(renderer, TextureFormat(), SDL_TEXTUREACCESS_STATIC,
                                             image.Width(), image.Height());
        if (!tex) {
            Log::Error("SdlRenderer: could not upload a " + std::to_string(image.Width()) + "x" +
                       std::to_string(image.Height()) + " image (" + SDL_GetError() + "); it is not drawn");
            return nullptr;
        }
        const std::vector<Rgba8> pixels = UploadPixels(image, grey);
        Fill(tex, pixels.data(), image.Width(), image.Height(), image.Width() * 4);
        if (std::all_of(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.a == 255; }))
            opaque.insert(tex);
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
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, TextureFormat(), converted.data(),
                          w * 4);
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

    // Converts every batch for this frame (and checks it) before anything is drawn: the damage
    // comparison and every pass over the frame use the same vertices.
    void Convert(const RenderList& list, int h) {
        const std::size_t n = list.batches.size();
        if (frameVertices.size() < n) frameVertices.resize(n);
        batchBoxes.assign(n, SDL_Rect{});
        batchOk.assign(n, 0);
        for (std::size_t b = 0; b < n; ++b) {
            const RenderBatch& batch = list.batches[b];
            if (batch.indices.empty() || !BatchIsValid(batch)) continue;
            batchOk[b] = 1;
            ToSdlVertices(batch, h, frameVertices[b]);
            float x0 = std::numeric_limits<float>::max(), y0 = x0;
            float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
            for (const SDL_Vertex& v : frameVertices[b]) {
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
            const int bx0 = static_cast<int>(std::floor(x0)) - 1, by0 = static_cast<int>(std::floor(y0)) - 1;
            batchBoxes[b] = {bx0, by0, static_cast<int>(std::ceil(x1)) + 2 - bx0,
                             static_cast<int>(std::ceil(y1)) + 2 - by0};
        }
    }

    void DrawBatch(const RenderBatch& batch, const std::vector<SDL_Vertex>& converted) {
        SDL_Texture* tex = TextureFor(batch.texture, batch.grey);
        if (!tex) return;
        const bool solid = !batch.texture;
        vertices = &converted;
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
            if (!IsQuadAt(&batch.indices[i], converted.size())) continue;
            const std::uint32_t b = batch.indices[i];
            const Place place = PlaceOf(b);
            if (place == Place::Outside) {
                // Wholly off the frame or the damage (a background's spare tiles): SDL would
                // still stretch it.
                DrawTriangles(tex, batch.indices.data() + runStart, i - runStart);
                runStart = i + 6;
                continue;
            }
            CopyQuad quad;
            if (!AsCopyQuad(&converted[b], texW, texH, quad)) continue;
            const bool sameSize = quad.source.w == quad.dest.w && quad.source.h == quad.dest.h;
            // SDL stretches a part of the picture that a damage rectangle cuts differently from
            // the whole, so such a quad is copied from a stretched copy made now.
            bool temporary = false;
            SDL_Texture* from = sameSize ? tex
                                         : Stretched(tex, *batch.texture, batch.grey, quad,
                                                     cutting && place == Place::Cut, temporary);
            if (!from) continue;
            DrawTriangles(tex, batch.indices.data() + runStart, i - runStart);
            runStart = i + 6;
            Copy(from, sameSize ? &quad.source : nullptr, quad);
            if (temporary) SDL_DestroyTexture(from);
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
        const SDL_Vertex* v = vertices->data();
        if (SDL_RenderGeometryRaw(renderer, tex, &v->position.x, sizeof(SDL_Vertex), &v->color,
                                  sizeof(SDL_Vertex), &v->tex_coord.x, sizeof(SDL_Vertex),
                                  static_cast<int>(vertices->size()), indices, static_cast<int>(count),
                                  4) != 0 &&
            !warnedBadBatch) {
            warnedBadBatch = true;
            Log::Warning(std::string("SdlRenderer: SDL could not draw a batch: ") + SDL_GetError());
        }
    }

    enum class Place { Outside, Inside, Cut };

    // Where the quad from vertex `b` lies against the clip (the frame, or a damage rectangle).
    Place PlaceOf(std::uint32_t b) const {
        const std::vector<SDL_Vertex>& v = *vertices;
        float x0 = v[b].position.x, x1 = x0, y0 = v[b].position.y, y1 = y0;
        for (std::uint32_t k = 1; k < 4; ++k) {
            const SDL_FPoint& p = v[b + k].position;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        const auto cx0 = static_cast<float>(clip.x), cy0 = static_cast<float>(clip.y);
        const auto cx1 = static_cast<float>(clip.x + clip.w), cy1 = static_cast<float>(clip.y + clip.h);
        if (x1 <= cx0 || y1 <= cy0 || x0 >= cx1 || y0 >= cy1) return Place::Outside;
        return x0 >= cx0 && y0 >= cy0 && x1 <= cx1 && y1 <= cy1 ? Place::Inside : Place::Cut;
    }

    // A stretched copy of the quad's texture part, or null while none is kept (SDL then
    // stretches it itself). One is kept from the second frame running that draws it, or at once
    // when `needed`; past the budget a needed one is made for this draw alone (`temporary`).
    SDL_Texture* Stretched(SDL_Texture* tex, const PixelImage& image, bool grey, const CopyQuad& quad,
                           bool needed, bool& temporary) {
        const StretchKey key{tex, quad.source, quad.dest.w, quad.dest.h};
        StretchEntry& entry = stretches[key];
        if (entry.lastFrame != frame) {
            entry.frames = entry.lastFrame == frame - 1 ? entry.frames + 1 : 1;
            entry.lastFrame = frame;
        }
        if (entry.stretched || (entry.frames < 2 && !needed)) return entry.stretched;
        const long long area = static_cast<long long>(quad.dest.w) * quad.dest.h;
        if (stretchPixels + area > budget) MakeRoom(area);
        temporary = stretchPixels + area > budget;
        if (temporary && !needed) return nullptr;
        SDL_Texture* stretched = MakeStretched(tex, image, grey, quad);
        if (!stretched || temporary) return stretched;
        stretchPixels += area;
        entry.stretched = stretched;
        return stretched;
    }

    // Lets go of the stretched copies unused longest, none drawn this frame, until `area` more
    // pixels fit the budget.
    void MakeRoom(long long area) {
        std::vector<std::pair<long long, StretchKey>> idle;
        for (const auto& [key, entry] : stretches)
            if (entry.stretched && entry.lastFrame < frame) idle.emplace_back(entry.lastFrame, key);
        std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [last, key] : idle) {
            if (stretchPixels + area <= budget) break;
            auto it = stretches.find(key);
            opaque.erase(it->second.stretched);
            SDL_DestroyTexture(it->second.stretched);
            stretchPixels -= static_cast<long long>(key.width) * key.height;
            stretches.erase(it);
        }
    }

    SDL_Texture* MakeStretched(SDL_Texture* tex, const PixelImage& image, bool grey, const CopyQuad& quad) {
        std::vector<Rgba8> pixels = UploadPixels(image, grey);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.Width(), image.Height(),
                                                               32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to =
            SDL_CreateRGBSurfaceWithFormat(0, quad.dest.w, quad.dest.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* stretched = nullptr;
        if (from && to && SDL_SoftStretchLinear(from, &quad.source, to, nullptr) == 0) {
            stretched = SDL_CreateTexture(renderer, TextureFormat(), SDL_TEXTUREACCESS_STATIC, quad.dest.w,
                                          quad.dest.h);
            if (stretched) {
                Fill(stretched, to->pixels, quad.dest.w, quad.dest.h, to->pitch);
                if (opaque.count(tex) != 0) opaque.insert(stretched);
                SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
            }
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        return stretched;
    }

    // Draws every batch that reaches the clip.
    void DrawBatches(const RenderList& list) {
        for (std::size_t b = 0; b < list.batches.size(); ++b) {
            if (batchOk[b] && SDL_HasIntersection(&batchBoxes[b], &clip))
                DrawBatch(list.batches[b], frameVertices[b]);
        }
    }

    // Draws a frame: shown in the window (straight to it, and presented), or into the frame
    // target, to be read.
    void DrawFrame(const RenderList& list, int w, int h, bool show) {
        const bool toTarget = !show && EnsureTarget(w, h);
        if (!show && !toTarget) return; // nowhere to keep it; EnsureTarget said why
        drawWidth = w;
        drawHeight = h;
        clip = {0, 0, w, h};
        cutting = false;
        Convert(list, h);
        SDL_SetRenderTarget(renderer, toTarget ? target : nullptr);
        const SDL_Color clear{ToByte(list.clearColor.r), ToByte(list.clearColor.g), ToByte(list.clearColor.b),
                              ToByte(list.clearColor.a)};
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        if (show && window) {
            budget = std::max(kStretchBudget, kWindowStretchScreens * w * h);
            DrawDamage(list, clear, w, h);
        } else {
            SDL_RenderClear(renderer);
            DrawBatches(list);
            if (show)
                SDL_RenderPresent(renderer);
            else
                SDL_RenderFlush(renderer);
        }
        if (toTarget) hasFrame = true;
        if (software) ReleaseStaleStretches(window ? kWindowStretchFrames : 1);
        ++frame;
        ReleaseExpired();
    }

    // A software window keeps its pixels: only the rectangles where this frame differs from the
    // last are drawn (each a pass over the frame clipped to it) and handed to the window.
    void DrawDamage(const RenderList& list, const SDL_Color& clear, int w, int h) {
        damageBatches.resize(list.batches.size());
        for (std::size_t b = 0; b < list.batches.size(); ++b) {
            const RenderBatch& batch = list.batches[b];
            damageBatches[b] = {batch.texture, batch.grey, &frameVertices[b],
                                batchOk[b] ? &batch.indices : nullptr};
        }
        const std::vector<SDL_Rect>& rects = damage.Update(damageBatches, clear, w, h);
        damageBatches.clear(); // holds no image past the frame
        if (rects.empty()) return;
        for (const SDL_Rect& r : rects) {
            clip = r;
            cutting = r.w < w || r.h < h;
            SDL_RenderSetClipRect(renderer, &r);
            // SDL_RenderClear ignores the clip; filling it unblended gives the same pixels.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(renderer, &r);
            DrawBatches(list);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        clip = {0, 0, w, h};
        cutting = false;
        SDL_RenderFlush(renderer);
        if (checkDamage) {
            CheckAgainstWholeFrame(list, clear);
            SDL_RenderPresent(renderer);
            return;
        }
        if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
            SDL_RenderPresent(renderer);
    }

    // Draws the whole frame over what the damage drew and logs an error at the first pixel
    // that differs (BASTION_CHECK_DAMAGE=1; the window then shows the whole frame).
    void CheckAgainstWholeFrame(const RenderList& list, const SDL_Color& clear) {
        SDL_Surface* onScreen = SDL_GetWindowSurface(window);
        if (!onScreen || SDL_LockSurface(onScreen) != 0) return;
        const auto bytes = static_cast<std::size_t>(onScreen->pitch) * static_cast<std::size_t>(onScreen->h);
        std::vector<Uint8> byDamage(static_cast<const Uint8*>(onScreen->pixels),
                                    static_cast<const Uint8*>(onScreen->pixels) + bytes);
        SDL_UnlockSurface(onScreen);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer);
        DrawBatches(list);
        SDL_RenderFlush(renderer);
        if (SDL_LockSurface(onScreen) != 0) return;
        const auto* whole = static_cast<const Uint8*>(onScreen->pixels);
        const int bpp = onScreen->format->BytesPerPixel;
        // Only the colour bits count: the spare byte of a 32-bit window is not shown.
        const Uint32 colour = onScreen->format->Rmask | onScreen->format->Gmask | onScreen->format->Bmask;
        auto pixel = [bpp](const Uint8* p) {
            Uint32 v = 0;
            std::memcpy(&v, p, static_cast<std::size_t>(std::min(bpp, 4)));
            return v;
        };
        for (int y = 0; y < onScreen->h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(onScreen->pitch);
            for (int x = 0; x < onScreen->w; ++x) {
                const std::size_t at = row + static_cast<std::size_t>(x * bpp);
                if (((pixel(byDamage.data() + at) ^ pixel(whole + at)) & colour) == 0) continue;
                Log::Error("SdlRenderer: frame " + std::to_string(frame) +
                           " drawn by its damage differs from the whole frame at (" + std::to_string(x) +
                           ", " + std::to_string(y) + ")");
                SDL_UnlockSurface(onScreen);
                return;
            }
        }
        SDL_UnlockSurface(onScreen);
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
    // SDL's software renderer on a window draws into the window surface, which keeps what was
    // drawn until it is drawn over: only the damage needs drawing.
    if (m_impl->software && info.name && std::strcmp(info.name, "software") == 0)
        m_impl->window = SDL_RenderGetWindow(windowRenderer);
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

void SdlRenderer::SetCheckDamage(bool check) { m_impl->checkDamage = check; }

bool SdlRenderer::DrawsDamageOnly() const { return m_impl->window != nullptr; }

void SdlRenderer::Invalidate() {
    m_impl->invalidated = true;
    m_impl->damage.Invalidate();
}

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
