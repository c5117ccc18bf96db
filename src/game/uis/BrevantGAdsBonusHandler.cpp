/*
 * Swings an arrow across a bar of zones and turns the zone under it into a coin multiplier. Build
 * creates the bar and stores the references the other methods read; ResetMe then sets the base
 * coins and restarts the motion. While running, Update moves the arrow and calls Evaluate, which
 * compares its x with the marks and writes m_multiplier and the claim label. Stop does the same
 * with the higher value. GetRewardCoins uses whichever multiplier was stored last, so the locked
 * amount is available only after Stop.
 */
#include "game/uis/BrevantGAdsBonusHandler.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"
#include "helpers/BrevantHVideoAdButtonBehavior.h"

namespace Brevant {
namespace {

using eng::kPi;
constexpr float kMeterHeight = 36.0f;
constexpr float kEndInset = 6.0f;
// Zone bounds as shares of the meter's width: the ends are narrow, the middle wide.
constexpr float kMarkShares[] = {0.13f, 0.33f, 0.67f, 0.87f};

// The two multipliers of one zone; Evaluate's flag picks between them, for example 2 or 3 in the
// middle.
struct Zone {
    float moving;
    float stopped;
};
constexpr Zone kOuter{1.25f, 1.5f};
constexpr Zone kInner{1.5f, 2.0f};
constexpr Zone kMiddle{2.0f, 3.0f};

} // namespace

void BrevantGAdsBonusHandler::ResetMe(int coins) {
    m_time = 0.0f;
    m_stop = false;
    if (eng::RectTransform* arrow = m_arrow.Get())
        arrow->SetAnchoredPosition({0.0f, arrow->AnchoredPosition().y});
    // Evaluate reads the arrow's position, so the arrow has to be moved first; m_coins plays no
    // part in it.
    Evaluate(true);
    m_coins = coins;
    if (eng::Text* earned = m_earnedText.Get()) earned->text = eng::Format("{0} <sprite=0>", coins);
}

void BrevantGAdsBonusHandler::Stop() {
    // From here on Update returns early, so the higher multiplier stored next is not overwritten
    // by the moving one.
    m_stop = true;
    Evaluate(true);
}

// m_time stood still during the stop, so the swing continues from the same phase, and the next
// Update brings the lower multiplier back.
void BrevantGAdsBonusHandler::Resume() { m_stop = false; }

int BrevantGAdsBonusHandler::GetRewardCoins() const {
    // The total is rounded up before the base comes off: 101 coins at 1.5 give 151.5, then 152, so
    // 51 extra.
    return static_cast<int>(std::ceil(m_multiplier * static_cast<float>(m_coins))) - m_coins;
}

float BrevantGAdsBonusHandler::ArrowX() const {
    const eng::RectTransform* arrow = m_arrow.Get();
    return arrow ? arrow->AnchoredPosition().x : 0.0f;
}

void BrevantGAdsBonusHandler::Update() {
    if (m_stop) return;
    m_time += eng::Time::DeltaTime();
    const eng::RectTransform* meter = m_meter.Get();
    const float w = meter ? meter->Size().x : 0.0f;
    if (eng::RectTransform* arrow = m_arrow.Get()) {
        // The sine swings x between 0 and w around the middle. At the default speed factor of 0.5
        // one cycle takes 4 seconds: right end after 1, left end after 3, slowing towards both.
        const float x = w * 0.5f + std::sin(m_time * kPi * m_speedFactor) * w * 0.5f;
        arrow->SetAnchoredPosition({x, arrow->AnchoredPosition().y});
    }
    Evaluate(false);
}

float BrevantGAdsBonusHandler::MarkX(std::size_t index) const {
    if (m_markers.empty()) return 0.0f;
    const eng::RectTransform* mark = m_markers[std::min(index, m_markers.size() - 1)].Get();
    return mark ? mark->AnchoredPosition().x : 0.0f;
}

void BrevantGAdsBonusHandler::Evaluate(bool stopped) {
    const std::size_t n = m_markers.size();
    const float x = ArrowX();
    const float m0 = MarkX(0);
    const float m1 = MarkX(1);
    const float mLast2 = MarkX(n >= 2 ? n - 2 : 0);
    const float mLast = MarkX(n >= 1 ? n - 1 : 0);
    Zone zone = kMiddle;
    // A position exactly on a mark falls to the zone further out, which pays less. On a meter 600
    // wide the marks lie at 78, 198, 402 and 522, so 300 is middle, 450 inner and 522 outer.
    // Without marks every bound is 0 and the outer zone results.
    if (x <= m0 || x >= mLast)
        zone = kOuter;
    else if (x <= m1 || x >= mLast2)
        zone = kInner;
    m_multiplier = stopped ? zone.stopped : zone.moving;
    if (eng::Text* claim = m_claimText.Get())
        claim->text = eng::Format("Claim x{0}", eng::ShortFloat(m_multiplier));
}

BrevantGAdsBonusHandler& BrevantGAdsBonusHandler::Build(eng::Entity& parent, glm::vec2 pos, float width) {
    BrevantGMenuArt::RegisterAll();
    eng::Entity& root = BrevantGUiKit::Node(parent, "BonusMeter", pos, {width, kMeterHeight + 120.0f});
    eng::Text& earned = BrevantGUiKit::Label(root, "Earned", {0.0f, 62.0f}, {width, 44.0f}, 34,
                                             "0 <sprite=0>", BrevantGUiKit::INK);
    earned.bold = true;

    eng::Entity& meter = BrevantGUiKit::Node(root, "Meter", {0.0f, -10.0f}, {width, kMeterHeight});
    auto& self = root.AddComponent<BrevantGAdsBonusHandler>();
    self.m_meter = meter.GetComponent<eng::RectTransform>();
    self.m_earnedText = &earned;
    eng::Button& watch =
        BrevantGMenuFrame::VideoButton(root, "WatchAdsButton", {0.0f, -110.0f}, {300.0f, 84.0f}, "Claim x2");
    // Evaluate rewrites this text, so the button's starting caption is only a placeholder.
    self.m_claimText = BrevantGUiKit::ButtonText(watch);
    watch.GetEntity().AddComponent<BrevantHVideoAdButtonBehavior>();

    // Zones from left to right, coloured hot at the ends and cool in the middle, each named by
    // the multiplier a stop there locks.
    const float bounds[] = {0.0f, kMarkShares[0], kMarkShares[1], kMarkShares[2], kMarkShares[3], 1.0f};
    const glm::vec4 colours[] = {{0.93f, 0.33f, 0.25f, 1.0f},
                                 {1.0f, 0.66f, 0.2f, 1.0f},
                                 {0.36f, 0.8f, 0.3f, 1.0f},
                                 {1.0f, 0.66f, 0.2f, 1.0f},
                                 {0.93f, 0.33f, 0.25f, 1.0f}};
    // Has to match the zone choice in Evaluate, or the bar would show multipliers other than the
    // ones paid.
    const Zone zones[] = {kOuter, kInner, kMiddle, kInner, kOuter};
    for (int i = 0; i < 5; ++i) {
        // The end zones stop short of the frame's rounded corners.
        const float x0 = i == 0 ? kEndInset : bounds[i] * width;
        const float x1 = i == 4 ? width - kEndInset : bounds[i + 1] * width;
        eng::Entity* seg = eng::Entity::Create("Zone" + std::to_string(i), &meter);
        BrevantGUiKit::Rect(*seg, {0.0f, 0.5f}, {0.0f, 0.5f}, {x0, 0.0f}, {x1 - x0, kMeterHeight - 8.0f});
        auto& image = seg->AddComponent<eng::Image>();
        image.SetSprite("UI/White");
        image.color = colours[i];
        image.raycastTarget = false;
        eng::Text& label = BrevantGUiKit::Label(*seg, "Value", {0.0f, 0.0f}, {x1 - x0, kMeterHeight - 8.0f},
                                                16, "x" + eng::ShortFloat(zones[i].stopped));
        label.bold = true;
    }
    eng::Entity* frame = eng::Entity::Create("Frame", &meter);
    BrevantGUiKit::Stretch(*frame);
    auto& frameImage = frame->AddComponent<eng::Image>();
    frameImage.SetSprite(BrevantGMenuArt::METER_FRAME);
    frameImage.type = eng::Image::Sliced;
    frameImage.raycastTarget = false;

    // Uses the same shares as the zones and adds the marks from left to right, the order Evaluate
    // relies on.
    for (const float share : kMarkShares) {
        eng::Entity* mark = eng::Entity::Create("Mark", &meter);
        auto& rt = BrevantGUiKit::Rect(*mark, {0.0f, 0.5f}, {0.5f, 0.5f}, {share * width, 0.0f},
                                       {4.0f, kMeterHeight});
        auto& image = mark->AddComponent<eng::Image>();
        image.SetSprite("UI/White");
        image.color = glm::vec4(0.16f, 0.12f, 0.24f, 1.0f);
        image.raycastTarget = false;
        self.m_markers.emplace_back(&rt);
    }

    eng::Entity* arrow = eng::Entity::Create("Arrow", &meter);
    auto& arrowRect = BrevantGUiKit::Rect(*arrow, {0.0f, 1.0f}, {0.5f, 0.25f}, {0.0f, 0.0f}, {32.0f, 40.0f});
    auto& arrowImage = arrow->AddComponent<eng::Image>();
    arrowImage.SetSprite(BrevantGMenuArt::METER_ARROW);
    arrowImage.raycastTarget = false;
    self.m_arrow = &arrowRect;
    return self;
}

} // namespace Brevant
