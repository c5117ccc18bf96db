#pragma once
// The can-buy dot of a home tab button: shown while the tab's panel has something the player
// can afford, pulsing gently so it catches the eye.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGUpgradeNotifi : public eng::Component {
public:
    /// How far the dot grows and shrinks around its size, once a second.
    static constexpr float PULSE = 0.1f;

    /// The tab of the button that carries it (copied when the button is created).
    BrevantGTab::Tab m_tab = BrevantGTab::Tab::Invalid;
    /// The dot itself, switched on while it shows.
    eng::Ref<eng::Entity> m_holder;
    bool m_canBuy = false;

    void SetCanBuy(bool canBuy);
    /// The dot is shown.
    bool IsShowing() const;

protected:
    void Update() override;

private:
    /// Shows the dot exactly while m_canBuy is set; touches it only when that differs.
    void ApplyShown();
};

} // namespace Brevant
