#pragma once
// Empties the sprite registry for a test of its own sprites. Loaded skeletons go too: the game
// draws the art they name when it first loads them, so a skeleton left behind would stand for
// sprites that are gone and the next test would miss them.

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace testing_support {

inline void ClearSprites() {
    eng::SpriteRegistry::Clear();
    eng::SkeletonDataRegistry::Clear();
}

} // namespace testing_support
