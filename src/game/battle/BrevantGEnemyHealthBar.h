#pragma once
// The bar above a castle or unit: a meter for the health, a trailing "under" meter that catches
// up a moment after each hit, the health number (castles only) and a shield badge with its
// number while the shield holds anything.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGGameObjEnity;

class BrevantGEnemyHealthBar : public eng::Component {
public:
    /// Seconds the under meter waits after a hit before it follows.
    static constexpr float UNDER_METER_DELAY = 0.1f;
    /// Width units per second the under meter shrinks by.
    static constexpr float UNDER_METER_SPEED = 3.0f;

    /// The health number (shown for castles only); may be none.
    eng::Ref<eng::Text> m_text;
    /// The two meters; their width is their entity's local x scale.
    eng::Ref<eng::SpriteRenderer> m_meterUnder;
    eng::Ref<eng::SpriteRenderer> m_meter;
    /// The entity whose amounts it shows.
    eng::Ref<BrevantGGameObjEnity> m_owned;
    /// Full meter width in the bar's own units.
    static constexpr float FULL_WIDTH = 1.6f;
    /// Full meter width.
    float m_orgSize = FULL_WIDTH;
    float m_delayUnderMeterTimer = 0.0f;
    /// Shield badge, active while the shield holds anything; may be none.
    eng::Ref<eng::Entity> m_shieldObj;
    eng::Ref<eng::Text> m_shieldText;

    /// Binds the bar to an entity and refreshes it.
    void SetOwned(BrevantGGameObjEnity* owned);
    /// Meters, number and shield badge from the owner's amounts.
    void UpdateAmount();
    /// A hit: shows the bar, sets the meter (the under meter trails), restarts the delay.
    void OnTakeDamage();
    /// Replays the shield badge's appearance when it is shown.
    void ShieldProtect();

    float MeterWidth() const;
    float UnderMeterWidth() const;

    /// Builds a bar as a child of `owner` at `localY` above it: background, under meter, meter,
    /// shield badge, and for `withNumbers` a small world canvas with the health and shield numbers.
    /// `width` is the bar's world width: it is laid out FULL_WIDTH wide (m_orgSize) and scaled.
    static BrevantGEnemyHealthBar* Build(eng::Entity& owner, float localY, bool withNumbers, bool playerSide,
                                         float width = FULL_WIDTH);

protected:
    void Update() override;

private:
    void UpdateShield();
    void UpdateText();
    static void SetWidth(const eng::Ref<eng::SpriteRenderer>& meter, float width);
    static float Width(const eng::Ref<eng::SpriteRenderer>& meter);
};

} // namespace Brevant
