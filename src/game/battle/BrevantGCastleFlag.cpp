/*
 * Builds the wave flag and plays its banner swap. The root carries the world x and the on/off
 * state, the sway node below it is moved by its own animation, and the swap scales only the
 * banners, so the three motions do not overwrite each other. ShowOppFlag sets the starting look,
 * and ShowWinFlag then runs the swap as a sequence over several frames.
 */
#include "game/battle/BrevantGCastleFlag.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/common/WMath.h"
#include "game/art/BrevantGBattleArt.h"
#include "game/battle/BrevantGCastleFlagAnim.h"

namespace Brevant {
namespace {

// The flag draws over the castle it stands on (10), below units and effects.
constexpr int kFlagOrder = 12;
// The banners hang this high on their pole (world units above the flag's origin).
constexpr float kBannerHeight = 1.12f;

void SetScale(const eng::Ref<eng::Entity>& node, float s) {
    if (eng::Entity* e = node.Get()) e->GetTransform().SetLocalScale(glm::vec3(s));
}

void Show(const eng::Ref<eng::Entity>& node, bool on) {
    if (eng::Entity* e = node.Get()) e->SetActive(on);
}

} // namespace

BrevantGCastleFlag* BrevantGCastleFlag::Create(eng::Entity* parent) {
    BrevantGBattleArt::RegisterBattleSprites();
    // Root (placed by SetXPos) → sway node (rocks and bobs the whole marker) → pole and the two
    // banner nodes (scaled by the swap), each with its picture.
    eng::Entity* root = eng::Entity::Create("CastleFlag", parent);
    eng::Entity* sway = eng::Entity::Create("Sway", root);
    // The animation overwrites its node's local position and rotation every frame; on the root it
    // would undo SetXPos.
    sway->AddComponent<BrevantGCastleFlagAnim>();
    eng::Entity* pole = eng::Entity::Create("Pole", sway);
    auto& poleSprite = pole->AddComponent<eng::SpriteRenderer>();
    poleSprite.SetSprite(BrevantGBattleArt::FLAG_POLE);
    poleSprite.sortingOrder = kFlagOrder;

    auto banner = [sway](const char* name, const char* sprite) {
        eng::Entity* node = eng::Entity::Create(name, sway);
        node->GetTransform().SetLocalPosition({0.02f, kBannerHeight, 0.0f});
        auto& picture = node->AddComponent<eng::SpriteRenderer>();
        picture.SetSprite(sprite);
        // One above the pole, so the cloth covers it.
        picture.sortingOrder = kFlagOrder + 1;
        return eng::Ref<eng::Entity>(node);
    };
    auto& flag = root->AddComponent<BrevantGCastleFlag>();
    flag.m_oppFlag = banner("OppFlag", BrevantGBattleArt::FLAG_OPP);
    flag.m_playerFlag = banner("PlayerFlag", BrevantGBattleArt::FLAG_PLAYER);
    // Starts switched off; ShowOppFlag or ShowWinFlag turns it on.
    root->SetActive(false);
    return &flag;
}

void BrevantGCastleFlag::Hide() { GetEntity().SetActive(false); }

void BrevantGCastleFlag::ShowOppFlag() {
    GetEntity().SetActive(true);
    Show(m_oppFlag, true);
    Show(m_playerFlag, false);
    // A finished swap leaves the opponent's banner shrunk, so full size has to be restored for the
    // next wave.
    SetScale(m_oppFlag, 1.0f);
    SetScale(m_playerFlag, 1.0f);
}

void BrevantGCastleFlag::SetXPos(float x) {
    glm::vec3 p = GetTransform().Position();
    p.x = x;
    GetTransform().SetPosition(p);
}

void BrevantGCastleFlag::ShowWinFlag() {
    GetEntity().SetActive(true);
    // Two swaps at once would both write the banner scales, so a running one is stopped and the
    // swap starts over.
    if (m_change.IsRunning()) m_change.Stop();
    m_change = StartSequence(ChangeFlag());
}

// Shrinks for about 0.29 s (1 / 3.5), then grows for about 0.33 s (1 / 3), both on frame time.
eng::Sequence BrevantGCastleFlag::ChangeFlag() {
    co_await eng::NextFrame();
    float t = 0.0f;
    while (t < 1.0f) {
        SetScale(m_oppFlag, 1.0f - WMath::SmoothStep(t));
        t += 3.5f * eng::Time::DeltaTime();
        co_await eng::NextFrame();
    }
    Show(m_oppFlag, false);
    Show(m_playerFlag, true);
    t = 0.0f;
    // Zeroed in the same step that shows the banner, so it does not flash at its old size.
    SetScale(m_playerFlag, 0.0f);
    while (t < 1.0f) {
        SetScale(m_playerFlag, WMath::SmoothStep(t));
        t += 3.0f * eng::Time::DeltaTime();
        co_await eng::NextFrame();
    }
    // The loop ends once t reaches 1 without drawing that value, so the last size drawn is a
    // little short of full.
    SetScale(m_playerFlag, 1.0f);
}

} // namespace Brevant
