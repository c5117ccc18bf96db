#pragma once
// The army panel's food production row: food per second now and the coin price of the next level.

#include "game/uis/BrevantGCoinUpgradeNode.h"

namespace Brevant {

class BrevantGFoodProductionNode : public BrevantGCoinUpgradeNode {
public:
    static constexpr const char* BUTTON_NAME = "FoodProductionButton";

    /// "0.175<sprite=4>/s": food per second in its shortest form.
    std::string ValueText() const override;
    int Price() const override;

    static BrevantGFoodProductionNode& Build(eng::Entity& parent, glm::vec2 pos);

protected:
    bool Buy() override;
};

} // namespace Brevant
