#include "game/uis/BrevantGHomeMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/art/BrevantGHomeArt.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/battle/EnemyCardHelper.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGBattleHandler.h"
#include "game/uis/BrevantGDungeonTab.h"
#include "game/uis/BrevantGEmptyTab.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/BrevantGMissionBar.h"
#include "game/uis/BrevantGSettingsMenu.h"
#include "game/uis/BrevantGShopHandler.h"
#include "game/uis/BrevantGTabButton.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeCharacterHandler.h"
#include "game/uis/BrevantGUpgradeNotifi.h"
#include "game/uis/BrevantGUpgradeSkillCardHandler.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

namespace {

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

} // namespace

// ---- Creation and per frame ---------------------------------------------------------------------

void BrevantGHomeMenu::Awake() {
    BrevantTAVIKPage::Awake();
    for (const auto& ref : m_tabs)
        if (BrevantGTabButton* button = ref.Get()) button->UpdateStatus();
    for (const auto& ref : m_panelTabs)
        if (BrevantGTab* panel = ref.Get()) panel->SetUp(this);
    if (BrevantGTopBarHandler* topBar = m_topBarHanler.Get()) {
        const eng::Ref<BrevantGHomeMenu> self(this);
        topBar->SetCallBack([self](int number, Currency currency) {
            if (BrevantGHomeMenu* home = self.Get()) home->OnCurrencyAdded(number, currency);
        });
    } else {
        eng::Log::Warning("[Home] The home menu has no top bar");
    }
}

void BrevantGHomeMenu::Start() {
    if (BrevantGTopBarHandler* topBar = m_topBarHanler.Get()) topBar->UpdatePos();
}

void BrevantGHomeMenu::Update() {
    BrevantTAVIKPage::Update();
    if (!TakesTouches()) return;
    UpdateHints();
    if (Progress::_isCurrencyDirty) {
        UpdateCanBuy();
        Progress::_isCurrencyDirty = false;
    }
}

void BrevantGHomeMenu::LateUpdate() {
    if (eng::Screen::Width() == m_nLastScreenWith && eng::Screen::Height() == m_nLastScreenHeight) return;
    OnResize();
}

bool BrevantGHomeMenu::TakesTouches() const {
    if (!IsEnabled()) return false;
    const TAVIK::BrevantTAVIKRadiusRaycaster* raycaster = m_raycaster.Get();
    return !raycaster || raycaster->Enabled();
}

void BrevantGHomeMenu::Enable(bool bEnable) {
    BrevantTAVIKPage::Enable(bEnable);
    if (!bEnable) return;
    // Each battle scene brings its own catalog.
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I()) m_rsManager = lm->m_gameplayResources;
    ResetMe();
    UpdateSizeNPos();
    m_upgradeButtonTab = GetTabButton(Tab::Upgrade);
    m_cardUpgradeButtonTab = GetTabButton(Tab::Card);
    BrevantGTabButton::selectTab = Tab::Battle;
    UpdateTab(false);
    if (BrevantGMissionBar* bar = m_missionBar.Get()) bar->ShowMissionBar();
    // Shown at once, not from the next step on: a tap in the very next frame must find it drawn.
    SetTransitionFactor(1.0f);
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->alpha = 1.0f;
}

// ---- Hints --------------------------------------------------------------------------------------

void BrevantGHomeMenu::UpdateHints() {
    const BrevantGTab* panel = m_currTab.Get();
    if (!panel || panel->m_tab != Tab::Battle || m_timer < HINT_DELAY || !Progress::IsTUTShown()) return;
    const BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(BrevantGLevelManager::I());
    if (!tut || tut->IsShowing()) return;
    if (!Progress::IsTUTUpgradeShown() && ShowHint(m_upgradeButtonTab.Get(), UPGRADE_HINT_TEXT)) {
        Progress::SetTUTUpgradeShown();
    } else if (!Progress::IsTUTUpgradeCardShown() && ShowHint(m_cardUpgradeButtonTab.Get(), CARD_HINT_TEXT)) {
        Progress::SetTUTUpgradeCardShown();
    }
}

bool BrevantGHomeMenu::ShowHint(BrevantGTabButton* button, const char* text) {
    const BrevantGUpgradeNotifi* dot = button ? button->m_notifi.Get() : nullptr;
    if (!dot || !dot->IsShowing()) return false;
    BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(BrevantGLevelManager::I());
    if (!tut) return false;
    tut->ShowArrowWithText(&button->GetEntity(), true, text, false, glm::vec3(0.0f));
    tut->SetBarOffset(HINT_BAR_OFFSET);
    return true;
}

// ---- Tabs ---------------------------------------------------------------------------------------

BrevantGTabButton* BrevantGHomeMenu::GetTabButton(Tab tab) const {
    for (const auto& ref : m_tabs)
        if (BrevantGTabButton* button = ref.Get(); button && button->m_tab == tab) return button;
    return nullptr;
}

