#pragma once
// One card axis (Health, Damage, Shield or Speed) of the chosen unit type on the card upgrade
// panel: the axis icon over the unit's portrait and a meter of its level 0..5. Tapping the tile
// selects it; the panel's upgrade button then raises it for diamonds.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/progress/CardSaveData.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Entity;
class Image;
class Prefab;
class Text;
struct Sprite;
} // namespace eng

namespace Brevant {

class BrevantGLvlMeterHelper;

class BrevantGCardUpgradeNode : public eng::Component {
public:
    using CardDesc = BrevantGGameplayResources::CardDesc;

    /// Entity names start so: "CardUpgradeNode0".
    static constexpr const char* NAME_PREFIX = "CardUpgradeNode";

    CardType m_cardType = CardType::Invalid;
    /// The unit type shown.
    int m_id = 0;
    eng::Ref<eng::Image> m_frame;
    eng::Ref<eng::Image> m_cardIcon;
    eng::Ref<eng::Image> m_enemyIcon;
    /// The axis's name under its icon.
    eng::Ref<eng::Text> m_titleText;
    /// The unit's level-0 template, or null.
    const eng::Prefab* m_enemyOwned = nullptr;
    /// The catalog's descriptor of the axis, from the last status update.
    const CardDesc* m_cardDesc = nullptr;
    eng::Ref<BrevantGLvlMeterHelper> m_meterHelper;
    /// The frame while selected.
    const eng::Sprite* m_barCardSelectedSpr = nullptr;

    /// Looks the descriptor and the unit's template up in the scene's catalogs, then UpdateAmount.
    void UpdateStatus(const BrevantGGameplayResources* catalogs);
    void SetCardDesc(const CardDesc* desc);
    /// Hidden without a template; otherwise the unit's portrait and the meter (level, 5).
    void UpdateAmount();
    /// The descriptor's "{title} [lvl/5]"; empty without one.
    std::string GetTitleWithLvl() const;
    /// "+{bonus}%" of the axis's level.
    std::string GetDescText() const;
    /// Diamonds for the next level: base price + 45 × level (0 without a descriptor).
    int GetPrice() const;
    /// The axis is at its highest level.
    bool IsMax() const;
    /// The axis's level now.
    int Level() const;
    /// The unit type's card levels as stored (all 0 while it has no record).
    CardSaveData Record() const;
    void SetSelect();
    void ResetSelect();
    /// Charges the price in diamonds, raises the axis and refreshes the meter. The panel only
    /// offers it when it can be paid.
    void Upgrade();

    /// Builds the tile of `type` at `pos` on `parent`, named "CardUpgradeNode<type>".
    static BrevantGCardUpgradeNode& Build(eng::Entity& parent, CardType type, glm::vec2 pos, glm::vec2 size);
};

} // namespace Brevant
