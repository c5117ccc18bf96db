#pragma once
// The Battle tab of the home screen: pages through the worlds, previews their reward stages and
// starts the chosen one.

#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGBattleHandler : public BrevantGTab {
public:
    /// Builds the tab's panel (stretched over `panels`) and returns it; m_tab is Battle.
    static BrevantGBattleHandler& Build(eng::Entity& panels);
};

} // namespace Brevant
