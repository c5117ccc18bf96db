#pragma once
// The home screen: a bar of tab buttons along the bottom, one tab panel above it at a time, the
// currency top bar, the daily mission bar and the settings button. It always opens on the Battle
// tab, forwards the clicks it does not handle itself to the visible panel, keeps the tab
// buttons' can-buy dots current as currencies change, credits currencies as they fly into its
// top bar, and points once each at the Upgrade and Card tabs when they have something to buy.
//
// The level manager opens and closes it (Enable(true) / Enable(false)) as the game enters and
// leaves Home.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "game/uis/BrevantGTab.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Entity;
class RectTransform;
} // namespace eng

namespace Brevant {

class BrevantGGameplayResources;
class BrevantGMissionBar;
class BrevantGTabButton;
class BrevantGTopBarHandler;

class BrevantGHomeMenu : public TAVIK::BrevantTAVIKPage {
public:
    using Tab = BrevantGTab::Tab;

    /// The hints that point at the Upgrade and Card tabs (texts as the players know them).
    static constexpr const char* UPGRADE_HINT_TEXT = "Upgrade your Character NOW!";
    static constexpr const char* CARD_HINT_TEXT = "Upgrade your SKILL and get stronger!";
    /// Seconds the page is open before a hint may show, and where the hint's text bar goes.
    static constexpr float HINT_DELAY = 0.5f;
    static constexpr glm::vec3 HINT_BAR_OFFSET{0.0f, 160.0f, 0.0f};
    /// The settings button's entity name.
    static constexpr const char* SETTINGS_BUTTON_NAME = "SettingsButton";
    /// The tabs of the bottom bar, left to right.
    static constexpr Tab BAR_TABS[] = {Tab::Dungeon, Tab::Upgrade, Tab::Battle, Tab::Card, Tab::Shop};
    /// Height of the bottom bar and of the band at the top (top bar, settings, mission bar) that
    /// the panels leave free, canvas units.
    static constexpr float BOTTOM_BAR_HEIGHT = 116.0f;
    static constexpr float TOP_BAND_HEIGHT = 140.0f;

    // ---- Layout references ----------------------------------------------------------------------
    /// The game catalogs handed to the panels: the current level manager's.
    eng::Ref<BrevantGGameplayResources> m_rsManager;
    eng::Ref<BrevantGMissionBar> m_missionBar;
    /// The tab buttons, in bar order.
    std::vector<eng::Ref<BrevantGTabButton>> m_tabs;
    /// The panels; entry i belongs to the same tab as m_tabs[i].
    std::vector<eng::Ref<BrevantGTab>> m_panelTabs;
    /// The bar whose width the tab buttons share.
    eng::Ref<eng::RectTransform> m_bottomBar;
    /// The currency top bar (name spelled so).
    eng::Ref<BrevantGTopBarHandler> m_topBarHanler;

    // ---- Run-time state -----------------------------------------------------------------------
    eng::Ref<BrevantGTab> m_currTab;
    eng::Ref<BrevantGTabButton> m_currButtonTab;
    /// Looked up each time the page is enabled.
    eng::Ref<BrevantGTabButton> m_upgradeButtonTab;
    eng::Ref<BrevantGTabButton> m_cardUpgradeButtonTab;
    /// The screen size last laid out for; -1 forces a new layout (names spelled so).
    int m_nLastScreenWith = -1;
    int m_nLastScreenHeight = -1;

    /// Builds the page under the registry (it wakes with the registry and hides itself).
    static BrevantGHomeMenu& Build(eng::Entity& registry);

    /// Opening selects the Battle tab and shows the page at once, without a fade.
    void Enable(bool bEnable) override;
    void OnButtonClicked(eng::Button* button) override;

    /// A flown currency icon arrived in the top bar: credit it.
    void OnCurrencyAdded(int number, Currency currency);
    /// Brings the selected tab's button to the front and its panel up (`reset` is not used).
    void UpdateTab(bool reset);
    /// Every tab button's dot from its panel's CanBuy.
    void UpdateCanBuy();
    /// The tab buttons share the bottom bar's width in equal cells, centred on it.
    void UpdateSizeNPos();
    /// The first button or panel of that tab, or null.
    BrevantGTabButton* GetTabButton(Tab tab) const;
    BrevantGTab* GetTabPanel(Tab tab) const;
    /// The screen changed shape: lay the bar out again and give the panels the screen's width.
    void OnResize();
    /// Forgets the size laid out for.
    void ResetMe();

    BrevantGTab* CurrentPanel() const { return m_currTab.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// The page takes touches now (enabled, and no modal page above it).
    bool TakesTouches() const;
    /// Points at the Upgrade or the Card tab once, when it is due.
    void UpdateHints();
    /// Shows the hint at that tab's button when its dot shows; true when it was shown.
    bool ShowHint(BrevantGTabButton* button, const char* text);
};

} // namespace Brevant
