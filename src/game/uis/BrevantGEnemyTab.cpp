/*
 * Drives one unit tab: its portrait, its lock state and the blend into the selected look. Build
 * makes the entities and SetEnemy fills in the portrait and lock. SetSelect only writes the shared
 * selectID; each tab compares its own id with it every frame, so the old tab sinks back while the
 * new one rises without either knowing of the other.
 */
#include "game/uis/BrevantGEnemyTab.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGMapArt.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

// selectID is static and outlives the tabs, so a reset puts it back to -1 rather than leaving an
// old selection.
const eng::StaticReset BrevantGEnemyTab::s_reset("BrevantGEnemyTab", [] { selectID = -1; });

void BrevantGEnemyTab::SetEnemy(int id, const BrevantGGameplayResources* catalogs) {
    m_id = id;
    const eng::Prefab* unitTemplate = catalogs ? catalogs->GetEnemyByID(id, 0) : nullptr;
    const BrevantGEnemy* unit =
        unitTemplate && unitTemplate->Valid() ? unitTemplate->Prototype<BrevantGEnemy>() : nullptr;
    // When the catalogs are null or lack the unit, the icon keeps its current sprite; the lock is
    // refreshed either way.
    if (eng::Image* icon = m_icon.Get(); icon && unit) icon->SetSprite(unit->m_icon);
    UpdateStatus();
}

void BrevantGEnemyTab::UpdateStatus() {
    m_isLocked = !BrevantGPlayerAmountManager::IsEnemyUnlocked(m_id);
    if (eng::Button* button = m_button.Get()) button->interactable = !m_isLocked;
    const bool grey = m_isLocked && m_grayMat;
    if (eng::Image* frame = m_frame.Get()) frame->grey = grey;
    if (eng::Image* icon = m_icon.Get()) icon->grey = grey;
    if (eng::Entity* lock = m_lockedIcon.Get()) lock->SetActive(m_isLocked);
}

void BrevantGEnemyTab::SetSelect() {
    selectID = m_id;
    // Siblings are drawn in order, so the last one covers its neighbours when it grows.
    GetEntity().SetAsLastSibling();
}

void BrevantGEnemyTab::SetXSize(float width) {
    if (eng::RectTransform* rect = m_rectTM.Get()) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void BrevantGEnemyTab::SetXPos(float x) {
    if (eng::RectTransform* rect = m_rectTM.Get()) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void BrevantGEnemyTab::Update() {
    eng::Image* frame = m_frame.Get();
    // At speed 5 the full change takes 0.2 seconds in either direction.
    const float step = eng::Time::DeltaTime() * TRANSITION_SPEED;
    if (IsSelected()) {
        m_transitionFactor += step;
        if (frame) frame->overrideSprite = m_selectedFrame;
    } else {
        m_transitionFactor -= step;
        // Clearing the override brings back the tile's own sprite.
        if (frame) frame->overrideSprite = nullptr;
    }
    // Clamping stops the factor piling up while a tab stays selected, so it starts to sink at once
    // when another is chosen.
    m_transitionFactor = std::clamp(m_transitionFactor, 0.0f, 1.0f);
    if (!frame) return;
    // Eases both ends of the move. At factor 1 the tile sits 20 units up at scale 1.15; at 0 it is
    // back at rest. Only the frame moves, so the touch cell stays put and SetXPos can place it
    // independently.
    const float a = MotionMath::SmoothStep(m_transitionFactor);
    if (eng::RectTransform* rect = frame->GetEntity().GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition({0.0f, SELECT_RAISE * a});
    const float scale = 1.0f + SELECT_GROW * a;
    frame->GetTransform().SetLocalScale({scale, scale, 0.0f});
}

BrevantGEnemyTab& BrevantGEnemyTab::Build(eng::Entity& parent, int id, glm::vec2 pos, glm::vec2 size) {
    using Kit = BrevantGUiKit;
    // The art is registered first because the pictures and the sprite lookup below use its names.
    BrevantGUpgradeArt::RegisterAll();
    BrevantGMapArt::RegisterAll();
    eng::Button& button = Kit::Button(parent, NAME_PREFIX + std::to_string(id), "UI/White", pos, size);
    eng::Entity& e = button.GetEntity();
    // The whole cell takes the touch; only the tile is seen.
    eng::Image& cell = *e.GetComponent<eng::Image>();
    cell.type = eng::Image::Simple;
    cell.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);

    // A 120 by 100 cell gives a tile of 100 by 86, a portrait of 78 by 64 and a lock at (36, -27)
    // from the tile's centre. Portrait and lock are children of the frame, so they rise and grow
    // with it.
    const glm::vec2 tileSize = size - glm::vec2(20.0f, 14.0f);
    eng::Image& frame = Kit::Picture(e, "Frame", BrevantGUpgradeArt::UNIT_TAB, {0.0f, 0.0f}, tileSize, true);
    eng::Image& icon =
        Kit::Picture(frame.GetEntity(), "Icon", "UI/White", {0.0f, 0.0f}, tileSize - glm::vec2(22.0f));
    icon.preserveAspect = true;
    eng::Image& lock = Kit::Picture(frame.GetEntity(), "Lock", BrevantGMapArt::LOCK,
                                    {tileSize.x * 0.5f - 14.0f, -tileSize.y * 0.5f + 16.0f}, {30.0f, 35.0f});
    // The cell is transparent, so the button's tints go to the visible tile instead.
    button.targetGraphic = &frame;
    // Greyed rather than see-through while the unit is locked.
    button.colors.disabledColor = glm::vec4(1.0f);

    auto& tab = e.AddComponent<BrevantGEnemyTab>();
    tab.m_id = id;
    tab.m_rectTM = e.GetComponent<eng::RectTransform>();
    tab.m_button = &button;
    tab.m_frame = &frame;
    tab.m_icon = &icon;
    tab.m_lockedIcon = &lock.GetEntity();
    tab.m_selectedFrame = eng::SpriteRegistry::Find(BrevantGUpgradeArt::UNIT_TAB_SELECTED);
    return tab;
}

} // namespace Brevant
