/*
 * Runs the battle HUD: battle signals switch its controls, button presses are routed by entity
 * name, and the x2 countdown is redrawn while the page is enabled. OnSignal first syncs with the
 * current level, then calls the matching handler. Flown currency goes to the top bar and comes
 * back through a callback that credits the progress. Video results also return by callback, to the
 * countdown or the food meter. Build creates the entities and fills the references that the
 * handlers use; the names it gives the buttons must match those tested in OnButtonClicked.
 */
#include "game/uis/BrevantGHUDMenu.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/art/BrevantGCatalogArt.h"
#include "game/art/BrevantGHudArt.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGCollectObjEntity.h"
#include "game/uis/BrevantGFoodMeter.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "game/uis/BrevantGSkillButtonHandler.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGVideoAdsFood.h"
#include "game/uis/BrevantGWaveMeter.h"
#include "helpers/BrevantHVideoAdButtonBehavior.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;
using TAVIK::BrevantTAVIKAdsHandler;

namespace {

// Rewarded videos of the HUD: one placement, told apart by their extra data.
constexpr int kVideoPosition = 0;
constexpr int kSpeedUpVideoExtra = 1;
constexpr int kFoodVideoExtra = -1;

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The skill buttons, by the names the button handler acts on.
struct SkillButtonName {
    Skill skill;
    const char* name;
};
// Build names the buttons from this table and OnButtonClicked reads a skill back from it, so both
// directions stay in step. A skill added to BATTLE_SKILLS needs an entry here, or its button gets
// the fallback name and a press finds no skill.
constexpr SkillButtonName kSkillButtonNames[] = {
    {Skill::Attack, "AttackSkillButton"}, {Skill::Shield, "ShieldSkillButton"}, {Skill::HP, "HPSkillButton"}};

Skill SkillOfButton(const std::string& name) {
    for (const SkillButtonName& n : kSkillButtonNames)
        if (name == n.name) return n.skill;
    // Invalid means "not a skill button" and lets the name checks in OnButtonClicked go on to the
    // speed-up button.
    return Skill::Invalid;
}

const char* ButtonOfSkill(Skill skill) {
    for (const SkillButtonName& n : kSkillButtonNames)
        if (n.skill == skill) return n.name;
    // The fallback is deliberately absent from the table, so SkillOfButton turns it into Invalid.
    return "SkillButton";
}

// An empty reference is skipped, so callers can switch optional parts of the page without checking
// them first.
void SetShown(const eng::Ref<eng::Entity>& ref, bool shown) {
    if (eng::Entity* e = ref.Get()) e->SetActive(shown);
}

} // namespace

// ---- Creation and per frame ---------------------------------------------------------------------

void BrevantGHUDMenu::Awake() {
    BrevantTAVIKPage::Awake();
    if (BrevantGTopBarHandler* topBar = m_topBar.Get()) {
        // The callback holds a reference that can turn null instead of a bare this, so currency
        // that arrives after the page is gone does not touch a dead object.
        const eng::Ref<BrevantGHUDMenu> self(this);
        topBar->SetCallBack([self](int number, Currency currency) {
            if (BrevantGHUDMenu* hud = self.Get()) hud->OnCollectCurrency(number, currency);
        });
        // The marker is cached here when the coin counter already exists; otherwise
        // UpdateCoinMarker looks for it again each frame.
        if (const BrevantGCollectObjEntity* coins = topBar->GetCollectHandler(Currency::Coin))
            m_coinMarker = coins->m_marker;
    } else {
        eng::Log::Warning("[HUD] The battle HUD has no top bar");
    }
    // Read again from the store on first use.
    m_speedUpTimer.ResetMe();
}

void BrevantGHUDMenu::Update() {
    BrevantTAVIKPage::Update();
    // A disabled page neither moves the coin marker nor redraws the countdown; IsSpeedUpRunning
    // does its own read of the timer and does not depend on this update.
    if (!IsEnabled()) return;
    UpdateCoinMarker();
    UpdateSpeedUpDisplay();
}

