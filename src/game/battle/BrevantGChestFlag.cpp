/*
 * Builds the chest marker and plays its exit. The root's scale belongs to the shrink and the
 * body's scale to the hop, so both can run together. ShowChest has to restore the root's scale,
 * because a finished shrink leaves it near zero.
 */
#include "game/battle/BrevantGChestFlag.h"

#include "engine/render/SpriteRenderer.h"
#include "game/art/BrevantGBattleArt.h"
#include "game/battle/BrevantGChestFlagAnim.h"

namespace Brevant {
namespace {
constexpr int kChestOrder = 5;
}

BrevantGChestFlag* BrevantGChestFlag::Create(eng::Entity* parent) {
    BrevantGBattleArt::RegisterBattleSprites();
    eng::Entity* root = eng::Entity::Create("ChestFlag", parent);
    // The hop squashes the picture node; the root's own scale is the shrink-away.
    eng::Entity* body = eng::Entity::Create("Body", root);
    body->AddComponent<BrevantGChestFlagAnim>();
    auto& picture = body->AddComponent<eng::SpriteRenderer>();
    picture.SetSprite(BrevantGBattleArt::CHEST);
    picture.sortingOrder = kChestOrder;
    auto& chest = root->AddComponent<BrevantGChestFlag>();
    root->SetActive(false);
    return &chest;
}

void BrevantGChestFlag::Hide() { GetEntity().SetActive(false); }

void BrevantGChestFlag::ShowChest() {
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    GetEntity().SetActive(true);
}

void BrevantGChestFlag::SetXPos(float x) {
    glm::vec3 p = GetTransform().Position();
    p.x = x;
    GetTransform().SetPosition(p);
}

void BrevantGChestFlag::HideByScale() {
    // Stopped before the check below, so a chest hidden midway does not keep an old shrink.
    if (m_hide.IsRunning()) m_hide.Stop();
    if (!IsActiveAndEnabled()) return; // already hidden: nothing to shrink
    m_hide = StartSequence(ShrinkAway());
}

eng::Sequence BrevantGChestFlag::ShrinkAway() {
    co_await eng::Seconds(0.35f);
    // The length of scale (1, 1, 1) is about 1.73, so 34 steps of 0.9 bring it under 0.05. Steps
    // are per frame, not per second: about 0.57 s at 60 frames per second.
    while (glm::length(GetTransform().LocalScale()) > 0.05f) {
        GetTransform().SetLocalScale(GetTransform().LocalScale() * 0.9f);
        co_await eng::NextFrame();
    }
    GetEntity().SetActive(false);
}

} // namespace Brevant
