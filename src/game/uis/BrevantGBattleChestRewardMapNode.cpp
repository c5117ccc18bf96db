/*
 * Builds a stage button with a reward pop-up and animates that pop-up with one timer. The
 * ShowReward overload with amounts fills the slots, sizes the pop-up and sets the tick and lock
 * marks; the one without arguments opens it only when neither mark is up and some slot is filled.
 * Opening and hiding both reset m_timeSinceChanged, from which Update derives scale and position:
 * up to 1 the pop-up opens, from HIDE_TIME on it closes, and HideReward ends the cycle. A press
 * sends the timer straight to HIDE_TIME through m_shouldHide.
 */
#include "game/uis/BrevantGBattleChestRewardMapNode.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGBattleArt.h"
#include "game/art/BrevantGMapArt.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantG2MovOnEnable.h"
#include "game/uis/BrevantGRewardListHelper.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/BrevantGUiKit.h"
#include "taptic/Taptic.h"

namespace Brevant {
namespace {

using Store = BrevantGPlayerAmountManager;

constexpr float kPlateSize = 96.0f;
constexpr float kSlotSize = 50.0f;
constexpr float kPopUpHeight = 100.0f;
// The growth of the pop-up at the top of its opening bump.
constexpr float kPopScale = 0.2f;
// Smoothing time of the reward slots' hop into the pop-up.
constexpr float kSlotHopTime = 0.25f;

// The catalog's entry decides when there is one, otherwise the saved progress does: with a last
// battle index of 3, battle 3 is open and battle 4 locked.
bool IsMapLocked(const BrevantGGameplayResources* catalogs, int battleIndex) {
    if (catalogs)
        if (const BrevantGGameplayResources::BattleMapDesc* desc = catalogs->GetBattleMapDesc(battleIndex))
            return desc->IsLocked();
    return Store::LastBattleIndex() < battleIndex;
}

} // namespace

void BrevantGBattleChestRewardMapNode::Awake() {
    // Update overwrites the holder's position with a fraction of this value, so it has to be taken
    // before the first frame. Without a holder it is left alone; Build sets it itself.
    if (eng::RectTransform* holder = m_holderRect.Get()) m_orgAnchor = holder->AnchoredPosition();
}

bool BrevantGBattleChestRewardMapNode::IsShown(const eng::Ref<eng::Entity>& mark) {
    const eng::Entity* e = mark.Get();
    return e && e->ActiveSelf();
}

bool BrevantGBattleChestRewardMapNode::IsRewardShown() const {
    const eng::RectTransform* holder = m_holderRect.Get();
    return holder && holder->GetEntity().ActiveSelf();
}

bool BrevantGBattleChestRewardMapNode::ShowReward(const std::vector<int>& amounts, int battleIndex,
                                                  const BrevantGGameplayResources* catalogs) {
    if (amounts.empty()) return false;
    const BrevantGRewardListHelper::Placement placement =
        BrevantGRewardListHelper::PlaceRewards(m_nodes, amounts, catalogs, SLOT_SPACING, std::nullopt);
    if (!placement.unplaced.empty())
        eng::Log::Warning("[BattleChestRewardMapNode] " + std::to_string(placement.unplaced.size()) +
                          " rewards found no slot");
    if (placement.shown.empty()) return false;
    m_battleIndex = battleIndex;

    // Distance between the outer slot centres: three slots give 120 and a width of 210, one gives
    // 0 and 90. The empty check above keeps the unsigned subtraction from wrapping.
    const float a = static_cast<float>(placement.shown.size() - 1) * SLOT_SPACING;
    if (eng::RectTransform* holder = m_holderRect.Get())
        holder->SetSizeDelta({a + POP_UP_MARGIN, holder->SizeDelta().y});

    // A refill closes an open pop-up and clears the tick, which comes back below only for an
    // unlocked world, so a locked stage shows no tick.
    HideReward();
    if (eng::Entity* tick = m_tickIcon.Get()) tick->SetActive(false);
    const bool locked = IsMapLocked(catalogs, battleIndex);
    if (eng::Entity* lock = m_lockedIcon.Get()) lock->SetActive(locked);
    if (eng::Image* icon = m_icon.Get()) icon->grey = locked;
    if (eng::Image* plate = GetEntity().GetComponent<eng::Image>()) plate->grey = locked;
    // Wave indices count from 0, so index 2 reads as wave 3.
    if (eng::Text* label = m_waveText.Get())
        label->text = m_waveIndex == CLEAR_WAVE_INDEX ? std::string("Clear World")
                                                      : eng::Format("PASS Wave {0}", m_waveIndex + 1);
    if (!locked)
        if (eng::Entity* tick = m_tickIcon.Get())
            tick->SetActive(Store::IsChestWaveCollected(battleIndex, m_waveIndex));
    return true;
}

void BrevantGBattleChestRewardMapNode::ShowReward() {
    if (IsShown(m_tickIcon) || IsShown(m_lockedIcon)) return;
    // A stage that was never filled has nothing to show.
    bool any = false;
    for (const auto& ref : m_nodes)
        if (const BrevantGRewardNode* slot = ref.Get(); slot && slot->IsShown()) any = true;
    if (!any) return;
    // The pop-up is a child of the plate, so the plate goes last among its siblings to keep
    // neighbouring stages from covering it.
    GetEntity().SetAsLastSibling();
    if (eng::RectTransform* holder = m_holderRect.Get()) holder->GetEntity().SetActive(true);
    // Starting at 0 replays the opening. A close request left from last time is dropped too, or
    // the pop-up would shut as soon as it had opened.
    m_timeSinceChanged = 0.0f;
    m_shouldHide = false;
    Taptic::Light();
}

void BrevantGBattleChestRewardMapNode::HideReward() {
    if (eng::RectTransform* holder = m_holderRect.Get()) holder->GetEntity().SetActive(false);
    m_timeSinceChanged = 0.0f;
}

void BrevantGBattleChestRewardMapNode::Update() {
    const float previous = m_timeSinceChanged;
    // The timer also runs while the pop-up is closed; opening sets it back to 0.
    m_timeSinceChanged = previous + eng::Time::DeltaTime() * TIMER_SPEED;
    eng::RectTransform* holder = m_holderRect.Get();
    float b = 0.0f;
    // Tests the value from before this frame, so the frame that crosses HIDE_TIME still draws the
    // pop-up open. Closing begins about 2.3 seconds after opening and lasts a third of a second,
    // while the timer goes from 7 to 8 and b from 1 to 0.
    if (previous >= HIDE_TIME) {
        b = MotionMath::SmoothStep(HIDE_TIME + 1.0f - m_timeSinceChanged);
        if (holder) holder->GetTransform().SetLocalScale(glm::vec3(b));
        if (b <= 0.0f) HideReward();
    } else {
        // b rises from 0 to 1 over the first timer unit and then stays there. The scale peaks at
        // 1.2 when b is 0.5 and is back at 1 when b is 1.
        b = MotionMath::SmoothStep(eng::Clamp01(m_timeSinceChanged));
        if (holder)
            holder->GetTransform().SetLocalScale(glm::vec3(1.0f + kPopScale * std::sin(MotionMath::PIf * b)));
        // Only an open pop-up listens for the press that closes it.
        if (IsRewardShown() && eng::Input::PointerDownThisFrame() && !m_shouldHide) {
            // A press during the opening is kept until b reaches 1, so the bump finishes before
            // the closing starts.
            m_shouldHide = true;
            Taptic::Light();
        }
        if (b >= 1.0f && m_shouldHide) {
            // Skips the rest of the waiting time; the next Update takes the closing branch.
            m_timeSinceChanged = HIDE_TIME;
            m_shouldHide = false;
        }
    }
    // Serves both branches: the pop-up slides from the plate to its place and back along the same
    // line.
    if (holder) holder->SetAnchoredPosition(b * m_orgAnchor);
}

BrevantGBattleChestRewardMapNode& BrevantGBattleChestRewardMapNode::Build(eng::Entity& parent,
                                                                          const std::string& name,
                                                                          glm::vec2 pos, int waveIndex,
                                                                          glm::vec2 popUpOffset) {
    BrevantGMapArt::RegisterAll();
    BrevantGBattleArt::RegisterBattleSprites();
    eng::Button& button =
        BrevantGUiKit::Button(parent, name, BrevantGMapArt::STAGE, pos, glm::vec2(kPlateSize));
    eng::Entity& plate = button.GetEntity();
    if (eng::Image* image = plate.GetComponent<eng::Image>()) image->type = eng::Image::Simple;

    const bool clear = waveIndex == CLEAR_WAVE_INDEX;
    eng::Image& icon =
        BrevantGUiKit::Picture(plate, "Icon", clear ? BrevantGMapArt::TROPHY : BrevantGBattleArt::CHEST,
                               {0.0f, 2.0f}, clear ? glm::vec2(60.0f) : glm::vec2(68.0f, 60.0f));
    icon.preserveAspect = true;
    eng::Text& label = BrevantGUiKit::Label(plate, "Wave", {0.0f, -64.0f}, {134.0f, 28.0f}, 19);
    label.bold = true;
    label.bestFit = true;
    label.bestFitMinSize = 14;
    eng::Image& tick =
        BrevantGUiKit::Picture(plate, "Tick", BrevantGMapArt::TICK, {34.0f, 32.0f}, glm::vec2(40.0f));
    eng::Image& lock =
        BrevantGUiKit::Picture(plate, "Lock", BrevantGMapArt::LOCK, {0.0f, 4.0f}, {44.0f, 52.0f});
    // Both marks stay hidden until ShowReward with amounts decides them.
    tick.GetEntity().SetActive(false);
    lock.GetEntity().SetActive(false);

    eng::Image& bubble = BrevantGUiKit::Picture(plate, "RewardPopUp", BrevantGMapArt::BUBBLE, popUpOffset,
                                                {POP_UP_MARGIN, kPopUpHeight}, true);
    eng::Entity& holder = bubble.GetEntity();
    // The tail points back at the plate once the pop-up stands at its place.
    BrevantGUiKit::Picture(holder, "Tail", BrevantGMapArt::BUBBLE_TAIL,
                           {-popUpOffset.x, -kPopUpHeight * 0.5f - 6.0f}, {28.0f, 18.0f});

    auto& self = plate.AddComponent<BrevantGBattleChestRewardMapNode>();
    // One slot for each currency, enough for a reward that holds all of them.
    for (int c = 0; c < static_cast<int>(Currency::Count); ++c) {
        BrevantGRewardNode& slot =
            BrevantGRewardNode::Build(holder, "RewardNode" + std::to_string(c), kSlotSize);
        if (eng::RectTransform* rt = slot.GetEntity().GetComponent<eng::RectTransform>())
            rt->SetAnchoredPosition({0.0f, 12.0f});
        // A short hop in: the pop-up is small and open for about two seconds.
        if (BrevantG2MovOnEnable* mover = slot.m_movHelper.Get()) {
            mover->m_offsetOut = glm::vec3(10.0f, -14.0f, 0.0f);
            mover->m_angle = 12.0f;
            mover->m_speedFactor = kSlotHopTime;
        }
        self.m_nodes.emplace_back(&slot);
    }
    holder.SetActive(false);
    self.m_waveIndex = waveIndex;
    self.m_holderRect = holder.GetComponent<eng::RectTransform>();
    self.m_orgAnchor = popUpOffset;
    self.m_tickIcon = &tick.GetEntity();
    self.m_lockedIcon = &lock.GetEntity();
    self.m_icon = &icon;
    self.m_waveText = &label;
    return self;
}

} // namespace Brevant
