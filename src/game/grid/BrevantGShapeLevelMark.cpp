#include "game/grid/BrevantGShapeLevelMark.h"

#include "game/art/BrevantGBoardArt.h"

namespace Brevant {

void BrevantGShapeLevelMark::Start() { Refresh(); }

void BrevantGShapeLevelMark::LateUpdate() {
    const BrevantShapeInfo* card = m_card.Get();
    if (card && card->m_info.m_lvlID != m_shownLvl) Refresh();
}

void BrevantGShapeLevelMark::Refresh() {
    const BrevantShapeInfo* card = m_card.Get();
    eng::Image* badge = m_badge.Get();
    if (!card || !badge) return;
    m_shownLvl = card->m_info.m_lvlID;
    const std::string sprite = BrevantGBoardArt::LevelBadgeSprite(m_shownLvl);
    if (!sprite.empty()) badge->SetSprite(sprite);
    badge->SetEnabled(!sprite.empty());
}

} // namespace Brevant
