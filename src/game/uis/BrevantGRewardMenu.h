#pragma once
// A bonus page: the bonus meter with its video offer over the player's own currency bar. It has
// no show operation of its own: whoever opens it resets its meter with the base coins and
// enables it.

#include "engine/core/Ref.h"
#include "game/uis/BrevantGBonusPage.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGTopBarHandler;

class BrevantGRewardMenu : public BrevantGBonusPage {
public:
    eng::Ref<BrevantGTopBarHandler> m_topBarHandler;

    /// Credits an item that landed in the top bar.
    void OnCurrencyAdded(int number, Currency currency);

    static BrevantGRewardMenu& Build(eng::Entity& registry);

protected:
    void Awake() override;
};

} // namespace Brevant