BrevantGTab* BrevantGHomeMenu::GetTabPanel(Tab tab) const {
    for (const auto& ref : m_panelTabs)
        if (BrevantGTab* panel = ref.Get(); panel && panel->m_tab == tab) return panel;
    return nullptr;
}

void BrevantGHomeMenu::UpdateTab(bool) {
    const Tab selected = BrevantGTabButton::selectTab;
    BrevantGTabButton* button = GetTabButton(selected);
    if (button) {
        // Drawn over its neighbours: the selected tile grows into their cells.
        button->GetEntity().SetAsLastSibling();
        button->UpdateStatus();
    }
    m_currButtonTab = button;

    if (BrevantGTab* panel = GetTabPanel(selected)) {
        m_currTab = panel;
        if (eng::RectTransform* rect = panel->m_rectTM.Get()) rect->SetAnchoredPosition({0.0f, 0.0f});
        panel->GetEntity().SetActive(true);
        for (const auto& ref : m_panelTabs)
            if (BrevantGTab* other = ref.Get()) other->GetEntity().SetActive(other == panel);
    }
    BrevantGTab* current = m_currTab.Get();
    if (!current) return;
    current->UpdateStatus();

    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (lm && current->m_tab == Tab::Battle) {
        // The castle behind the Battle tab shows the health bought on the other tabs.
        if (BrevantGCastle* castle = lm->m_playerCastle.Get()) castle->UpdateCastleHealth();
        EnemyCardHelper::Refresh();
    }
    UpdateCanBuy();
}

void BrevantGHomeMenu::UpdateCanBuy() {
    const std::size_t n = std::min(m_tabs.size(), m_panelTabs.size());
    for (std::size_t i = 0; i < n; ++i) {
        BrevantGTabButton* button = m_tabs[i].Get();
        const BrevantGTab* panel = m_panelTabs[i].Get();
        BrevantGUpgradeNotifi* dot = button ? button->m_notifi.Get() : nullptr;
        if (dot && panel) dot->SetCanBuy(panel->CanBuy());
    }
}

// ---- Layout and resize --------------------------------------------------------------------------

void BrevantGHomeMenu::UpdateSizeNPos() {
    const eng::RectTransform* bar = m_bottomBar.Get();
    if (!bar || m_tabs.empty()) return;
    const float w = bar->Size().x;
    const float cell = w / static_cast<float>(m_tabs.size());
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        BrevantGTabButton* button = m_tabs[i].Get();
        if (!button) continue;
        button->SetXSize(cell);
        button->SetXPos(cell * 0.5f - w * 0.5f + cell * static_cast<float>(i));
    }
}

void BrevantGHomeMenu::OnResize() {
    m_nLastScreenWith = eng::Screen::Width();
    m_nLastScreenHeight = eng::Screen::Height();
    UpdateSizeNPos();
    const eng::Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (scale <= 0.0f) return;
    const float width = static_cast<float>(m_nLastScreenWith) / scale;
    for (const auto& ref : m_panelTabs) {
        const BrevantGTab* panel = ref.Get();
        if (eng::RectTransform* rect = panel ? panel->m_rectTM.Get() : nullptr)
            rect->SetSize({width, rect->Size().y});
    }
}

void BrevantGHomeMenu::ResetMe() {
    m_nLastScreenWith = -1;
    m_nLastScreenHeight = -1;
}

// ---- Clicks and currency ------------------------------------------------------------------------

void BrevantGHomeMenu::OnCurrencyAdded(int number, Currency currency) {
    if (currency == Currency::Invalid) return;
    Progress::AddGameCurrency(static_cast<float>(number), currency, 0);
}

void BrevantGHomeMenu::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I()) {
        BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(lm);
        if (tut && !tut->OnButtonClicked(&button->GetEntity())) return;
    }
    if (const TAVIK::BrevantTAVIKUIPopUp* popup = TAVIK::BrevantTAVIKUIPopUp::Existing();
        popup && popup->IsWaitingIconShowing())
        return;
    BrevantTAVIKPage::OnButtonClicked(button);

    const std::string& name = button->GetEntity().Name();
    if (Contains(name, BrevantGTabButton::NAME_SUFFIX)) {
        BrevantGTabButton* tab = button->GetEntity().GetComponent<BrevantGTabButton>();
        if (tab && !tab->IsSelected()) {
            tab->SetSelect();
            UpdateTab(false);
        }
    } else if (Contains(name, SETTINGS_BUTTON_NAME)) {
        BrevantGSettingsMenu* settings = TAVIK::BrevantTAVIKUIHandler::Find<BrevantGSettingsMenu>();
        if (settings)
            settings->Enable(true);
        else
            eng::Log::Warning("[Home] No settings menu to open");
    } else if (name == BrevantGMissionBar::BUTTON_NAME) {
        TAVIK::BrevantTAVIKAudioManager::PlayBigCoin(2);
        if (BrevantGMissionBar* bar = m_missionBar.Get()) bar->CollectEx(m_topBarHanler.Get());
    } else if (BrevantGTab* panel = m_currTab.Get(); panel && panel->m_tab != Tab::Invalid) {
        panel->OnButtonClicked(button);
    }
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;

