/*
 * Joins the battle overlay to the level manager and follows two outside values, the selected tab
 * and the screen size. LinkLevelManager installs the callbacks that show the overlay and start the
 * tutorial. Start settles where the tab is read from, and Update polls both values each frame.
 */
#include "game/uis/BrevantGOverlayMenu.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/BrevantGTabButton.h"

namespace Brevant {

BrevantGIngameTUTHandler* BrevantGOverlayMenu::TUTHandler() const { return m_tutHandler.Get(); }

void BrevantGOverlayMenu::LinkLevelManager(BrevantGLevelManager* levelManager) {
    if (!levelManager) return;
    // The links are stored with the level manager and may outlast this overlay, so they hold Refs
    // and not bare pointers.
    const eng::Ref<BrevantGOverlayMenu> self(this);
    const eng::Ref<BrevantGLevelManager> lmRef(levelManager);
    BrevantGBattleLinks& links = levelManager->Links();
    links.overlayShow = [self](bool shown) {
        if (BrevantGOverlayMenu* overlay = self.Get()) overlay->GetEntity().SetActive(shown);
    };
    links.tutorial = [lmRef] {
        // The board is looked up when the tutorial starts, not when the link is made, so it may be
        // created after linking.
        return BrevantGIngameTUTHandler::OnShowTUT(lmRef, BrevantBoardHandler::OfLevel(lmRef.Get()));
    };
}

void BrevantGOverlayMenu::ResetMe() {
    m_nLastScreenWith = -1;
    m_nLastScreenHeight = -1;
}

void BrevantGOverlayMenu::OnCoinAdded(int number, Currency currency) {
    if (currency == Currency::Invalid) return;
    BrevantGPlayerAmountManager::AddGameCurrency(static_cast<float>(number), currency);
}

void BrevantGOverlayMenu::ReadSelectedTab() {
    // With no reader set, the last tab seen is kept.
    if (!m_homeSelectedTab) return;
    const int tab = m_homeSelectedTab();
    if (tab != m_selectedTab) m_selectedTab = tab;
}

void BrevantGOverlayMenu::Start() {
    m_homeUI = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGHomeMenu>();
    if (!m_homeSelectedTab) m_homeSelectedTab = [] { return static_cast<int>(BrevantGTabButton::selectTab); };
    ReadSelectedTab();
}

void BrevantGOverlayMenu::OnEnable() { ReadSelectedTab(); }

void BrevantGOverlayMenu::OnResize() {
    m_nLastScreenWith = eng::Screen::Width();
    m_nLastScreenHeight = eng::Screen::Height();
}

void BrevantGOverlayMenu::Update() {
    ReadSelectedTab();
    // After ResetMe the stored sizes are -1, which no real screen has, so the next update records
    // the size again.
    if (eng::Screen::Width() != m_nLastScreenWith || eng::Screen::Height() != m_nLastScreenHeight) OnResize();
}

} // namespace Brevant
