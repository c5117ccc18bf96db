/*
 * Pays out a currency amount as icons that burst from a screen point and home in on a marker, each
 * crediting its share when it lands. AddObjs splits the amount, AddObj clones an icon and starts
 * its Fly sequence, and Fly ends in Land. m_inFlight holds the flights not yet credited; an entry
 * leaves it before its Credit call, so no flight is paid twice. When the bar is disabled,
 * destroyed or reset, SettleAll pays what is still flying in one sum.
 */
#include "game/uis/BrevantGCollectObjEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

namespace {
// The burst: a leap up and sideways under strong gravity, for half a second of phase time.
constexpr float kLeapX = 600.0f;
constexpr float kLeapY = 800.0f;
constexpr float kGravity = -6000.0f;
constexpr float kBurstPhase = 0.5f;
// Homing ends this close to the marker; below kShrinkDistance the icon shrinks to 65 %.
constexpr float kArrivalDistance = 5.0f;
constexpr float kShrinkDistance = 250.0f;
// Start points scatter by up to this share of the screen width around the payment's point.
constexpr float kScatter = 0.05f;

// Applied at each use rather than once, so a factor changed during a flight is kept within the
// limits too.
float ClampFactor(float f) {
    return eng::Clamp(f, BrevantGCollectObjEntity::MIN_FACTOR, BrevantGCollectObjEntity::MAX_FACTOR);
}

std::string CurrencyLabel(Currency currency) { return ToString(currency); }
} // namespace

void BrevantGCollectObjEntity::Awake() {
    if (eng::Entity* templ = m_collectObj.Get()) templ->SetActive(false);
}

void BrevantGCollectObjEntity::AddObjs(int amount, glm::vec2 screenPos, float scale) {
    const int count = std::min(amount, MAX_OBJ);
    if (count <= 0) return;
    if (!IsActiveAndEnabled() || !m_marker || !m_collectObj) {
        // Nothing can fly: the payment still has to reach the player.
        eng::Log::Info("[Collect] " + CurrencyLabel(m_currency) + " bar '" + GetEntity().Name() +
                       "' cannot show a burst now; " + std::to_string(amount) + " credited at once");
        Credit(amount);
        return;
    }
    // Each icon carries this much and the last one takes the remainder. If MAX_OBJ were 10, an
    // amount of 57 would give nine icons of 5 and a last one of 12, while an amount of 3 gives
    // three icons of 1.
    const int per = std::max(1, amount / MAX_OBJ);
    const float spread = kScatter * static_cast<float>(eng::Screen::Width());
    int given = 0;
    for (int i = 0; i < count; ++i) {
        const float u = eng::Random::Range(-1.0f, 1.0f);
        const float v = eng::Random::Range(-1.0f, 1.0f);
        const float delay = eng::Random::Range(0.0f, 0.2f);
        const int share = i == count - 1 ? amount - per * (count - 1) : per;
        BrevantGCollectObjAmount* icon = AddObj(screenPos + glm::vec2(u, v) * spread, scale, delay);
        if (!icon) break;
        icon->SetAmount(share);
        given += share;
    }
    // Shares whose icons could not be made are credited right away, so the flying and the credited
    // parts still add up to the amount.
    if (given < amount) Credit(amount - given);
}

BrevantGCollectObjAmount* BrevantGCollectObjEntity::AddObj(glm::vec2 screenPos, float scale,
                                                           float delayTimer) {
    eng::Entity* marker = m_marker.Get();
    eng::Entity* templ = m_collectObj.Get();
    if (!marker || !templ) {
        eng::Log::Warning("[Collect] bar '" + GetEntity().Name() + "' has no marker or icon template");
        return nullptr;
    }
    if (!IsActiveAndEnabled()) return nullptr;

    eng::Entity* e = CloneTemplate(*marker, *templ);
    auto* amount = e->GetComponent<BrevantGCollectObjAmount>();
    if (!amount) amount = &e->AddComponent<BrevantGCollectObjAmount>();
    const glm::vec3 templateScale = templ->GetTransform().LocalScale();
    e->GetTransform().SetLocalScale(templateScale * scale);

    // The canvas maps the screen point onto its plane; the flight then runs in the marker's space.
    eng::Canvas* canvas = nullptr;
    if (auto* rect = marker->GetComponent<eng::RectTransform>()) canvas = rect->GetCanvas();
    if (!canvas) canvas = marker->GetComponentInParent<eng::Canvas>();
    const glm::vec3 world = canvas ? canvas->FromScreen(screenPos) : glm::vec3(screenPos, 0.0f);
    // The icon is a child of the marker, so its local position is also its remaining offset from
    // the target, and Fly can simply steer it to zero.
    glm::vec3 local = marker->GetTransform().InverseTransformPoint(world);
    local.z = 0.0f;
    e->GetTransform().SetLocalPosition(local);
    e->SetActive(true);

    // The flight is known by an id and not by its icon, because the icon may be destroyed before
    // Land runs.
    const std::uint64_t id = m_nextId++;
    // The entry has to be in place before the sequence starts, since Land finds the amount to
    // credit through it.
    m_inFlight.push_back({id, amount, amount->GetAmount()});
    m_list.emplace_back(amount);
    StartSequence(Fly(id, amount, delayTimer, templateScale));
    return amount;
}