// Sampled after the updates and kept for the next frame. A dialog that closes itself on the back
// key may already be gone when OnBackButtonDown runs here; the stored flag still tells that the
// key was meant for it, so the pause page does not open on the same press.
void BrevantGHUDMenu::LateUpdate() {
    const TAVIK::BrevantTAVIKUIHandler* registry = TAVIK::BrevantTAVIKUIHandler::I();
    m_modalAbove = registry && registry->HaveModalNode();
}

void BrevantGHUDMenu::UpdateCoinMarker() {
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!lm) return;
    const eng::Entity* marker = m_coinMarker.Get();
    if (!marker) {
        // The bar may have been built after this page woke.
        const BrevantGTopBarHandler* topBar = m_topBar.Get();
        const BrevantGCollectObjEntity* coins = topBar ? topBar->GetCollectHandler(Currency::Coin) : nullptr;
        if (coins) m_coinMarker = coins->m_marker;
        marker = m_coinMarker.Get();
        if (!marker) return;
    }
    // The marker's position is converted to screen space every frame, so the level manager's copy
    // follows changes of layout or screen size. Without a canvas the world position is passed on
    // as it is; z is dropped in both cases.
    const glm::vec3 world = marker->GetTransform().Position();
    const eng::Canvas* canvas = GetCanvas();
    const glm::vec3 screen = canvas ? canvas->ToScreen(world) : world;
    lm->UpdateCoinMarkerPos(glm::vec2(screen));
}

void BrevantGHUDMenu::UpdateSpeedUpDisplay() {
    // GetTimeLeft goes before IsOver because it is the call that loads the stored start after
    // ResetMe. The two holders are then switched as opposites, so the offer and the time are not
    // shown together.
    const auto left = m_speedUpTimer.GetTimeLeft();
    const bool over = m_speedUpTimer.IsOver();
    SetShown(m_speedUpAdsHolder, over);
    SetShown(m_speedUpTimeHolder, !over);
    if (over) return;
    if (eng::Text* text = m_speedUpTimeText.Get()) {
        using namespace std::chrono;
        // Both values are cut down to whole units: 247.5 seconds left gives 4 minutes and 247 % 60
        // = 7 seconds, shown as "4m 7s". In the last second before the end the text reads "0m 0s".
        const auto minutes = duration_cast<std::chrono::minutes>(left).count();
        const auto seconds = duration_cast<std::chrono::seconds>(left).count() % 60;
        text->text = eng::Format(SPEED_UP_TIME_TEXT, minutes, seconds);
    }
}

bool BrevantGHUDMenu::IsSpeedUpRunning() {
    // The result is dropped on purpose: the call refreshes the timer so that the IsOver below does
    // not answer from a state that has not been loaded.
    m_speedUpTimer.GetTimeLeft();
    return !m_speedUpTimer.IsOver();
}

// ---- Battle notifications -----------------------------------------------------------------------

void BrevantGHUDMenu::OnSignal(BrevantGBattleSignal signal) {
    // The sync comes before the switch, so that a new level's first signal, such as a game start
    // that refreshes the skill buttons, already finds their counters at zero.
    SyncLevel();
    switch (signal) {
    case BrevantGBattleSignal::HudEnable: Enable(true); break;
    case BrevantGBattleSignal::HudDisable: Enable(false); break;
    case BrevantGBattleSignal::HudHideMissionBar: ShowMissionBar(false); break;
    case BrevantGBattleSignal::HudSetUpWaveMeter: ResetWaveMeter(); break;
    case BrevantGBattleSignal::HudOnGameBoardStart: OnGameBoardStart(); break;
    case BrevantGBattleSignal::HudOnGameStart: OnGameStart(); break;
    case BrevantGBattleSignal::HudOnWaveWin: OnWaveWin(); break;
    case BrevantGBattleSignal::HudNextWave: NextWave(); break;
    case BrevantGBattleSignal::HudHideFreeFood:
        if (BrevantGVideoAdsFood* food = m_freeFoodHandler.Get()) food->GetEntity().SetActive(false);
        break;
    case BrevantGBattleSignal::HudShowFreeFood:
        // The offer sits inside the battle bar, so switching it on makes it visible only while the
        // bar itself is shown.
        if (BrevantGVideoAdsFood* food = m_freeFoodHandler.Get()) food->GetEntity().SetActive(true);
        break;
    default: break;
    }
}

