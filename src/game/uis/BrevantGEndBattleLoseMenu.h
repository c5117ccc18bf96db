#pragma once
// The lose menu: the defeat banner and the way back to the first wave.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGResultPage.h"

namespace eng {
class Entity;
class SkeletonAnimation;
} // namespace eng

namespace Brevant {

class BrevantGEndBattleLoseMenu : public BrevantGResultPage {
public:
    eng::Ref<eng::SkeletonAnimation> m_defeatSkel;

    /// Opens the menu and plays the banner.
    void ShowEndBattle();

    static BrevantGEndBattleLoseMenu& Build(eng::Entity& registry);
};

} // namespace Brevant
