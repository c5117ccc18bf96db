#pragma once
// The army panel's base health row: the player castle's health now and the coin price of the
// next base-health level (each level adds to the castle's health).

#include "game/uis/BrevantGCoinUpgradeNode.h"

namespace Brevant {

class BrevantGFoodBaseHealthNode : public BrevantGCoinUpgradeNode {
public:
    static constexpr const char* BUTTON_NAME = "BaseHealthButton";

    /// The castle's health.
    std::string ValueText() const override;
    int Price() const override;

    static BrevantGFoodBaseHealthNode& Build(eng::Entity& parent, glm::vec2 pos);

protected:
    bool Buy() override;
};

} // namespace Brevant