// Compares the remembered level with the current one and clears the counters once per change.
// Later signals of the same level leave at the first check, so cooldowns in progress are kept from
// wave to wave.
void BrevantGHUDMenu::SyncLevel() {
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (m_level.Get() == lm) return;
    m_level = lm;
    for (const auto& ref : m_skillButtons)
        if (BrevantGSkillButtonHandler* b = ref.Get()) b->m_counter = 0;
}

// Sets the page up for the board phase: the wave meter and mission bar are shown, while the skills
// and the battle bar stay hidden until OnGameStart.
void BrevantGHUDMenu::OnGameBoardStart() {
    Enable(true);
    ResetWaveMeter();
    if (BrevantGTopBarHandler* topBar = m_topBar.Get(); topBar && topBar->m_waveMeter)
        topBar->m_waveMeter->GetEntity().SetActive(true);
    ShowMissionBar(true);
    ShowBattleControls(false);
    // The speed-up is offered once the first-play tutorial is behind the player.
    SetShown(m_speedUpButton, Progress::IsTUTShown());
}

// Starts the fight phase. The skill buttons are refreshed before their holder is shown, so they do
// not appear with an old state. While the first-play tutorial is still open the method stops
// early, which leaves the speed-up as the board start set it and puts off the skill tutorial.
void BrevantGHUDMenu::OnGameStart() {
    if (!IsEnabled()) Enable(true);
    for (const auto& ref : m_skillButtons)
        if (BrevantGSkillButtonHandler* b = ref.Get()) b->UpdateStatus();
    ShowMissionBar(true);
    ShowBattleControls(true);
    if (!Progress::IsTUTShown()) return;
    SetShown(m_speedUpButton, true);
    if (!Progress::IsTUTSkillActivatedShown()) ShowSkillTutorial();
}

// Points the tutorial hand at the first unlocked skill, in the order of BATTLE_SKILLS. The loop
// does not stop at that button, because the ones after it need their status refreshed too.
void BrevantGHUDMenu::ShowSkillTutorial() {
    BrevantGSkillButtonHandler* first = nullptr;
    for (const auto& ref : m_skillButtons) {
        BrevantGSkillButtonHandler* b = ref.Get();
        if (!b) continue;
        b->UpdateStatus();
        if (!first && !b->IsLocked()) first = b;
    }
    if (!first || !first->m_button) return;
    BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(BrevantGLevelManager::I());
    if (!tut) return;
    tut->ShowArrow(&first->m_button->GetEntity(), true, false, glm::vec3(0.0f));
    // The hand comes in from the side of the right-hand column.
    if (eng::RectTransform* hand = tut->m_handRect.Get())
        hand->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Saved only once the arrow has been shown. With no unlocked skill, or no tutorial handler for
    // the level, the method returns earlier and the next game start tries again.
    Progress::SetTUTSkillActivatedShown();
}

// Hides the tutorial hand as well as the controls, since the skill button it may be pointing at
// goes away with its holder.
void BrevantGHUDMenu::OnWaveWin() {
    if (BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(BrevantGLevelManager::I()))
        tut->Hide();
    ShowBattleControls(false);
}

