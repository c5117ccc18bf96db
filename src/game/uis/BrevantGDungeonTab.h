#pragma once
// The Dungeon tab: the army upgrades and the unit card upgrades on one panel, with a two-button
// switch at its top ("Army" and "Cards") choosing which of the two views shows. The home menu
// talks to this panel; it hands refreshes and clicks on to the view that shows.

#include <string>

#include "engine/core/Ref.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Button;
class Entity;
class Image;
} // namespace eng

namespace Brevant {

class BrevantGUpgradeCardHandler;
class BrevantGUpgradeHandler;

class BrevantGDungeonTab : public BrevantGTab {
public:
    enum class View : int { Army = 0, Cards = 1 };

    static constexpr const char* ARMY_BUTTON_NAME = "ArmyViewButton";
    static constexpr const char* CARDS_BUTTON_NAME = "CardsViewButton";

    eng::Ref<BrevantGUpgradeHandler> m_armyView;
    eng::Ref<BrevantGUpgradeCardHandler> m_cardsView;
    eng::Ref<eng::Button> m_armyButton;
    eng::Ref<eng::Button> m_cardsButton;

    void SetUp(BrevantGHomeMenu* homeMenu) override;
    /// Refreshes the view that shows.
    void UpdateStatus() override;
    /// The switch's buttons choose the view; every other click goes to the view that shows.
    void OnButtonClicked(eng::Button* button) override;

    /// Shows one view (and refreshes it), hides the other.
    void ShowView(View view);
    View CurrentView() const { return m_view; }
    /// The view that shows.
    BrevantGTab* CurrentViewPanel() const;

    /// Builds the panel stretched over `panels`, named "DungeonTab".
    static BrevantGDungeonTab& Build(eng::Entity& panels);

protected:
    /// Refreshes the view when coins or diamonds changed since (a reward landing while it shows).
    void Update() override;

private:
    View m_view = View::Army;
    /// The amounts the view was last refreshed with.
    float m_seenCoins = -1.0f;
    float m_seenDiamonds = -1.0f;
};

} // namespace Brevant