// Copies by hand the parts a flying icon needs: rotation, rect, image and amount. The clone stays
// inactive until AddObj has scaled and placed it, so it does not show up on the marker first.
eng::Entity* BrevantGCollectObjEntity::CloneTemplate(eng::Entity& marker, const eng::Entity& templ) const {
    eng::Entity* e = eng::Entity::Create(templ.Name(), &marker);
    e->SetActive(false);
    e->GetTransform().SetLocalRotation(templ.GetTransform().LocalRotation());
    auto& rect = e->AddComponent<eng::RectTransform>();
    if (const auto* from = templ.GetComponent<eng::RectTransform>()) {
        // With both anchors on one point the size delta is the full size, so the template's
        // resolved size can be copied whatever its own anchors are.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot(from->Pivot());
        rect.SetSizeDelta(from->Size());
    }
    if (const auto* from = templ.GetComponent<eng::Image>()) {
        auto& image = e->AddComponent<eng::Image>();
        image.sprite = from->sprite;
        image.color = from->color;
        image.type = from->type;
        image.preserveAspect = from->preserveAspect;
        image.raycastTarget = false; // flying icons never take a touch
    }
    if (const auto* from = templ.GetComponent<BrevantGCollectObjAmount>())
        e->AddComponent<BrevantGCollectObjAmount>().SetAmount(from->GetAmount());
    return e;
}

eng::Sequence BrevantGCollectObjEntity::Fly(std::uint64_t id, eng::Ref<BrevantGCollectObjAmount> icon,
                                            float delayTimer, glm::vec3 templateScale) {
    if (delayTimer > 0.0f) {
        // The icon is hidden during the delay instead of being created later, so its amount
        // already counts as in flight and SettleAll can pay it.
        if (auto* c = icon.Get()) c->GetEntity().SetActive(false);
        co_await eng::Seconds(delayTimer);
        if (auto* c = icon.Get()) c->GetEntity().SetActive(true);
    }

    // Burst. The draws keep this order so a seeded run replays the same flight.
    const float speedFactor = 1.0f + eng::Random::Range(0.0f, 0.1f);
    // The random head start makes bursts differ in length: at a time factor of 1 they last between
    // 0.4 and 0.5 seconds.
    float phase = eng::Random::Range(0.0f, 0.1f);
    const float a = eng::Random::Range(-1.0f, 1.0f);
    const float b = eng::Random::Range(0.35f, 1.0f);
    const float direction = eng::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    const float extraGravity = eng::Random::Range(0.0f, 0.35f);
    // The sideways speed is within 600 either way and the upward speed is 280 to 800. At 800, with
    // a gravity factor of 1 and no extra gravity, the icon peaks after about 0.13 seconds, some 53
    // units up, and then falls.
    glm::vec3 velocity(a * kLeapX, b * kLeapY, 0.0f);
    while (phase < kBurstPhase) {
        BrevantGCollectObjAmount* c = icon.Get();
        // A lost icon ends only the animation: the homing loop is skipped as well, and Land still
        // credits the entry by its id.
        if (!c) break;
        const float dt = eng::Time::DeltaTime();
        eng::Transform& t = c->GetTransform();
        velocity += glm::vec3(0.0f, kGravity, 0.0f) * dt * (ClampFactor(m_gravityFactor) + extraGravity);
        t.SetLocalPosition(t.LocalPosition() + velocity * dt);
        glm::vec3 euler = t.LocalEulerAngles();
        euler.z += direction * speedFactor * 2.0f * glm::length(velocity) * dt;
        t.SetLocalEulerAngles(euler);
        phase += dt * ClampFactor(m_timeFactor);
        co_await eng::NextFrame();
    }

    // Homing: the smoothing shortens as the timer runs, so late icons catch up.
    float timer = 0.0f;
    glm::vec3 homingVelocity(0.0f);
    while (BrevantGCollectObjAmount* c = icon.Get()) {
        eng::Transform& t = c->GetTransform();
        if (glm::length(t.LocalPosition()) < kArrivalDistance) break;
        const float dt = eng::Time::DeltaTime();
        // The smoothing time falls from 0.86 to 0.11 as the timer goes from 0 to 1. The timer runs
        // at three times real speed, so this takes about a third of a second.
        const float smooth = (1.0f - eng::Clamp01(timer)) * 0.75f + 0.11f;
        const glm::vec3 p =
            eng::SmoothDamp(t.LocalPosition(), glm::vec3(0.0f), homingVelocity, smooth, eng::kInfinity, dt);
        t.SetLocalPosition(p);
        // At 200 units from the marker the icon has 200 / 250 = 0.8 of the template's scale; from
        // 162.5 units inwards it stays at 0.65.
        t.SetLocalScale(templateScale * eng::Clamp(glm::length(p) / kShrinkDistance, 0.65f, 1.0f));
        timer += 3.0f * dt;
        co_await eng::NextFrame();
    }
    Land(id, true);
}

