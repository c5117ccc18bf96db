#pragma once
// The battle-won menu after the last wave: the victory banner over the whole screen; the
// reward menu opens above it shortly after.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGResultPage.h"

namespace eng {
class Entity;
class SkeletonAnimation;
} // namespace eng

namespace Brevant {

class BrevantGEndBattleWinMenu : public BrevantGResultPage {
public:
    eng::Ref<eng::SkeletonAnimation> m_victorySkel;

    /// Opens the menu and plays the banner.
    void ShowEndBattle();

    static BrevantGEndBattleWinMenu& Build(eng::Entity& registry);
};

} // namespace Brevant
