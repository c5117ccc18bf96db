/*
 * Supplies the castle health row with its value, price and purchase, each asked of the player's
 * progress when needed, so the row holds no copy that could go stale.
 */
#include "game/uis/BrevantGFoodBaseHealthNode.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

std::string BrevantGFoodBaseHealthNode::ValueText() const { return eng::Format("{0}", Progress::Health()); }

int BrevantGFoodBaseHealthNode::Price() const { return Progress::HealthPrice(); }

bool BrevantGFoodBaseHealthNode::Buy() { return Progress::UpgradeBaseHealth(); }

BrevantGFoodBaseHealthNode& BrevantGFoodBaseHealthNode::Build(eng::Entity& parent, glm::vec2 pos) {
    eng::Entity& e =
        LayOut(parent, "BaseHealthNode", pos, "Base Health", BrevantGUpgradeArt::CASTLE_HEALTH,
               eng::Format("Castle health +{0} per level", Progress::HEALTH_PER_LVL), BUTTON_NAME);
    auto& node = e.AddComponent<BrevantGFoodBaseHealthNode>();
    // Binding works on the component, so it follows AddComponent on the entity LayOut returned.
    node.BindRow();
    return node;
}

} // namespace Brevant
