/*
 * Feeds one coin-upgrade row from the player's progress: the value text, price and purchase are
 * all forwarded there, so the node holds no figures of its own. Build has LayOut create the row,
 * then adds the node and binds it.
 */
#include "game/uis/BrevantGFoodProductionNode.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

std::string BrevantGFoodProductionNode::ValueText() const {
    return eng::Format("{0}<sprite=4>/s", Progress::FoodPerSecond());
}

int BrevantGFoodProductionNode::Price() const { return Progress::SpawnFoodPrice(); }

bool BrevantGFoodProductionNode::Buy() { return Progress::UpgradeSpawnFood(); }

BrevantGFoodProductionNode& BrevantGFoodProductionNode::Build(eng::Entity& parent, glm::vec2 pos) {
    eng::Entity& e = LayOut(parent, "FoodProductionNode", pos, "Food Production", BrevantGUpgradeArt::FOOD,
                            "More food every second in battle", BUTTON_NAME);
    // The node goes on the entity LayOut returned, before BindRow is called on it.
    auto& node = e.AddComponent<BrevantGFoodProductionNode>();
    node.BindRow();
    return node;
}

} // namespace Brevant