constexpr float kSettingsSize = 64.0f;
constexpr float kControlRowY = -96.0f; // below the top bar
constexpr glm::vec2 kMissionBarSize{330.0f, 64.0f};

/// Top of the backdrop sheet, as a fraction of the screen height from the bottom.
constexpr float kBackdropTop = 0.6f;

BrevantGTab& BuildPanel(eng::Entity& panels, BrevantGTab::Tab tab) {
    if (tab == BrevantGTab::Tab::Battle) return BrevantGBattleHandler::Build(panels);
    if (tab == BrevantGTab::Tab::Dungeon) return BrevantGDungeonTab::Build(panels);
    if (tab == BrevantGTab::Tab::Upgrade) return BrevantGUpgradeCharacterHandler::Build(panels, tab);
    if (tab == BrevantGTab::Tab::Card) return BrevantGUpgradeSkillCardHandler::Build(panels, tab);
    if (tab == BrevantGTab::Tab::Shop) return BrevantGShopHandler::Build(panels, tab);
    return BrevantGEmptyTab::Build(panels, tab);
}

} // namespace

BrevantGHomeMenu& BrevantGHomeMenu::Build(eng::Entity& registry) {
    BrevantGHomeArt::RegisterAll();
    eng::Entity& root = Kit::PageRoot(registry, "HomeMenu", 20);

    // A sheet over the board's half of the screen: the battle stays in view above the panels,
    // the idle board below them does not.
    eng::Entity* sheet = eng::Entity::Create("PanelsBackdrop", &root);
    Kit::Stretch(*sheet).SetAnchors({0.0f, 0.0f}, {1.0f, kBackdropTop});
    auto& sheetImage = sheet->AddComponent<eng::Image>();
    sheetImage.SetSprite("UI/Panel");
    sheetImage.type = eng::Image::Sliced;
    sheetImage.raycastTarget = true; // the board below takes no taps while Home is up

    // The panels fill the screen between the top band and the bottom bar.
    eng::Entity* panels = eng::Entity::Create("Panels", &root);
    Kit::Stretch(*panels).SetOffsets({0.0f, BOTTOM_BAR_HEIGHT}, {0.0f, -TOP_BAND_HEIGHT});
    std::vector<eng::Ref<BrevantGTab>> panelTabs;
    for (Tab tab : BAR_TABS) {
        BrevantGTab& panel = BuildPanel(*panels, tab);
        panel.GetEntity().SetActive(false);
        panelTabs.emplace_back(&panel);
    }

    // The bar runs across the whole screen, whatever its shape.
    eng::Entity* barEntity = eng::Entity::Create("BottomBar", &root);
    auto& barRect = barEntity->AddComponent<eng::RectTransform>();
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, BOTTOM_BAR_HEIGHT});
    barRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& barImage = barEntity->AddComponent<eng::Image>();
    barImage.SetSprite(BrevantGHomeArt::BOTTOM_BAR);
    barImage.type = eng::Image::Sliced;
    barImage.raycastTarget = false;
    std::vector<eng::Ref<BrevantGTabButton>> tabs;
    for (Tab tab : BAR_TABS)
        tabs.emplace_back(&BrevantGTabButton::Build(*barEntity, tab, false, BOTTOM_BAR_HEIGHT));

    eng::Button& settings = Kit::Button(root, SETTINGS_BUTTON_NAME, BrevantGHomeArt::SETTINGS, {0.0f, 0.0f},
                                        glm::vec2(kSettingsSize));
    settings.GetEntity().GetComponent<eng::Image>()->type = eng::Image::Simple;
    Kit::Rect(settings.GetEntity(), {0.0f, 1.0f}, {0.5f, 0.5f}, {46.0f, kControlRowY},
              glm::vec2(kSettingsSize));

    eng::Entity& missionHolder = Kit::Node(root, "MissionBarHolder");
    Kit::Rect(missionHolder, {0.5f, 1.0f}, {0.5f, 0.5f}, {20.0f, kControlRowY}, kMissionBarSize);
    BrevantGMissionBar& missionBar = BrevantGMissionBar::Build(missionHolder);

    // Last: icons flying into the bar pass over everything else.
    BrevantGTopBarHandler& topBar = BrevantGTopBarHandler::Build(
        root, {Currency::Coin, Currency::Diamond, Currency::Star, Currency::Skill, Currency::CharSkin},
        false);

    auto& home = root.AddComponent<BrevantGHomeMenu>();
    home.m_missionBar = &missionBar;
    home.m_tabs = std::move(tabs);
    home.m_panelTabs = std::move(panelTabs);
    home.m_bottomBar = &barRect;
    home.m_topBarHanler = &topBar;
    root.SetActive(true);
    return home;
}

} // namespace Brevant
