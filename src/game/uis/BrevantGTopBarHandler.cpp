/*
 * Assembles a page's top bar and keeps it in place. Build makes the root, a bar for each accepted
 * currency and, if asked, the wave meter, and stores refs that the other methods loop over,
 * skipping a ref that yields null. CollectCurrency finds its bar through GetCollectHandler and
 * starts the burst there, while SetCallBack and ResetMe pass straight on to the bars. Placement
 * has two independent parts: UpdatePos spreads the bars horizontally inside the root, and
 * FollowSafeArea moves the root vertically.
 */
#include "game/uis/BrevantGTopBarHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGTopBarArt.h"
#include "game/uis/BrevantGCoinText.h"
#include "game/uis/BrevantGExText.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGWaveMeter.h"

namespace Brevant {

namespace {

using Kit = BrevantGUiKit;

// The layout's width at the reference resolution: bars are sized to fit it.
constexpr float kReferenceWidth = 540.0f;
constexpr float kRightEdge = 10.0f;
constexpr float kIconSize = 46.0f;
constexpr float kFlyingIconSize = 40.0f;

// The name ends in the enum's number, so renumbering Currency changes which sprite a bar asks for.
std::string InlineIcon(Currency currency) {
    return "InlineIcon/" + std::to_string(static_cast<int>(currency));
}

// The bar's pivot and anchor are at the right middle, so its x is its right edge, which UpdatePos
// relies on. The children are placed from the bar's centre instead: at width 130 they work in a
// range from -65 to 65.
BrevantGCollectObjEntity& BuildBar(eng::Entity& topBar, Currency currency, float width) {
    eng::Entity* e = eng::Entity::Create(std::string(ToString(currency)) + "Bar", &topBar);
    Kit::Rect(*e, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {width, BrevantGTopBarHandler::BAR_HEIGHT});

    // The plate starts under the icon's middle, so the icon sits on its rounded end.
    const float plateLeft = kIconSize * 0.5f;
    // At width 130 the plate is 107 wide and centred at 11.5, so it runs from -42, the icon's
    // middle, to the bar's right edge at 65.
    Kit::Picture(*e, "Plate", BrevantGTopBarArt::PLATE, {plateLeft * 0.5f, 0.0f},
                 {width - plateLeft, BrevantGTopBarHandler::BAR_HEIGHT - 6.0f}, true);

    const float textLeft = kIconSize + 2.0f;
    // Width 130 gives a box 74 wide centred at 20: from -17, 2 units past the icon, to 57, 8 units
    // short of the right edge.
    eng::Text& count = Kit::Label(*e, "Count", {(textLeft - 8.0f) * 0.5f, 1.0f},
                                  {width - textLeft - 8.0f, BrevantGTopBarHandler::BAR_HEIGHT - 10.0f}, 24);
    count.bold = true;
    // A longer count shrinks from 24 towards 12 to stay inside the narrow box.
    count.bestFit = true;
    count.bestFitMinSize = 12;
    count.horizontalOverflow = eng::Text::Overflow;
    if (currency == Currency::Diamond) {
        count.GetEntity().AddComponent<BrevantGExText>().m_text = &count;
    } else {
        auto& counter = count.GetEntity().AddComponent<BrevantGCoinText>();
        counter.m_gcurrency = currency;
        counter.m_text = &count;
    }

    const glm::vec2 iconPos{-width * 0.5f + kIconSize * 0.5f, 0.0f};
    eng::Image& icon = Kit::Picture(*e, "Icon", InlineIcon(currency), iconPos, glm::vec2(kIconSize));
    icon.preserveAspect = true;

    // Last child: icons flying in draw over the plate and the count.
    eng::Entity& marker = Kit::Node(*e, "Marker", iconPos, glm::vec2(0.0f));
    eng::Image& templ =
        Kit::Picture(marker, "CollectObj", InlineIcon(currency), {0.0f, 0.0f}, glm::vec2(kFlyingIconSize));
    templ.preserveAspect = true;
    templ.GetEntity().AddComponent<BrevantGCollectObjAmount>();
    // Kept inactive so that the template itself does not show on top of the bar's icon.
    templ.GetEntity().SetActive(false);

    auto& bar = e->AddComponent<BrevantGCollectObjEntity>();
    bar.m_marker = &marker;
    bar.m_collectObj = &templ.GetEntity();
    bar.m_currency = currency;
    return bar;
}

BrevantGWaveMeter& BuildWaveMeter(eng::Entity& topBar) {
    eng::Entity* e = eng::Entity::Create("WaveMeter", &topBar);
    // Hangs from the row of bars: the meter's top middle sits 6 units below the root's bottom
    // edge, so it moves along when the root follows the safe area.
    Kit::Rect(*e, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {300.0f, 60.0f});
    auto& meter = e->AddComponent<BrevantGWaveMeter>();

    eng::Text& text = Kit::Label(*e, "WaveText", {0.0f, 16.0f}, {240.0f, 28.0f}, 22, "Wave 1/9");
    text.bold = true;
    meter.m_waveText = &text;

    eng::Entity& bar = Kit::Node(*e, "Meter", {-12.0f, -14.0f}, {220.0f, 22.0f});
    Kit::Picture(bar, "Back", BrevantGTopBarArt::METER_BACK, {0.0f, 0.0f}, {220.0f, 22.0f}, true);
    eng::Entity* fillArea = eng::Entity::Create("FillArea", &bar);
    Kit::Stretch(*fillArea);
    eng::Entity* fill = eng::Entity::Create("Fill", fillArea);
    auto& fillRect = Kit::Stretch(*fill);
    auto& fillImage = fill->AddComponent<eng::Image>();
    fillImage.SetSprite(BrevantGTopBarArt::METER_FILL);
    fillImage.type = eng::Image::Sliced;
    fillImage.raycastTarget = false;
    auto& slider = bar.AddComponent<eng::Slider>();
    slider.interactable = false; // a gauge, not a control
    slider.fillRect = &fillRect;
    slider.SetValueWithoutNotify(0.0f);
    meter.m_meter = &slider;

    // The gauge runs from -122 to 98, so a 40 wide icon centred at 110 covers its last 8 units.
    // Castle and chest share this place, which is why the chest starts hidden.
    const glm::vec2 endPos{110.0f, -14.0f};
    meter.m_castleIcon =
        &Kit::Picture(*e, "CastleIcon", BrevantGTopBarArt::CASTLE, endPos, glm::vec2(40.0f)).GetEntity();
    meter.m_chestIcon =
        &Kit::Picture(*e, "ChestIcon", BrevantGTopBarArt::CHEST, endPos, glm::vec2(40.0f)).GetEntity();
    meter.m_chestIcon->SetActive(false);
    return meter;
}

} // namespace

BrevantGTopBarHandler& BrevantGTopBarHandler::Build(eng::Entity& parent,
                                                    const std::vector<Currency>& currencies,
                                                    bool withWaveMeter) {
    BrevantGTopBarArt::RegisterAll();
    eng::Entity* e = eng::Entity::Create("TopBar", &parent);
    auto& rect = e->AddComponent<eng::RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, BAR_HEIGHT});
    rect.SetAnchoredPosition({0.0f, -TOP_MARGIN});
    auto& handler = e->AddComponent<BrevantGTopBarHandler>();

    std::vector<Currency> shown;
    for (Currency c : currencies) {
        // Invalid and Count bound the usable currencies. A value outside them costs only its own
        // bar; the rest of the list is still built.
        if (c <= Currency::Invalid || c >= Currency::Count) {
            eng::Log::Warning("[TopBar] no bar for currency " + std::to_string(static_cast<int>(c)));
            continue;
        }
        shown.push_back(c);
    }
    // Every top bar sizes its bars as if it held every currency: a page's bar laid over the
    // HUD's then covers it exactly where the two share their first currencies.
    const float n = static_cast<float>(Currency::Count);
    // With a Count of 4 the share would be (540 - 20 - 45) / 4 = 118.75; with 3 it would be 163.3
    // and the cap of 130 applies. A short currency list does not widen the bars.
    const float width =
        std::min(MAX_BAR_WIDTH, (kReferenceWidth - 2.0f * kRightEdge - (n - 1.0f) * handler.m_xSpace) / n);
    for (Currency c : shown) handler.m_currencyBars.emplace_back(&BuildBar(*e, c, width));
    if (withWaveMeter) handler.m_waveMeter = &BuildWaveMeter(*e);
    handler.UpdatePos();
    return handler;
}

