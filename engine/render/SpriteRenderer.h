#pragma once
// Draws a sprite in the world: as large as its pixels over its pixels-per-unit, scaled by the
// entity's transform and placed by the sprite's pivot. The render list builder collects every
// active one, sorts them by sortingOrder and projects them through the main camera.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

class RenderList;

class SpriteRenderer : public Component {
public:
    /// What to draw (a registry sprite: valid until the registry is cleared); null draws nothing.
    const Sprite* sprite = nullptr;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    /// Draw order among world sprites (lower first; equal ones keep scene order).
    int sortingOrder = 0;
    /// Draw desaturated.
    bool grey = false;

    /// Looks the sprite up in the registry (an unknown name is logged there and clears it; an
    /// empty name clears it quietly). True when a sprite was found.
    bool SetSprite(std::string_view name);

    /// Size in world units before the transform's scale (zero without a drawable sprite).
    glm::vec2 LocalSize() const;
    /// World corners of the sprite's bottom-left, bottom-right, top-right and top-left (a flip
    /// mirrors them about the pivot) and their texture coordinates; false without a sprite.
    bool WorldQuad(glm::vec3 (&corners)[4], glm::vec2 (&uvs)[4]) const;
    /// Appends the sprite's quad, projected by an affine world-to-screen matrix.
    void Populate(RenderList& list, const glm::mat4& worldToScreen) const;
};

} // namespace eng