// The buttons are told about the new wave before they are hidden; their counters are not cleared
// here, which is left to SyncLevel. The controls come back with the next OnGameStart.
void BrevantGHUDMenu::NextWave() {
    for (const auto& ref : m_skillButtons)
        if (BrevantGSkillButtonHandler* b = ref.Get()) b->NextWave();
    ShowBattleControls(false);
    ResetWaveMeter();
}

// Unlike ShowBattleControls, this leaves the battle bar as it is.
void BrevantGHUDMenu::SetUp() { SetShown(m_skillButtonsHoldder, false); }

void BrevantGHUDMenu::ShowBattleControls(bool shown) {
    SetShown(m_skillButtonsHoldder, shown);
    SetShown(m_battleBar, shown);
}

// The hook runs after the holder is switched on, so it has the last word and can hide the bar
// again when there is no mission. It is called at the board start and again at the game start, so
// it must cope with repeated calls. Hiding does not call it.
void BrevantGHUDMenu::ShowMissionBar(bool shown) {
    SetShown(m_missionBarHolder, shown);
    if (shown && m_onShowMissionBar) m_onShowMissionBar();
}

void BrevantGHUDMenu::ResetWaveMeter() {
    // A fresh meter: this wave's number and icon, and an empty bar.
    const BrevantGTopBarHandler* topBar = m_topBar.Get();
    if (BrevantGWaveMeter* meter = topBar ? topBar->m_waveMeter.Get() : nullptr) meter->SetUp();
}

// The value goes to the meter unchanged, with no clamping here. Without a top bar or a wave meter
// the call does nothing.
void BrevantGHUDMenu::SetWavePercentage(float percentage) {
    const BrevantGTopBarHandler* topBar = m_topBar.Get();
    if (BrevantGWaveMeter* meter = topBar ? topBar->m_waveMeter.Get() : nullptr)
        meter->SetPercentage(percentage);
}

// Nothing is credited here. The amount reaches the progress when the top bar calls back into
// OnCollectCurrency, so a currency without a counter ends in the warning.
void BrevantGHUDMenu::CollectCurrency(Currency currency, int amount, glm::vec2 engineScreenPos) {
    BrevantGTopBarHandler* topBar = m_topBar.Get();
    if (!topBar || !topBar->CollectCurrency(currency, amount, engineScreenPos))
        eng::Log::Warning(eng::Format("[HUD] No counter for {0}; {1} of it cannot fly in",
                                      static_cast<int>(currency), amount));
}

bool BrevantGHUDMenu::IsCollecting() const {
    const BrevantGTopBarHandler* topBar = m_topBar.Get();
    return topBar && topBar->IsCollecting();
}

void BrevantGHUDMenu::OnCollectCurrency(int number, Currency currency) {
    // Invalid and Count are markers, not currencies with a balance, so they are logged and dropped
    // before they can reach the progress.
    if (currency == Currency::Invalid || currency == Currency::Count) {
        eng::Log::Warning(eng::Format("[HUD] {0} of no known currency arrived", number));
        return;
    }
    Progress::AddGameCurrency(static_cast<float>(number), currency);
}

// Returns null when no button carries the skill, so the result has to be checked before use.
BrevantGSkillButtonHandler* BrevantGHUDMenu::GetSkillButtonHandler(Skill s) const {
    for (const auto& ref : m_skillButtons)
        if (BrevantGSkillButtonHandler* b = ref.Get(); b && b->m_type == s) return b;
    return nullptr;
}

// ---- Buttons and the back key -------------------------------------------------------------------

