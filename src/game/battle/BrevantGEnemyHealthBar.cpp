/*
 * Shows an entity's health and shield as a bar that trails behind each hit. Build lays out the
 * sprites and labels, SetOwned ties the bar to its entity, and from then on the amounts are read
 * from that owner on each refresh. UpdateAmount sets both meters at once, while OnTakeDamage moves
 * just the front meter and starts a delay, after which Update lets the under meter follow. With
 * the two level and the health at zero, Update switches the bar off.
 */
#include "game/battle/BrevantGEnemyHealthBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGCastleArt.h"
#include "game/battle/BrevantGGameObjEnity.h"
#include "helpers/BrevantHScaleOnEnable.h"

namespace Brevant {

namespace {

// Bars draw over bodies and projectiles.
constexpr int kBarSortingOrder = 60;

eng::SpriteRenderer* AddSprite(eng::Entity& parent, const char* name, const std::string& sprite,
                               const glm::vec3& position, const glm::vec3& scale, int order) {
    eng::Entity* e = eng::Entity::Create(name, &parent);
    e->GetTransform().SetLocalPosition(position);
    e->GetTransform().SetLocalScale(scale);
    auto& r = e->AddComponent<eng::SpriteRenderer>();
    r.SetSprite(sprite);
    r.sortingOrder = order;
    return &r;
}

eng::Text* AddLabel(eng::Entity& parent, const char* name, const glm::vec3& position, int fontSize) {
    // A small world canvas: 100 canvas units to the world unit. Built switched off, so the
    // canvas wakes only once it knows it lives in the world (an overlay canvas would take over
    // its transform and size on waking).
    eng::Entity* holder = eng::Entity::Create(name, &parent);
    holder->SetActive(false);
    holder->AddComponent<eng::RectTransform>().SetSize(glm::vec2(180.0f, 50.0f));
    auto& canvas = holder->AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.scaleWithScreenSize = false;
    // Five steps above the bar's base order puts the numbers over the shield badge, which sits at
    // three.
    canvas.sortingOrder = kBarSortingOrder + 5;
    holder->GetTransform().SetLocalPosition(position);
    // At this scale the 180 by 50 canvas covers 1.8 by 0.5 units of its parent.
    holder->GetTransform().SetLocalScale(glm::vec3(0.01f));

    eng::Entity* textEntity = eng::Entity::Create("Text", holder);
    textEntity->AddComponent<eng::RectTransform>().SetSize(glm::vec2(180.0f, 50.0f));
    auto& text = textEntity->AddComponent<eng::Text>();
    text.fontSize = fontSize;
    text.bold = true;
    text.alignment = eng::Text::MiddleCenter;
    text.horizontalOverflow = eng::Text::Overflow;
    text.raycastTarget = false;
    text.outlineColor = glm::vec4(0.1f, 0.08f, 0.12f, 1.0f);
    text.outlineWidth = 2.5f;
    holder->SetActive(true);
    return &text;
}

} // namespace

// A null owner leaves the meters as they are, because UpdateAmount returns at once without one.
void BrevantGEnemyHealthBar::SetOwned(BrevantGGameObjEnity* owned) {
    m_owned = owned;
    UpdateAmount();
}

void BrevantGEnemyHealthBar::UpdateAmount() {
    BrevantGGameObjEnity* owner = m_owned.Get();
    if (!owner) return;
    // With m_orgSize at 1.6, a quarter of the health left gives a width of 0.4. Both meters take
    // it, so a refresh or heal shows no trail.
    const float width = m_orgSize * owner->m_healthDesc.GetAmountPercentage();
    SetWidth(m_meter, width);
    SetWidth(m_meterUnder, width);
    UpdateText();
    UpdateShield();
}

void BrevantGEnemyHealthBar::OnTakeDamage() {
    BrevantGGameObjEnity* owner = m_owned.Get();
    if (!owner) return;
    // A unit's bar is hidden at creation, so its first hit has to switch it on before Update can
    // run the trail.
    if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
    SetWidth(m_meter, m_orgSize * owner->m_healthDesc.GetAmountPercentage());
    UpdateText();
    // Each hit restarts the wait, so in a quick series of hits the under meter holds its width
    // until the pause is long enough.
    m_delayUnderMeterTimer = UNDER_METER_DELAY;
    UpdateShield();
}

void BrevantGEnemyHealthBar::ShieldProtect() {
    eng::Entity* badge = m_shieldObj.Get();
    if (!badge || !badge->ActiveSelf()) return;
    // Switching off and on again makes the enable-driven pop play once more. A hidden badge was
    // already turned away above, so a block never reveals one that should stay hidden.
    badge->SetActive(false);
    badge->SetActive(true);
}

float BrevantGEnemyHealthBar::MeterWidth() const { return Width(m_meter); }

float BrevantGEnemyHealthBar::UnderMeterWidth() const { return Width(m_meterUnder); }

void BrevantGEnemyHealthBar::Update() {
    BrevantGGameObjEnity* owner = m_owned.Get();
    if (!owner) return;
    const float meter = Width(m_meter);
    const float under = Width(m_meterUnder);
    // The exact float comparison works because the catch-up ends by writing the meter's own width,
    // so the two do become equal.
    if (under != meter) {
        m_delayUnderMeterTimer -= eng::Time::DeltaTime();
        if (m_delayUnderMeterTimer <= 0.0f) {
            // A drop from 1.6 to 1.0 waits 0.1 s, then shrinks at 3 units per second and takes
            // about 0.2 s. The max stops it from passing the meter. An under meter shorter than
            // the meter jumps to it instead.
            if (under > meter)
                SetWidth(m_meterUnder, std::max(meter, under - UNDER_METER_SPEED * eng::Time::DeltaTime()));
            else
                SetWidth(m_meterUnder, meter);
        }
    } else if (owner->m_healthDesc.m_amount <= 0.0f) {
        // Reached only when the trail has caught up, so the killing hit is still seen draining
        // before the bar goes.
        GetEntity().SetActive(false);
    }
}

void BrevantGEnemyHealthBar::UpdateShield() {
    BrevantGGameObjEnity* owner = m_owned.Get();
    if (!owner) return;
    const bool shown = owner->m_shieldDesc.m_amount > 0.0f;
    // SetActive is called only on a change. Calling it on each refresh could disturb the badge's
    // pop, which belongs to the moment it appears.
    if (eng::Entity* badge = m_shieldObj.Get(); badge && badge->ActiveSelf() != shown)
        badge->SetActive(shown);
    if (eng::Text* label = m_shieldText.Get())
        label->text = std::to_string(owner->m_shieldDesc.GetDisplayAmount());
}

void BrevantGEnemyHealthBar::UpdateText() {
    BrevantGGameObjEnity* owner = m_owned.Get();
    eng::Text* label = m_text.Get();
    if (!owner || !label) return;
    label->text = std::to_string(owner->m_healthDesc.GetDisplayAmount());
    const bool shown = owner->IsCastle();
    // This switches the text entity itself, not the canvas that holds it.
    if (label->GetEntity().ActiveSelf() != shown) label->GetEntity().SetActive(shown);
}

// Only x changes, so the thickness given in Build stays. A missing meter is skipped.
void BrevantGEnemyHealthBar::SetWidth(const eng::Ref<eng::SpriteRenderer>& meter, float width) {
    eng::SpriteRenderer* r = meter.Get();
    if (!r) return;
    eng::Transform& t = r->GetTransform();
    glm::vec3 s = t.LocalScale();
    s.x = width;
    t.SetLocalScale(s);
}

float BrevantGEnemyHealthBar::Width(const eng::Ref<eng::SpriteRenderer>& meter) {
    const eng::SpriteRenderer* r = meter.Get();
    // A missing meter counts as 0 wide, so with both missing Update sees them as equal.
    return r ? r->GetTransform().LocalScale().x : 0.0f;
}

// The bar comes back unbound and its meters full; SetOwned must follow before it shows real
// amounts. The entities are created under the owner's entity, and the returned pointer refers to a
// component there.
BrevantGEnemyHealthBar* BrevantGEnemyHealthBar::Build(eng::Entity& owner, float localY, bool withNumbers,
                                                      bool playerSide, float width) {
    BrevantGCastleArt::RegisterAll();
    // The negated comparison also catches NaN, which would otherwise end up in the root's scale.
    if (!(width > 0.0f) || !std::isfinite(width)) {
        eng::Log::Warning("BrevantGEnemyHealthBar: a bar without a usable width gets the full 1.6");
        width = FULL_WIDTH;
    }
    eng::Entity* root = eng::Entity::Create("HealthBar", &owner);
    root->GetTransform().SetLocalPosition(glm::vec3(0.0f, localY, 0.0f));
    // The bar is laid out FULL_WIDTH wide and scaled to the asked width, so its meters and their
    // catch-up speed read the same on a castle and on a soldier.
    root->GetTransform().SetLocalScale(glm::vec3(width / FULL_WIDTH));
    auto& bar = root->AddComponent<BrevantGEnemyHealthBar>();
    // The meters keep working in layout units whatever the world width: a 0.8 wide bar has a root
    // scale of 0.5 and still runs from 0 to 1.6.
    bar.m_orgSize = FULL_WIDTH;

    // The meters are one bar unit wide at scale 1 and grow from their left end.
    const float left = -0.5f * FULL_WIDTH;
    const float thick = withNumbers ? 1.6f : 1.4f;
    AddSprite(*root, "Back", "Bar/Back", glm::vec3(left - 0.04f, 0.0f, 0.0f),
              glm::vec3(FULL_WIDTH + 0.08f, thick + 0.35f, 1.0f), kBarSortingOrder);
    // The under meter is one step below the front meter in sorting order, so just the part longer
    // than the front meter shows.
    bar.m_meterUnder = AddSprite(*root, "Under", "Bar/Under", glm::vec3(left, 0.0f, 0.0f),
                                 glm::vec3(FULL_WIDTH, thick, 1.0f), kBarSortingOrder + 1);
    bar.m_meter =
        AddSprite(*root, "Meter", playerSide ? "Bar/Player" : "Bar/Opp", glm::vec3(left, 0.0f, 0.0f),
                  glm::vec3(FULL_WIDTH, thick, 1.0f), kBarSortingOrder + 2);

    eng::Entity* badge = eng::Entity::Create("Shield", root);
    badge->GetTransform().SetLocalPosition(glm::vec3(left - 0.22f, 0.0f, 0.0f));
    const float badgeScale = withNumbers ? 1.0f : 1.1f;
    badge->GetTransform().SetLocalScale(glm::vec3(badgeScale));
    auto& badgeSprite = badge->AddComponent<eng::SpriteRenderer>();
    badgeSprite.SetSprite("Bar/Shield");
    badgeSprite.sortingOrder = kBarSortingOrder + 3;
    // The badge pops in whenever it is shown, which is also how a blocked hit reads.
    auto& pop = badge->AddComponent<BrevantHScaleOnEnable>();
    // The pop is given the badge's own scale as its rest size, so the two values must be changed
    // together.
    pop.SetOrgScale(glm::vec3(badgeScale));
    pop.m_speedFactor = 4.0f;
    bar.m_shieldObj = badge;

    if (withNumbers) {
        bar.m_text = AddLabel(*root, "HealthText", glm::vec3(0.0f, 0.22f, 0.0f), 26);
        // The shield number hangs under the badge, so it appears and vanishes with it. Without
        // numbers both label references stay empty and the updates skip them.
        bar.m_shieldText = AddLabel(*badge, "ShieldText", glm::vec3(0.0f, 0.0f, 0.0f), 20);
    }
    // Hidden until UpdateShield finds a shield amount above zero.
    badge->SetActive(false);
    return &bar;
}

} // namespace Brevant
