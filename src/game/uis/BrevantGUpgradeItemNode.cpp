#include "game/uis/BrevantGUpgradeItemNode.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/uis/BrevantGCanUpgradeIndicator.h"

namespace Brevant {

void BrevantGUpgradeItemNode::SetSelected() {
    if (eng::Image* frame = m_frame.Get()) frame->overrideSprite = m_selectedFrameSprite;
    ShowFrame();
}

void BrevantGUpgradeItemNode::ResetSelected() {
    if (eng::Image* frame = m_frame.Get()) frame->overrideSprite = nullptr;
    ShowFrame();
}

void BrevantGUpgradeItemNode::ShowFrame() {
    // The selected tile keeps its gold rim even before the item is bought: the choice must read.
    if (eng::Image* frame = m_frame.Get()) frame->grey = !m_owned && m_grayMat && !IsSelected();
}

bool BrevantGUpgradeItemNode::IsSelected() const {
    const eng::Image* frame = m_frame.Get();
    return frame && frame->overrideSprite && frame->overrideSprite == m_selectedFrameSprite;
}

void BrevantGUpgradeItemNode::ShowLevel(int lvl, bool atMax, bool canBuy, bool silhouette) {
    const bool owned = lvl >= 1;
    m_owned = owned;
    ShowFrame();
    if (eng::Image* icon = m_icon.Get()) {
        if (silhouette) {
            icon->grey = false;
            icon->color = owned ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, SILHOUETTE_ALPHA);
        } else {
            icon->grey = !owned && m_grayMat;
            icon->color = glm::vec4(1.0f);
        }
    }
    if (eng::Text* text = m_lvlText.Get()) text->text = owned ? eng::Format("Lvl {0}", lvl) : std::string();
    if (eng::Entity* tick = m_tickIcon.Get()) tick->SetActive(atMax);
    if (BrevantGCanUpgradeIndicator* mark = m_upgradeIndicator.Get()) mark->SetCanBuy(canBuy);
}

} // namespace Brevant