void BrevantGHUDMenu::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I()) {
        BrevantGIngameTUTHandler* tut = BrevantGIngameTUTHandler::OfLevel(lm);
        // The tutorial sees the press before anything else, even the base page. It can refuse the
        // press by returning false, and a press it accepts still goes no further while the level
        // reports a running tutorial. Without a level manager both checks are skipped.
        if (tut && !tut->OnButtonClicked(&button->GetEntity())) return;
        if (lm->IsTUTShowing()) return;
    }
    BrevantTAVIKPage::OnButtonClicked(button);
    const std::string& name = button->GetEntity().Name();

    // This name and the next are matched as substrings, so an entity name with a prefix or suffix
    // still counts, as in "EnemySpawnButton2". The names after them must match exactly.
    if (Contains(name, "HomeTabButton")) return;
    if (Contains(name, "EnemySpawnButton")) {
        if (m_onSpawnButtonClicked) m_onSpawnButtonClicked(button);
        return;
    }
    if (name == "ExtraFoodButton") {
        AskVideo(button, kFoodVideoExtra, true);
    } else if (name == "MissionRewardButton") {
        TAVIK::BrevantTAVIKAudioManager::PlayBigCoin(2);
        if (BrevantGTopBarHandler* topBar = m_topBar.Get(); topBar && m_onCollectMission)
            m_onCollectMission(*topBar);
    } else if (name == "PauseButton") {
        if (CanPause()) OpenPause();
    } else if (const Skill skill = SkillOfButton(name); skill != Skill::Invalid) {
        if (!Progress::IsSkillUnlocked(skill)) return;
        if (BrevantGLevelManager* lm = BrevantGLevelManager::I()) lm->AddSkill(skill);
        if (BrevantGSkillButtonHandler* handler = GetSkillButtonHandler(skill)) handler->Activate();
    } else if (name == "VideoAdsx2SpeedButton") {
        // A running speed-up cannot be stacked.
        if (!IsSpeedUpRunning()) AskVideo(button, kSpeedUpVideoExtra, false);
    }
}

// The button must not be null, which OnButtonClicked has already made sure of. The extra value
// goes to the ads handler, but the result is routed by forFood, so a new kind of offer needs its
// own way back as well as its own number.
void BrevantGHUDMenu::AskVideo(eng::Button* button, int extra, bool forFood) {
    if (BrevantGVideoAdsFood::IsVideoLoaded()) {
        const eng::Ref<BrevantGHUDMenu> self(this);
        BrevantTAVIKAdsHandler::Instance()->ShowVideoAds(kVideoPosition, extra,
                                                         [self, forFood](int pos, bool rewarded) {
                                                             // The answer can come after the page has been
                                                             // destroyed, so the reference is resolved again and
                                                             // a missing page drops the result.
                                                             BrevantGHUDMenu* hud = self.Get();
                                                             if (!hud) return;
                                                             if (forFood)
                                                                 hud->OnFoodRewarded(rewarded);
                                                             else
                                                                 hud->OnRewarded(pos, rewarded);
                                                         });
        return;
    }
    // The shake depends on a component that Build puts on both video buttons; a button without it
    // simply does not react.
    if (auto* shake = button->GetEntity().GetComponent<BrevantHVideoAdButtonBehavior>())
        shake->StartBehaviour();
}

// A failed or skipped video leaves the countdown untouched. The position is ignored because this
// path serves the speed-up alone.
void BrevantGHUDMenu::OnRewarded(int, bool success) {
    if (success) m_speedUpTimer.ResetToBegin();
}

void BrevantGHUDMenu::OnFoodRewarded(bool success) {
    if (!success) return;
    BrevantGFoodMeter* meter = m_foodMeter.Get();
    const BrevantGVideoAdsFood* offer = m_freeFoodHandler.Get();
    // The amount comes from the offer on screen, so the player gets what its handler reports, with
    // the constant as fallback. Without a meter nothing is added.
    if (meter) meter->AddFoodCount(offer ? offer->GetFoodNumber() : BrevantGVideoAdsFood::FOOD);
}

void BrevantGHUDMenu::OnBackButtonDown() {
    BrevantTAVIKPage::OnBackButtonDown();
    // A dialog above the HUD (the pause page itself among them) answers the key on its own.
    if (m_modalAbove) return;
    if (CanPause()) OpenPause();
}

