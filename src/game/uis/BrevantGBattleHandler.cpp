#include "game/uis/BrevantGBattleHandler.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "game/uis/BrevantGUiKit.h"

// Placeholder body; the world map is built next.
namespace Brevant {

BrevantGBattleHandler& BrevantGBattleHandler::Build(eng::Entity& panels) {
    eng::Entity* e = eng::Entity::Create("BattleTab", &panels);
    eng::RectTransform& rect = BrevantGUiKit::Stretch(*e);
    auto& tab = e->AddComponent<BrevantGBattleHandler>();
    tab.m_tab = Tab::Battle;
    tab.m_rectTM = &rect;
    return tab;
}

} // namespace Brevant
