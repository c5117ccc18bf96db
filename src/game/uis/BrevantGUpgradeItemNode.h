#pragma once
// What a skin tile and a skill tile share: a tile with the item's icon and level, grey until
// the item is first bought, a selected look, the pulsing can-upgrade mark and the tick of an
// item at its highest level. The tile is its own button.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Image;
class Text;
struct Sprite;
} // namespace eng

namespace Brevant {

class BrevantGCanUpgradeIndicator;

class BrevantGUpgradeItemNode : public eng::Component {
public:
    /// Tint of a skin never bought: a black silhouette.
    static constexpr float SILHOUETTE_ALPHA = 0.45f;

    eng::Ref<eng::Image> m_frame;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Entity> m_tickIcon;
    eng::Ref<eng::Text> m_lvlText;
    /// Items not bought yet are drawn grey.
    bool m_grayMat = true;
    /// The frame shown while the tile is the selected one.
    const eng::Sprite* m_selectedFrameSprite = nullptr;
    eng::Ref<BrevantGCanUpgradeIndicator> m_upgradeIndicator;

    void SetSelected();
    void ResetSelected();
    bool IsSelected() const;

protected:
    /// The look for a level: grey frame unless selected (and a grey icon, or a black silhouette when
    /// `silhouette`) and no level text at 0, "Lvl n" from 1; the tick at the highest level; the
    /// mark while it can be bought.
    void ShowLevel(int lvl, bool atMax, bool canBuy, bool silhouette);

private:
    void ShowFrame();
    bool m_owned = false;
};

} // namespace Brevant
