#pragma once
// The badge on a shape's anchor cell that tells a merged card's level at a glance: none at level
// 0, a silver one-star badge at level 1, a gold two-star badge at level 2. It follows the card,
// so every way a level changes (merge, restore, new roll) shows at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/battle/BrevantShapeInfo.h"

namespace Brevant {

class BrevantGShapeLevelMark : public eng::Component {
public:
    /// The card whose level is shown.
    eng::Ref<BrevantShapeInfo> m_card;
    /// The badge image; disabled while the card is at level 0.
    eng::Ref<eng::Image> m_badge;

    /// Shows the card's current level now.
    void Refresh();
    /// The level the badge shows (-1 before the first refresh).
    int ShownLevel() const { return m_shownLvl; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int m_shownLvl = -1;
};

} // namespace Brevant
