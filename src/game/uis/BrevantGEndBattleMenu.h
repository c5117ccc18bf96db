#pragma once
// The end-of-battle menu after a castle fell: the victory or defeat banner, and either the
// next (win) or replay (loss) button, or — when coins were collected in the battle — the bonus
// meter with its video offer instead.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGBonusPage.h"

namespace eng {
class Entity;
class SkeletonAnimation;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGEndBattleMenu : public BrevantGBonusPage {
public:
    eng::Ref<eng::Entity> m_winPanel;
    eng::Ref<eng::Entity> m_losePanel;
    eng::Ref<eng::Entity> m_replayButtonObj;
    eng::Ref<eng::Entity> m_nextButtonObj;
    eng::Ref<eng::SkeletonAnimation> m_victorySkel;
    eng::Ref<eng::SkeletonAnimation> m_defeatSkel;

    /// Opens the menu for a won or a lost battle.
    void ShowEndBattle(bool isWin);

    static BrevantGEndBattleMenu& Build(eng::Entity& registry);

private:
    /// Stands in the panel when there is no bonus to play for.
    eng::Ref<eng::Text> m_noCoinsText;
};

} // namespace Brevant
