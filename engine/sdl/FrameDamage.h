#pragma once
// Where a frame drawn by SDL's software renderer can differ from the one before it, so a window
// that keeps its pixels redraws and shows only those rectangles. Frames are compared piece by
// piece (a run of triangles joined by shared corners: a quad, a fan), in draw order: a pixel that
// no changed, added or removed piece touches is drawn by the same pieces in the same order in
// both frames, so it keeps its colour. A piece that SDL could draw as a stretched or flipped
// rectangle copy of its own, whose pixels depend on where the clip cuts it, is never cut.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

namespace eng {

class PixelImage;

/// One batch of a frame as it will be drawn: SDL vertices (see ToSdlVertices) and indices that
/// passed the renderer's checks (null indices: the batch is not drawn).
struct DamageBatch {
    std::shared_ptr<const PixelImage> texture;
    bool grey = false;
    const std::vector<SDL_Vertex>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
};

class FrameDamage {
public:
    /// At most this many rectangles; more are merged.
    static constexpr std::size_t kMaxRects = 12;

    /// The next frame is all damage (the window lost its pixels).
    void Invalidate();
    /// Rectangles (top-left origin, inside width × height, whole pixels) covering every pixel
    /// where `frame` can differ from the frame given last time; the whole frame after
    /// Invalidate, on the first frame and when the size or the clear colour changed; empty when
    /// nothing did. Keeps `frame` (copies) for the next call.
    const std::vector<SDL_Rect>& Update(const std::vector<DamageBatch>& frame, SDL_Color clear, int width,
                                        int height);

private:
    struct Piece {
        std::uint64_t hash = 0;
        std::uint32_t batch = 0;
        std::uint32_t first = 0; // first index in the batch
        std::uint32_t count = 0; // indices
        SDL_Rect box{};          // the pixels it can touch (w == 0: none)
        bool uncuttable = false; // SDL may draw it as a rectangle copy that a clip would change
    };
    // The last frame, with its own copies of the vertices and indices.
    struct Kept {
        std::vector<Piece> pieces;
        std::vector<std::shared_ptr<const PixelImage>> textures;
        std::vector<char> grey;
        std::vector<std::vector<SDL_Vertex>> vertices;
        std::vector<std::vector<std::uint32_t>> indices;
    };

    void Cut(const std::vector<DamageBatch>& frame, std::vector<Piece>& out) const;
    bool Same(const Piece& before, const Piece& now, const std::vector<DamageBatch>& frame) const;
    void Add(SDL_Rect box);
    void Limit();
    void Keep(const std::vector<DamageBatch>& frame);

    Kept m_last;
    std::vector<Piece> m_now;
    std::vector<SDL_Rect> m_rects;
    bool m_hasLast = false;
    bool m_invalid = true;
    int m_width = 0;
    int m_height = 0;
    SDL_Color m_clear{};
};

} // namespace eng
