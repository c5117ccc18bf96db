#pragma once
// A render batch as SDL's software renderer takes it (top-left origin, whole pixels, byte
// colours), and the quads in it that are drawn as rectangle copies rather than triangles.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/render/RenderList.h"

namespace eng {

/// An upright, evenly tinted quad drawn as a rectangle copy: the texture part, where it goes
/// (SDL's own whole-pixel cuts) and the tint.
struct CopyQuad {
    SDL_Rect source{};
    SDL_Rect dest{};
    SDL_Color color{};
};

/// A colour channel as a byte, NaN as 0.
Uint8 ToByte(float v);
/// Rec. 601 luma, the usual weights of a "grey" UI material.
Uint8 Luma(Uint8 r, Uint8 g, Uint8 b);

/// The batch's vertices in SDL's terms for a frame `height` pixels high: y flipped, positions
/// cut to whole pixels as SDL's triangle rasteriser cuts them (so a quad copied as a rectangle
/// covers the pixels its triangles would), runaway or NaN coordinates held in range.
void ToSdlVertices(const RenderBatch& batch, int height, std::vector<SDL_Vertex>& out);

/// True for six indices as AddQuad makes them (four corners, in order, from the first) over
/// `vertexCount` vertices.
bool IsQuadAt(const std::uint32_t* idx, std::size_t vertexCount);

/// True for the quad of the four corners at `v` (bottom-left, bottom-right, top-right, top-left)
/// when SDL's software renderer would copy it as a rectangle: upright, evenly tinted, its part of
/// a texW × texH texture upright too. `quad` then holds it.
bool AsCopyQuad(const SDL_Vertex* v, int texW, int texH, CopyQuad& quad);

/// True when the four corners at `v` lie on an upright rectangle in any order, evenly tinted:
/// SDL's software renderer turns such a pair of triangles into a rectangle copy of its own.
bool IsUprightEvenQuad(const SDL_Vertex* v);

} // namespace eng
