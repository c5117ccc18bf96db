#pragma once
// Base of the home screen's tab panels and of its tab buttons: which tab it stands for, and what
// the home menu asks of a panel (set up, refresh, whether something can be bought, clicks).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class RectTransform;
} // namespace eng

namespace Brevant {

class BrevantGHomeMenu;

class BrevantGTab : public eng::Component {
public:
    enum class Tab : int { Invalid = -1, Dungeon = 0, Upgrade = 1, Battle = 2, Card = 3, Shop = 4, Count = 5 };

    /// The tab's name as the home screen's entities carry it ("Battle" for BattleHomeTabButton);
    /// "Invalid" outside the enumeration.
    static const char* TabName(Tab tab) {
        constexpr const char* kNames[] = {"Dungeon", "Upgrade", "Battle", "Card", "Shop"};
        const int i = static_cast<int>(tab);
        return i >= 0 && i < static_cast<int>(Tab::Count) ? kNames[i] : "Invalid";
    }

    /// Which tab this panel or button stands for.
    Tab m_tab = Tab::Invalid;
    /// The panel's rectangle.
    eng::Ref<eng::RectTransform> m_rectTM;

    virtual void SetUp(BrevantGHomeMenu* homeMenu) { (void)homeMenu; }
    virtual void UpdateStatus() {}
    /// Something on this panel can be bought now (drives its tab button's dot).
    virtual bool CanBuy() const { return false; }
    virtual void OnButtonClicked(eng::Button* button) { (void)button; }
};

} // namespace Brevant
