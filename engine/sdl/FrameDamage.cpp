#include "engine/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlQuads.h"

namespace eng {
namespace {

// How far ahead the comparison looks for a piece again after an added or removed one.
constexpr std::size_t kLookAhead = 32;
// Rectangles this close are drawn as one: a pass over the frame costs more than a few pixels.
constexpr int kNear = 8;
// Past this share of the frame, one pass over all of it is cheaper than several.
constexpr double kWholeShare = 0.6;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

bool Touches(const SDL_Rect& a, const SDL_Rect& b, int gap) {
    return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

} // namespace

void FrameDamage::Invalidate() { m_invalid = true; }

void FrameDamage::Cut(const std::vector<DamageBatch>& frame, std::vector<Piece>& out) const {
    out.clear();
    for (std::size_t b = 0; b < frame.size(); ++b) {
        const DamageBatch& batch = frame[b];
        if (!batch.indices || !batch.vertices) continue;
        const std::vector<std::uint32_t>& idx = *batch.indices;
        const std::vector<SDL_Vertex>& v = *batch.vertices;
        int texW = 0, texH = 0;
        if (batch.texture) {
            texW = batch.texture->Width();
            texH = batch.texture->Height();
        }
        std::size_t start = 0;
        while (start + 3 <= idx.size()) {
            // A piece runs on while each triangle shares a corner with the one before it.
            std::size_t end = start + 3;
            while (end + 3 <= idx.size()) {
                const std::uint32_t* prev = &idx[end - 3];
                const std::uint32_t* next = &idx[end];
                bool joined = false;
                for (int a = 0; a < 3 && !joined; ++a)
                    for (int c = 0; c < 3 && !joined; ++c) joined = prev[a] == next[c];
                if (!joined) break;
                end += 3;
            }
            Piece p;
            p.batch = static_cast<std::uint32_t>(b);
            p.first = static_cast<std::uint32_t>(start);
            p.count = static_cast<std::uint32_t>(end - start);
            std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(batch.texture.get()), batch.grey ? 1 : 0);
            h = Mix(h, p.count);
            float x0 = std::numeric_limits<float>::max(), y0 = x0;
            float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
            const std::uint32_t base = idx[start];
            for (std::size_t k = start; k < end; ++k) {
                const SDL_Vertex& vertex = v[idx[k]];
                std::uint32_t words[5];
                static_assert(sizeof(SDL_Vertex) == sizeof(words));
                std::memcpy(words, &vertex, sizeof(words));
                h = Mix(h, idx[k] - base);
                for (std::uint32_t w : words) h = Mix(h, w);
                x0 = std::min(x0, vertex.position.x);
                y0 = std::min(y0, vertex.position.y);
                x1 = std::max(x1, vertex.position.x);
                y1 = std::max(y1, vertex.position.y);
            }
            p.hash = h;
            // A pixel of margin: nothing SDL draws strays further from the corners.
            const int bx0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
            const int by0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
            const int bx1 = std::min(m_width, static_cast<int>(std::ceil(x1)) + 1);
            const int by1 = std::min(m_height, static_cast<int>(std::ceil(y1)) + 1);
            if (bx1 > bx0 && by1 > by0) p.box = {bx0, by0, bx1 - bx0, by1 - by0};
            // The renderer copies an upright quad at its own six-index steps exactly whatever
            // the clip; a lone triangle, a rotated quad and untextured fills are exact too.
            // Anything else of two triangles or more SDL may turn into a copy of its own.
            if (batch.texture && p.count >= 6) {
                CopyQuad quad;
                const bool ownQuad = p.count == 6 && start % 6 == 0 && IsQuadAt(&idx[start], v.size());
                p.uncuttable = !(ownQuad && (!IsUprightEvenQuad(&v[idx[start]]) ||
                                             AsCopyQuad(&v[idx[start]], texW, texH, quad)));
            }
            out.push_back(p);
            start = end;
        }
    }
}

bool FrameDamage::Same(const Piece& before, const Piece& now, const std::vector<DamageBatch>& frame) const {
    if (before.hash != now.hash || before.count != now.count) return false;
    const DamageBatch& b = frame[now.batch];
    if (m_last.textures[before.batch] != b.texture || (m_last.grey[before.batch] != 0) != b.grey)
        return false;
    const std::vector<std::uint32_t>& oldIdx = m_last.indices[before.batch];
    const std::vector<SDL_Vertex>& oldV = m_last.vertices[before.batch];
    const std::vector<std::uint32_t>& idx = *b.indices;
    const std::vector<SDL_Vertex>& v = *b.vertices;
    const std::uint32_t oldBase = oldIdx[before.first], base = idx[now.first];
    for (std::uint32_t k = 0; k < now.count; ++k) {
        const std::uint32_t o = oldIdx[before.first + k], n = idx[now.first + k];
        if (o - oldBase != n - base || std::memcmp(&oldV[o], &v[n], sizeof(SDL_Vertex)) != 0) return false;
    }
    return true;
}

void FrameDamage::Add(SDL_Rect box) {
    if (box.w <= 0 || box.h <= 0) return;
    // Swallow every rectangle the box comes near, growing it, until none is left near.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            if (!Touches(m_rects[i], box, kNear)) continue;
            box = Union(box, m_rects[i]);
            m_rects[i] = m_rects.back();
            m_rects.pop_back();
            grew = true;
            break;
        }
    }
    m_rects.push_back(box);
}