// With no level manager there is no battle state to check, so pausing is allowed. Otherwise states
// outside the board and the fight refuse it, for the pause button and the back key alike.
bool BrevantGHUDMenu::CanPause() const {
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!lm) return true;
    return (lm->IsGameBoardState() || lm->IsPlaying()) && !lm->IsTUTShowing();
}

void BrevantGHUDMenu::OpenPause() {
    if (m_onPause)
        m_onPause();
    else
        eng::Log::Warning("[HUD] No pause page is linked");
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;
using Art = BrevantGHudArt;

// Canvas units from the top of the screen. The battle fills the upper part of the view; its road
// ends about 620 units down, in portrait and landscape alike, and the board lies below.
constexpr float kControlRowY = -150.0f; // pause, mission bar, speed-up: below the top bar
// The first button's centre is 250 units below the top edge. A step of 96 with buttons 84 high
// leaves a gap of 12 between neighbours.
constexpr float kSkillColumnTop = -250.0f;
constexpr float kSkillStep = 96.0f;
constexpr float kSkillSize = 84.0f;
constexpr float kBattleBarY = -565.0f;   // over the road, where the units start
constexpr float kBattleBarSide = 200.0f; // food meter left, free food right of the spawn row

// The pivot is fixed at the middle, so pos places the centre of the new entity relative to its
// anchor, not one of its edges.
eng::Entity& Anchored(eng::Entity& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size) {
    eng::Entity* e = eng::Entity::Create(name, &parent);
    Kit::Rect(*e, anchor, {0.5f, 0.5f}, pos, size);
    return *e;
}

BrevantGSkillButtonHandler& BuildSkillButton(eng::Entity& holder, Skill skill, const char* name, float y) {
    eng::Button& button = Kit::Button(holder, name, Art::SKILL_FRAME, {0.0f, y}, glm::vec2(kSkillSize));
    eng::Entity& e = button.GetEntity();
    // Button art is switched to Simple so that the square frame is drawn as one whole picture.
    e.GetComponent<eng::Image>()->type = eng::Image::Simple;
    // A blocked skill stays readable: grey, not see-through.
    button.colors.disabledColor = glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);

    eng::Image& icon =
        Kit::Picture(e, "Icon", std::string("Skill/") + ToString(skill), {0.0f, 1.0f}, {62.0f, 62.0f});
    eng::Image& lock =
        Kit::Picture(e, "Locked", Art::LOCK, {0.0f, 0.0f},
                     {static_cast<float>(Art::LOCK_WIDTH), static_cast<float>(Art::LOCK_HEIGHT)});
    eng::Text& text = Kit::Label(e, "Text", {0.0f, 0.0f}, {kSkillSize, kSkillSize}, 15);
    text.bold = true;
    text.lineSpacing = 0.9f;

    // The handler works through these references, and GetSkillButtonHandler finds it by m_type, so
    // a button with the wrong type would answer for another skill.
    auto& handler = e.AddComponent<BrevantGSkillButtonHandler>();
    handler.m_type = skill;
    handler.m_text = &text;
    handler.m_icon = &icon;
    handler.m_locked = &lock.GetEntity();
    handler.m_button = &button;
    return handler;
}

BrevantGFoodMeter& BuildFoodMeter(eng::Entity& bar) {
    const glm::vec2 size(140.0f, static_cast<float>(Art::FOOD_HEIGHT));
    eng::Image& frame = Kit::Picture(bar, "FoodMeter", Art::FOOD_FRAME, {-kBattleBarSide, 0.0f}, size, true);
    eng::Entity& e = frame.GetEntity();
    eng::Image& fill = Kit::Picture(e, "Fill", Art::FOOD_FILL, {0.0f, 0.0f}, size);
    // The fill has the same size as the frame and is revealed from fillAmount, not by resizing. It
    // starts at zero, so the bar is empty until the meter sets it.
    fill.type = eng::Image::Filled;
    fill.fillMethod = eng::Image::Horizontal;
    fill.fillOrigin = 0;
    fill.fillAmount = 0.0f;
    eng::Text& count = Kit::Label(e, "FoodCount", {0.0f, 1.0f}, size - glm::vec2(12.0f, 4.0f), 24);
    count.bold = true;

    auto& meter = e.AddComponent<BrevantGFoodMeter>();
    meter.m_meter = &fill;
    meter.m_foodCountText = &count;
    return meter;
}