// The entry's amount is noted when the icon is made, before AddObjs sets the share, so a living
// icon's own figure wins. It is written back to the entry, which then serves once the icon is
// gone.
int BrevantGCollectObjEntity::AmountOf(InFlight& flight) {
    if (const BrevantGCollectObjAmount* c = flight.icon.Get()) flight.amount = c->GetAmount();
    return flight.amount;
}

bool BrevantGCollectObjEntity::Land(std::uint64_t id, bool withSound) {
    auto it =
        std::find_if(m_inFlight.begin(), m_inFlight.end(), [id](const InFlight& f) { return f.id == id; });
    // SettleAll may already have paid and removed this flight; a sequence that ends afterwards
    // then credits nothing.
    if (it == m_inFlight.end()) return false;
    const int amount = AmountOf(*it);
    BrevantGCollectObjAmount* icon = it->icon.Get();
    // Erased before Credit, whose callback may start a new burst: that would grow m_inFlight and
    // could invalidate the iterator.
    m_inFlight.erase(it);
    m_list.erase(
        std::remove_if(m_list.begin(), m_list.end(),
                       [icon](const eng::Ref<BrevantGCollectObjAmount>& r) { return !r || r == icon; }),
        m_list.end());
    Credit(amount);
    if (withSound) TAVIK::BrevantTAVIKAudioManager::Play(ARRIVAL_SOUND);
    if (icon) eng::Destroy(&icon->GetEntity());
    return true;
}

void BrevantGCollectObjEntity::SettleAll() {
    if (m_inFlight.empty()) return;
    // Taken out first: the callback may start a new burst or reset the bar.
    std::vector<InFlight> flights = std::move(m_inFlight);
    // A moved-from vector is valid but its content is unspecified, so it is cleared to be surely
    // empty.
    m_inFlight.clear();
    m_list.clear();
    int total = 0;
    for (InFlight& flight : flights) {
        total += AmountOf(flight);
        if (BrevantGCollectObjAmount* icon = flight.icon.Get()) eng::Destroy(&icon->GetEntity());
    }
    // The callback gets one sum here, not one call for each icon as with landings.
    Credit(total);
}

void BrevantGCollectObjEntity::Credit(int amount) {
    if (amount <= 0) return;
    if (!m_onValueChanged) {
        eng::Log::Warning("[Collect] " + CurrencyLabel(m_currency) + " bar '" + GetEntity().Name() +
                          "' has no callback; " + std::to_string(amount) + " not credited");
        return;
    }
    m_onValueChanged(amount, m_currency);
}

void BrevantGCollectObjEntity::OnDisable() { SettleAll(); }

// If OnDisable has already settled the flights, this finds the list empty and pays nothing more.
void BrevantGCollectObjEntity::OnDestroy() { SettleAll(); }

bool BrevantGCollectObjEntity::IsShowing() const { return !m_inFlight.empty(); }

int BrevantGCollectObjEntity::AmountInFlight() const {
    int total = 0;
    for (const InFlight& flight : m_inFlight) {
        const BrevantGCollectObjAmount* c = flight.icon.Get();
        total += c ? c->GetAmount() : flight.amount;
    }
    return total;
}

void BrevantGCollectObjEntity::ResetMe() {
    if (eng::Entity* templ = m_collectObj.Get()) templ->SetActive(false);
    // Sequences are stopped before settling, because the callback may start a new burst; stopping
    // afterwards would kill its flights and leave their amounts uncredited.
    StopAllSequences();
    SettleAll();
}

void BrevantGCollectObjEntity::SetIcon(const std::string& sprite) {
    eng::Entity* templ = m_collectObj.Get();
    eng::Image* image = templ ? templ->GetComponent<eng::Image>() : nullptr;
    if (!image) {
        eng::Log::Warning("[Collect] bar '" + GetEntity().Name() + "' has no icon template image for '" +
                          sprite + "'");
        return;
    }
    // The template takes the new sprite's size only when the sprite was set. Icons already in
    // flight keep their old look, since each copied the template when it was made.
    if (image->SetSprite(sprite)) image->SetNativeSize();
}

std::vector<BrevantGCollectObjEntity::Flying> BrevantGCollectObjEntity::AllFlying() {
    std::vector<Flying> out;
    for (BrevantGCollectObjEntity* bar :
         eng::Scene::Current().FindObjectsOfType<BrevantGCollectObjEntity>()) {
        for (InFlight& flight : bar->m_inFlight) out.push_back({bar->m_currency, AmountOf(flight)});
    }
    return out;
}

} // namespace Brevant