void FrameDamage::Limit() {
    while (m_rects.size() > kMaxRects) {
        // Merge the two that cost the fewest extra pixels together.
        std::size_t bestI = 0, bestJ = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < m_rects.size(); ++i)
            for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
                const long long extra =
                    Area(Union(m_rects[i], m_rects[j])) - Area(m_rects[i]) - Area(m_rects[j]);
                if (extra < best) {
                    best = extra;
                    bestI = i;
                    bestJ = j;
                }
            }
        const SDL_Rect merged = Union(m_rects[bestI], m_rects[bestJ]);
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bestI));
        Add(merged);
    }
}

void FrameDamage::Keep(const std::vector<DamageBatch>& frame) {
    m_last.pieces.swap(m_now);
    m_last.textures.resize(frame.size());
    m_last.grey.resize(frame.size());
    m_last.vertices.resize(frame.size());
    m_last.indices.resize(frame.size());
    for (std::size_t b = 0; b < frame.size(); ++b) {
        m_last.textures[b] = frame[b].texture;
        m_last.grey[b] = frame[b].grey ? 1 : 0;
        if (frame[b].vertices)
            m_last.vertices[b].assign(frame[b].vertices->begin(), frame[b].vertices->end());
        if (frame[b].indices)
            m_last.indices[b].assign(frame[b].indices->begin(), frame[b].indices->end());
        else
            m_last.indices[b].clear();
    }
    m_hasLast = true;
    m_invalid = false;
}

const std::vector<SDL_Rect>& FrameDamage::Update(const std::vector<DamageBatch>& frame, SDL_Color clear,
                                                 int width, int height) {
    const bool whole = m_invalid || !m_hasLast || width != m_width || height != m_height ||
                       clear.r != m_clear.r || clear.g != m_clear.g || clear.b != m_clear.b ||
                       clear.a != m_clear.a;
    m_width = width;
    m_height = height;
    m_clear = clear;
    Cut(frame, m_now);
    m_rects.clear();
    if (whole) {
        m_rects.push_back({0, 0, width, height});
        Keep(frame);
        return m_rects;
    }
    // Walk both frames in draw order; a piece without its equal in the other frame is damage
    // where it lies (before and now).
    const std::vector<Piece>& before = m_last.pieces;
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < m_now.size()) {
        if (Same(before[i], m_now[j], frame)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skipOld = 0, skipNew = 0;
        for (std::size_t d = 1; d <= kLookAhead; ++d) {
            if (j + d < m_now.size() && Same(before[i], m_now[j + d], frame)) {
                skipNew = d;
                break;
            }
            if (i + d < before.size() && Same(before[i + d], m_now[j], frame)) {
                skipOld = d;
                break;
            }
        }
        if (skipOld == 0 && skipNew == 0) skipOld = skipNew = 1; // changed in place
        for (std::size_t k = 0; k < skipOld; ++k) Add(before[i + k].box);
        for (std::size_t k = 0; k < skipNew; ++k) Add(m_now[j + k].box);
        i += skipOld;
        j += skipNew;
    }
    for (; i < before.size(); ++i) Add(before[i].box);
    for (; j < m_now.size(); ++j) Add(m_now[j].box);
    Limit();
    // A piece that must not be cut lies wholly inside every rectangle it meets.
    bool grew = !m_rects.empty();
    for (int round = 0; grew && round < 8; ++round) {
        grew = false;
        for (const Piece& p : m_now) {
            if (!p.uncuttable || p.box.w == 0) continue;
            const bool cut = std::any_of(m_rects.begin(), m_rects.end(), [&p](const SDL_Rect& r) {
                return Touches(r, p.box, 0) && !Contains(r, p.box);
            });
            if (!cut) continue;
            Add(p.box);
            Limit();
            grew = true;
        }
    }
    if (grew) m_rects.assign(1, SDL_Rect{0, 0, width, height}); // still cut: draw it all
    long long area = 0;
    for (const SDL_Rect& r : m_rects) area += Area(r);
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(width) * height) {
        m_rects.clear();
        m_rects.push_back({0, 0, width, height});
    }
    Keep(frame);
    return m_rects;
}

} // namespace eng
