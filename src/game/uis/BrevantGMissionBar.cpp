/*
 * Shows the day's current mission and pays its reward. The mission handler owns the missions; the
 * bar subscribes to its change event and redraws through UpdateStatus. A tap reaches CollectEx,
 * which sets m_collecting and starts CollectSequence: the diamonds burst, the bar shrinks, the top
 * bar finishes, and NextMission moves on. That flag keeps the button off meanwhile and lets
 * OnDisable finish a collection that was cut short.
 */
#include "game/uis/BrevantGMissionBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGSpawnRowArt.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"
#include "helpers/BrevantHScaleOnEnable.h"

namespace Brevant {

namespace {

/// Seen as the bar's own colour; its finished colour is set on the component.
constexpr glm::vec4 kBarColour{1.0f, 0.95f, 0.84f, 1.0f};
/// The layout's reference size and its largest collect button.
constexpr glm::vec2 kDefaultSize{500.0f, 80.0f};
constexpr glm::vec2 kMaxButtonSize{124.0f, 56.0f};

} // namespace

void BrevantGMissionBar::Awake() {
    // Must come before UpdateStatus, which paints the image with m_barCol; read afterwards, the
    // image's own colour would be lost.
    if (const eng::Image* bar = m_bar.Get()) m_barCol = bar->color;
    if (eng::Text* reward = m_rewardText.Get()) reward->text = eng::Format("<sprite=1> {0}", EX_REWARD);
    eng::Ref<BrevantGMissionBar> self(this);
    // The callback holds a Ref and not a bare pointer, so an event that arrives after the bar is
    // gone does nothing.
    m_subscription = BrevantGMissionHandler::I().OnMissionChanged.Add([self] {
        if (BrevantGMissionBar* bar = self.Get()) bar->UpdateStatus();
    });
    UpdateStatus();
    if (!BrevantGMissionHandler::I().GetCurrMission()) GetEntity().SetActive(false);
}

void BrevantGMissionBar::OnDestroy() {
    // -1 marks that no subscription is held: a bar that never woke has nothing to remove, and the
    // reset keeps a second call from removing twice.
    if (m_subscription >= 0) BrevantGMissionHandler::I().OnMissionChanged.Remove(m_subscription);
    m_subscription = -1;
}

void BrevantGMissionBar::OnDisable() {
    // A collection cut short (the page went away) still moves on: its diamonds are on their way,
    // so the finished mission must not be offered again.
    if (m_collecting) NextMission();
}

void BrevantGMissionBar::UpdateStatus() {
    const BrevantGMissionDesc* mission = BrevantGMissionHandler::I().GetCurrMission();
    if (!mission) return;
    if (eng::Text* title = m_titleText.Get())
        title->text =
            eng::Format("Daily task {0}/{1}", mission->m_index, BrevantGMissionHandler::MAX_MISSION_PER_DAY);
    if (eng::Text* desc = m_missionDescText.Get()) desc->text = mission->GetProgressText();
    const bool finished = mission->IsFinished();
    // A mission change can bring a redraw in the middle of a collection, while the mission still
    // counts as finished; the flag keeps the button off then.
    if (eng::Button* button = m_button.Get()) button->interactable = finished && !m_collecting;
    if (eng::Image* bar = m_bar.Get()) bar->color = finished ? m_barFinishedCol : m_barCol;
}

void BrevantGMissionBar::ShowMissionBar() {
    GetEntity().SetActive(BrevantGMissionHandler::I().GetMissionCount() <=
                          BrevantGMissionHandler::MAX_MISSION_PER_DAY);
}

void BrevantGMissionBar::Update() {
    const eng::Button* button = m_button.Get();
    if (button && button->interactable) {
        const float t = static_cast<float>(eng::Time::TimeSinceStart());
        // Swings between 0.95 and 1.05, one full cycle in 2 / 1.15, about 1.74 seconds. CollectEx
        // turns the button off, which stops the pulse so it cannot overwrite the shrinking scale.
        SetScaleFactor(1.0f + 0.05f * std::sin(MotionMath::PIf * 1.15f * t));
    }
}

void BrevantGMissionBar::CollectEx(BrevantGTopBarHandler* topBar) {
    if (!topBar) {
        eng::Log::Warning("[MissionBar] No top bar to collect the mission reward into");
        return;
    }
    if (m_collecting) return;
    const BrevantGMissionDesc* mission = BrevantGMissionHandler::I().GetCurrMission();
    if (!mission || !mission->IsFinished()) return;
    m_collecting = true;
    if (eng::Button* button = m_button.Get()) button->interactable = false;
    StartSequence(CollectSequence(this, topBar));
}

// Static, and handed Refs, because either component can be destroyed during a wait. Each step
// therefore fetches its pointer again after resuming and copes with a null one.
eng::Sequence BrevantGMissionBar::CollectSequence(eng::Ref<BrevantGMissionBar> self,
                                                  eng::Ref<BrevantGTopBarHandler> topBar) {
    if (BrevantGTopBarHandler* top = topBar.Get(); top && self)
        top->CollectCurrency(Currency::Diamond, EX_REWARD, self->RewardScreenPos());
    co_await eng::Seconds(BURST_WAIT);

    // The bar shrinks away while the diamonds fly.
    for (float t = 0.0f; t < 1.0f; t += eng::Time::DeltaTime() * 2.5f) {
        // t grows by 2.5 a second, so the shrink lasts about 0.4 seconds whatever the frame rate.
        if (BrevantGMissionBar* bar = self.Get()) bar->SetScaleFactor(1.0f - MotionMath::SmoothStep(t));
        co_await eng::NextFrame();
    }
    // The loop ends before it draws t = 1, so the last step to zero is made here.
    if (BrevantGMissionBar* bar = self.Get()) bar->SetScaleFactor(0.0f);

    // A top bar that is gone counts as finished, so the sequence still reaches the next mission.
    co_await eng::WaitWhile([topBar] {
        const BrevantGTopBarHandler* top = topBar.Get();
        return top && top->IsCollecting();
    });

    BrevantGMissionBar* bar = self.Get();
    if (!bar) co_return;
    if (bar->NextMission()) {
        if (BrevantHScaleOnEnable* scaler = bar->m_scaleHelper.Get())
            scaler->ReActive();
        else
            bar->SetScaleFactor(1.0f);
    } else {
        // NextMission has already cleared m_collecting, so the OnDisable this sets off does not
        // advance the mission a second time.
        bar->GetEntity().SetActive(false);
    }
}

bool BrevantGMissionBar::NextMission() {
    // Cleared before UpdateStatus, which would otherwise leave the button off for a next mission
    // that is already finished.
    m_collecting = false;
    const bool more = BrevantGMissionHandler::I().GetNextMission();
    UpdateStatus();
    return more;
}

void BrevantGMissionBar::SetScaleFactor(float factor) {
    if (BrevantHScaleOnEnable* scaler = m_scaleHelper.Get()) scaler->SetScaleFactor(factor);
}

glm::vec2 BrevantGMissionBar::RewardScreenPos() const {
    const eng::Text* reward = m_rewardText.Get();
    const eng::Entity& from = reward ? reward->GetEntity() : GetEntity();
    const glm::vec3 world = from.GetTransform().Position();
    const eng::Canvas* canvas = from.GetComponentInParent<eng::Canvas>();
    const glm::vec3 screen = canvas ? canvas->ToScreen(world) : world;
    return {screen.x, screen.y};
}

BrevantGMissionBar& BrevantGMissionBar::Build(eng::Entity& holder) {
    BrevantGSpawnRowArt::RegisterAll();
    eng::Entity* root = eng::Entity::Create("MissionBar", &holder);
    BrevantGUiKit::Stretch(*root);
    auto& image = root->AddComponent<eng::Image>();
    image.SetSprite(BrevantGSpawnRowArt::MISSION_BAR);
    image.type = eng::Image::Sliced;
    image.color = kBarColour;
    image.raycastTarget = false;

    // Title over progress on the left; the button keeps the right end. Sizes follow the holder.
    const eng::RectTransform* holderRect = holder.GetComponent<eng::RectTransform>();
    const glm::vec2 size = holderRect ? holderRect->Size() : kDefaultSize;
    // A holder 500 by 80 gets the full 124 by 56 button. One 300 wide gets 108, and one 30 high
    // gets 24, the lower limit, since 30 - 12 is only 18.
    const glm::vec2 buttonSize(std::min(kMaxButtonSize.x, size.x * 0.36f),
                               std::clamp(size.y - 12.0f, 24.0f, kMaxButtonSize.y));
    auto textRow = [root, buttonSize](const char* name, float yMin, float yMax, int fontSize,
                                      bool bold) -> eng::Text& {
        eng::Text& text = BrevantGUiKit::Label(*root, name, glm::vec2(0.0f), glm::vec2(0.0f), fontSize,
                                               std::string(), BrevantGUiKit::INK);
        auto* rect = text.GetEntity().GetComponent<eng::RectTransform>();
        rect->SetAnchors({0.0f, yMin}, {1.0f, yMax});
        // The right inset is the button's width plus 20. With the button 8 from the edge, a gap of
        // 12 remains between text and button.
        rect->SetOffsets({16.0f, 0.0f}, {-(buttonSize.x + 20.0f), 0.0f});
        text.alignment = eng::Text::MiddleLeft;
        text.bold = bold;
        text.bestFit = true;
        text.bestFitMinSize = 10;
        return text;
    };
    // Text shrinks with low holders but does not grow with tall ones: a height of 40 gives 0.5 and
    // a title size of 11.
    const float fontScale = std::min(1.0f, size.y / kDefaultSize.y);
    eng::Text& title = textRow("Title", 0.5f, 0.92f, static_cast<int>(std::round(22.0f * fontScale)), true);
    eng::Text& desc = textRow("Progress", 0.1f, 0.5f, static_cast<int>(std::round(20.0f * fontScale)), false);

    eng::Button& button = BrevantGUiKit::Button(*root, BUTTON_NAME, "UI/ButtonGreen", glm::vec2(0.0f),
                                                buttonSize, eng::Format("<sprite=1> {0}", EX_REWARD),
                                                static_cast<int>(std::round(24.0f * fontScale)));
    BrevantGUiKit::Rect(button.GetEntity(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, buttonSize);
    button.interactable = false;

    auto& scaler = root->AddComponent<BrevantHScaleOnEnable>();
    auto& bar = root->AddComponent<BrevantGMissionBar>();
    bar.m_bar = &image;
    bar.m_scaleHelper = &scaler;
    bar.m_titleText = &title;
    bar.m_missionDescText = &desc;
    bar.m_rewardText = BrevantGUiKit::ButtonText(button);
    bar.m_button = &button;
    return bar;
}

} // namespace Brevant
