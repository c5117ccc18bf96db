#pragma once
// One unit type on the army panel: its portrait, and either the tick of an unlocked unit or the
// coin price that unlocks it. A locked unit is drawn grey.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Image;
class Prefab;
} // namespace eng

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGStatusButtonHelper;

class BrevantGUnlockEnemyNode : public eng::Component {
public:
    /// Entity name of its price button (the panel finds the node among the button's parents).
    static constexpr const char* BUTTON_NAME = "UnlockEnemyButton";

    /// The unit type it offers.
    int m_id = 0;
    eng::Ref<eng::Image> m_frame;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<BrevantGStatusButtonHelper> m_buttonHelper;
    eng::Ref<eng::Entity> m_tickIcon;
    /// The unit's level-0 template, or null.
    const eng::Prefab* m_enemyOwned = nullptr;
    /// A locked unit's frame and portrait are drawn grey.
    bool m_grayMat = true;

    /// Takes the template from the catalogs (null keeps the one it has) and shows the unit's
    /// state; a unit type without a template hides the node.
    void UpdateStatus(const BrevantGGameplayResources* catalogs);
    /// Unlocks the unit for its coin price when the coins reach it; otherwise nothing.
    void Unlock();
    /// The coin price of the unit, 0 without a template.
    int Price() const;

    /// Builds the node for unit `id` at `pos` on `parent`, named "UnlockEnemyNode<id>".
    static BrevantGUnlockEnemyNode& Build(eng::Entity& parent, int id, glm::vec2 pos);
};

} // namespace Brevant