BrevantGVideoAdsFood& BuildFreeFood(eng::Entity& bar) {
    const glm::vec2 size(136.0f, 58.0f);
    // The entity name is what OnButtonClicked compares with to start the food video, so it cannot
    // be changed here alone.
    eng::Button& button = Kit::Button(bar, "ExtraFoodButton", "UI/ButtonGreen", {kBattleBarSide, 0.0f}, size);
    eng::Entity& e = button.GetEntity();
    Kit::Picture(e, "VideoIcon", Art::VIDEO, {-42.0f, 2.0f}, {40.0f, 28.0f});
    eng::Text& text =
        Kit::Label(e, "Text", {20.0f, 2.0f}, {84.0f, 30.0f}, 22, BrevantGVideoAdsFood::LOADING_TEXT);
    text.bold = true;
    text.bestFit = true; // a low rect: "Loading..." shrinks onto one line instead of wrapping
    text.bestFitMinSize = 10;
    e.AddComponent<BrevantHVideoAdButtonBehavior>();

    auto& offer = e.AddComponent<BrevantGVideoAdsFood>();
    offer.m_text = &text;
    offer.m_button = &button;
    return offer;
}

} // namespace

BrevantGHUDMenu& BrevantGHUDMenu::Build(eng::Entity& registry) {
    // The art is registered before the first picture is built, because the calls below refer to
    // pictures by name.
    BrevantGHudArt::RegisterAll();
    BrevantGCatalogArt::RegisterAll();
    eng::Entity& root = Kit::PageRoot(registry, "HUDMenu", 20);
    const glm::vec2 top(0.5f, 1.0f), topLeft(0.0f, 1.0f), topRight(1.0f, 1.0f);

    BrevantGTopBarHandler& topBar =
        BrevantGTopBarHandler::Build(root, {Currency::Coin, Currency::Diamond, Currency::Star}, true);

    eng::Button& pause = Kit::Button(root, "PauseButton", Art::PAUSE, {0.0f, 0.0f}, {64.0f, 64.0f});
    pause.GetEntity().GetComponent<eng::Image>()->type = eng::Image::Simple;
    // Replaces the placeholder position given to Kit::Button with one measured from the top left
    // corner. At x = 46 and a width of 64 the button starts 14 units from the screen edge.
    Kit::Rect(pause.GetEntity(), topLeft, {0.5f, 0.5f}, {46.0f, kControlRowY}, {64.0f, 64.0f});

    eng::Entity& missionHolder =
        Anchored(root, "MissionBarHolder", top, {0.0f, kControlRowY}, {280.0f, 64.0f});

    // The speed-up: a video offer while the countdown is over, the time left while it runs.
    const glm::vec2 speedSize(116.0f, 56.0f);
    eng::Button& speed = Kit::Button(root, "VideoAdsx2SpeedButton", "UI/ButtonBlue", {0.0f, 0.0f}, speedSize);
    eng::Entity& speedEntity = speed.GetEntity();
    // Measured from the right edge: the centre at -68 and half the width, 58, leave a margin of 10
    // units.
    Kit::Rect(speedEntity, topRight, {0.5f, 0.5f}, {-68.0f, kControlRowY}, speedSize);
    speedEntity.AddComponent<BrevantHVideoAdButtonBehavior>();
    eng::Entity& adsHolder = Kit::Node(speedEntity, "SpeedUpAds", {0.0f, 0.0f}, speedSize);
    Kit::Picture(adsHolder, "VideoIcon", Art::VIDEO, {-28.0f, 2.0f}, {40.0f, 28.0f});
    Kit::Label(adsHolder, "Text", {22.0f, 3.0f}, {56.0f, 44.0f}, 30, "x2").bold = true;
    eng::Entity& timeHolder = Kit::Node(speedEntity, "SpeedUpTime", {0.0f, 0.0f}, speedSize);
    Kit::Picture(timeHolder, "SpeedIcon", Art::SPEED, {-36.0f, 2.0f}, {32.0f, 21.0f});
    eng::Text& timeText =
        Kit::Label(timeHolder, "SpeedUpTimeText", {14.0f, 2.0f}, {80.0f, 30.0f}, 21, "5m 0s");
    timeText.bold = true;
    timeText.bestFit = true; // one line, however wide the digits
    timeText.bestFitMinSize = 12;
    // The offer stays active as the starting state; UpdateSpeedUpDisplay corrects the pair on the
    // first enabled update.
    timeHolder.SetActive(false);

    // The battle skills, down the right-hand side of the battlefield.
    eng::Entity& skillHolder =
        Anchored(root, "SkillButtons", topRight, {-56.0f, kSkillColumnTop - kSkillStep},
                 {kSkillSize, kSkillSize * 3.0f + kSkillStep});
    // The holder's centre lies at -250 - 96 = -346, and the buttons sit at offsets 96, 0 and -96
    // within it. That puts them at -250, -346 and -442, in the order of BATTLE_SKILLS. The offsets
    // and the height are worked out for three buttons and have to change together with that list.
    std::array<eng::Ref<BrevantGSkillButtonHandler>, BATTLE_SKILLS.size()> skills;
    for (std::size_t i = 0; i < BATTLE_SKILLS.size(); ++i)
        skills[i] = &BuildSkillButton(skillHolder, BATTLE_SKILLS[i], ButtonOfSkill(BATTLE_SKILLS[i]),
                                      kSkillStep * (1.0f - static_cast<float>(i)));
    skillHolder.SetActive(false);

    // The row over the road: food, the spawn buttons the game puts in, the free-food offer.
    eng::Entity& battleBar = Anchored(root, "BattleBar", top, {0.0f, kBattleBarY}, {540.0f, 90.0f});
    // The widths fill the 540-unit bar without overlapping: the food meter covers -270 to -130,
    // this row -130 to 130, and the free-food button 132 to 268. Widening one of them means moving
    // its neighbours.
    eng::Entity& spawnRow = Kit::Node(battleBar, "SpawnRow", {0.0f, 0.0f}, {260.0f, 90.0f});
    BrevantGFoodMeter& foodMeter = BuildFoodMeter(battleBar);
    BrevantGVideoAdsFood& freeFood = BuildFreeFood(battleBar);
    battleBar.SetActive(false);

    // Awake reads m_topBar to set the currency callback, so the references must be in place before
    // the page first wakes. That works because the page root is built inactive.
    auto& hud = root.AddComponent<BrevantGHUDMenu>();
    hud.m_freeFoodHandler = &freeFood;
    hud.m_foodMeter = &foodMeter;
    hud.m_skillButtonsHoldder = &skillHolder;
    hud.m_skillButtons = skills;
    hud.m_topBar = &topBar;
    hud.m_speedUpAdsHolder = &adsHolder;
    hud.m_speedUpTimeHolder = &timeHolder;
    hud.m_speedUpTimeText = &timeText;
    hud.m_speedUpButton = &speedEntity;
    hud.m_battleBar = &battleBar;
    hud.m_spawnRowHolder = &spawnRow;
    hud.m_missionBarHolder = &missionHolder;
    // The countdown's first read stores its start; done here, with the page, it happens at the
    // same moment of every run instead of whenever someone first asks for the game speed.
    hud.m_speedUpTimer.GetTimeLeft();
    return hud;
}

} // namespace Brevant
