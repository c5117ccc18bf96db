/*
 * Each LateUpdate pins the layer's world x to the main camera, sets its height from the board's
 * slide factor and turns camera x into a scroll held in m_textureOffset. LayoutTiles then applies
 * that scroll by moving the picture and its two neighbours inside the layer. Running after the
 * frame's updates matters, since the camera must have its final position first.
 */
#include "game/battle/BrevantGParalaxBG.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/battle/BrevantGLevelManager.h"

namespace Brevant {
namespace {
// Copies beside the picture: one on each side.
constexpr int kSideTiles = 1;
} // namespace

float BrevantGParalaxBG::BoardMoveFactor() {
    const BrevantGLevelManager* manager = BrevantGLevelManager::I();
    if (!manager || !manager->Links().boardMovFactor) return 1.0f;
    return manager->Links().boardMovFactor();
}

void BrevantGParalaxBG::Awake() {
    if (!m_spriteRenderer) m_spriteRenderer = GetEntity().GetComponentInChildren<eng::SpriteRenderer>(true);
    m_orgLPos = GetTransform().LocalPosition();
}

// Without a main camera the frame is skipped and the layer keeps its last layout. World x is
// written before the local position is read back, so the height change keeps the new x.
void BrevantGParalaxBG::LateUpdate() {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const float camX = camera->GetTransform().Position().x;
    eng::Transform& tr = GetTransform();
    glm::vec3 world = tr.Position();
    world.x = camX;
    tr.SetPosition(world);
    if (BrevantGLevelManager::I()) {
        glm::vec3 local = tr.LocalPosition();
        local.y = m_orgLPos.y + (1.0f - BoardMoveFactor()) * m_paralax.y;
        tr.SetLocalPosition(local);
    }
    // For example, camera x 5 with m_paralax.x 0.5 gives 5 × 0.1 × 0.5 = 0.25 picture widths.
    m_textureOffset.x = camX * 0.1f * (1.0f - m_paralax.x);
    LayoutTiles();
}

void BrevantGParalaxBG::LayoutTiles() {
    eng::SpriteRenderer* main = m_spriteRenderer.Get();
    if (!main) return;
    eng::Entity* mainEntity = &main->GetEntity();
    if (mainEntity == &GetEntity()) {
        // The picture sits on the layer itself, which follows the camera: it cannot scroll, so
        // it is shown by a child copy instead.
        eng::Entity* tile = eng::Entity::Create("Tile", &GetEntity());
        auto& copy = tile->AddComponent<eng::SpriteRenderer>();
        copy.sprite = main->sprite;
        copy.color = main->color;
        copy.sortingOrder = main->sortingOrder;
        main->SetEnabled(false);
        m_spriteRenderer = &copy;
        main = &copy;
        mainEntity = tile;
    }
    eng::Entity* parent = mainEntity->Parent();
    if (static_cast<int>(m_tiles.size()) != 2 * kSideTiles) {
        m_tiles.clear();
        for (int i = 0; i < 2 * kSideTiles; ++i) {
            eng::Entity* tile = eng::Entity::Create(mainEntity->Name() + "Repeat", parent);
            tile->GetTransform().SetLocalScale(mainEntity->GetTransform().LocalScale());
            m_tiles.emplace_back(&tile->AddComponent<eng::SpriteRenderer>());
        }
    }
    const float width = main->LocalSize().x * mainEntity->GetTransform().LocalScale().x;
    if (!(width > 0.0f)) return;
    // Scrolling the picture by u widths moves its content left by u widths; the repeats keep
    // the view covered whatever the fraction.
    const float shift = m_textureOffset.x - std::floor(m_textureOffset.x);
    // Only the fraction of the scroll counts: an offset of -0.25 becomes a shift of 0.75. With a
    // shift of 0.25 and a width of 10, the picture sits at -2.5 and its neighbours at -12.5 and
    // 7.5.
    glm::vec3 p = mainEntity->GetTransform().LocalPosition();
    p.x = -shift * width;
    mainEntity->GetTransform().SetLocalPosition(p);
    int k = -kSideTiles;
    for (auto& ref : m_tiles) {
        // Slot 0 belongs to the picture itself, so k goes from -1 straight to 1.
        if (k == 0) ++k;
        eng::SpriteRenderer* tile = ref.Get();
        if (!tile) continue;
        // Looks are copied on every layout, so a sprite, colour or visibility change on the
        // picture reaches its neighbours the same frame.
        tile->sprite = main->sprite;
        tile->color = main->color;
        tile->sortingOrder = main->sortingOrder;
        tile->grey = main->grey;
        tile->GetEntity().SetActive(mainEntity->ActiveSelf() && main->Enabled());
        glm::vec3 q = p;
        q.x = (static_cast<float>(k) - shift) * width;
        tile->GetEntity().GetTransform().SetLocalPosition(q);
        ++k;
    }
}

} // namespace Brevant