BrevantGCollectObjEntity* BrevantGTopBarHandler::CollectCurrency(Currency currency, int amount,
                                                                 glm::vec2 screenPos) {
    BrevantGCollectObjEntity* bar = GetCollectHandler(currency);
    if (bar) bar->AddObjs(amount, screenPos, 1.0f);
    return bar;
}

// When a currency was listed twice both bars exist, but only the first is found here and so gets
// the bursts of CollectCurrency.
BrevantGCollectObjEntity* BrevantGTopBarHandler::GetCollectHandler(Currency currency) const {
    for (const auto& ref : m_currencyBars)
        if (BrevantGCollectObjEntity* bar = ref.Get(); bar && bar->m_currency == currency) return bar;
    return nullptr;
}

// A hidden or disabled bar does not count, even if it still reports icons as showing.
bool BrevantGTopBarHandler::IsCollecting() const {
    for (const auto& ref : m_currencyBars)
        if (const BrevantGCollectObjEntity* bar = ref.Get();
            bar && bar->IsActiveAndEnabled() && bar->IsShowing())
            return true;
    return false;
}

void BrevantGTopBarHandler::SetCallBack(const BrevantGCollectObjEntity::Callback& callback) {
    for (const auto& ref : m_currencyBars)
        if (BrevantGCollectObjEntity* bar = ref.Get()) bar->SetCallBack(callback);
}

