#pragma once
// One parallax layer of a battle background. After every frame's updates it stays centred on
// the main camera and scrolls its picture by camera x × 0.1 × (1 − m_paralax.x) picture widths
// (0: fixed to the world for a ten-unit-wide picture, 1: fixed to the camera); it rises by
// (1 − the board's slide factor) × m_paralax.y while the board is up.
// The picture repeats sideways: the layer keeps copies of m_spriteRenderer's sprite beside it,
// moved by the scroll, so a seamless picture covers the view at any camera position.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Brevant {

class BrevantGParalaxBG : public eng::Component {
public:
    /// The layer's picture (the first sprite renderer on this entity or below when not set).
    eng::Ref<eng::SpriteRenderer> m_spriteRenderer;
    /// x: how much the picture stays with the camera (0..1); y: rise while the board is up.
    glm::vec2 m_paralax{0.0f};
    /// Local position at creation.
    glm::vec3 m_orgLPos{0.0f};

    /// The picture's scroll in picture widths (x) and heights (y, left unchanged).
    glm::vec2 GetTextureOffset() const { return m_textureOffset; }

    /// The board's slide factor read through the level manager (0 board up, 1 slid away); 1
    /// while there is none.
    static float BoardMoveFactor();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void LayoutTiles();

    glm::vec2 m_textureOffset{0.0f};
    std::vector<eng::Ref<eng::SpriteRenderer>> m_tiles; // the copies beside the picture
};

} // namespace Brevant