void BrevantGTopBarHandler::ResetMe() {
    for (const auto& ref : m_currencyBars)
        if (BrevantGCollectObjEntity* bar = ref.Get()) bar->ResetMe();
}

// Starts 10 units in from the right edge and steps left by each bar's width plus the gap: three
// bars 130 wide land at -10, -155 and -300. Update does not call this, so run it again after
// showing or hiding a bar.
void BrevantGTopBarHandler::UpdatePos() {
    float x = -kRightEdge;
    for (const auto& ref : m_currencyBars) {
        BrevantGCollectObjEntity* bar = ref.Get();
        // A hidden bar takes no space, so the bars after it close up to the right.
        if (!bar || !bar->GetEntity().ActiveSelf()) continue;
        auto* rect = bar->GetEntity().GetComponent<eng::RectTransform>();
        if (!rect) continue;
        rect->SetAnchoredPosition({x, 0.0f});
        x -= rect->Size().x + m_xSpace;
    }
}

// Build has already laid the bars out; doing it again picks up bars hidden, or a gap changed,
// between Build and the first frame.
void BrevantGTopBarHandler::Start() {
    UpdatePos();
    FollowSafeArea();
}

void BrevantGTopBarHandler::Update() { FollowSafeArea(); }

void BrevantGTopBarHandler::FollowSafeArea() {
    auto* rect = GetEntity().GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!rect || !canvas) return;
    const eng::ScreenRect safe = eng::Screen::SafeArea();
    // Screen y grows upwards, so safe.y + safe.height is the safe area's top. A 2400 high screen
    // whose safe area ends at 2300 gives an inset of 100 pixels.
    const float inset = std::max(0.0f, static_cast<float>(eng::Screen::Height()) - (safe.y + safe.height));
    const float scale = canvas->ScaleFactor();
    // Runs every frame, so the rect is touched only on a change. The stored -1 cannot equal an
    // inset clamped to 0 or more, so the first call with a canvas applies the position.
    if (inset == m_topInset && scale == m_scaleFactor) return;
    m_topInset = inset;
    m_scaleFactor = scale;
    // Pixels become canvas units: an inset of 100 at scale 2 is 50 units, putting the root at y
    // -58. A scale of zero counts as no inset, which avoids the division.
    const float units = scale > 0.0f ? inset / scale : 0.0f;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, -TOP_MARGIN - units});
}

} // namespace Brevant
