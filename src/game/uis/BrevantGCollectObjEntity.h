#pragma once
// One currency bar of a top bar with its fly-to effect: a burst of small icons leaps from a
// screen point, falls, then homes onto the bar's marker; each icon carries part of the amount and
// credits it through the bar's callback when it lands.
//
// Every amount handed to a bar is credited exactly once: on arrival, or, when the bar goes away
// or is switched off with icons still in the air (a page closing, a scene reload), at once for
// everything still flying. A payment is never lost with its icons.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

/// The amount one flying icon carries.
class BrevantGCollectObjAmount : public eng::Component {
public:
    int m_amount = 0;
    void SetAmount(int amount) { m_amount = amount; }
    int GetAmount() const { return m_amount; }
};

class BrevantGCollectObjEntity : public eng::Component {
public:
    /// Called with (amount, currency) when an icon arrives.
    using Callback = std::function<void(int amount, Currency currency)>;
    /// Most icons in one burst.
    static constexpr int MAX_OBJ = 150;
    /// Sound of every arrival.
    static constexpr const char* ARRIVAL_SOUND = "coin_count";

    /// Fly-to point; flying icons are created below it.
    eng::Ref<eng::Entity> m_marker;
    /// Icon template (hidden itself).
    eng::Ref<eng::Entity> m_collectObj;
    /// Icons in flight.
    std::vector<eng::Ref<BrevantGCollectObjAmount>> m_list;
    Callback m_onValueChanged;
    /// Gravity scale of the burst (kept within [MIN_FACTOR, MAX_FACTOR]).
    float m_gravityFactor = 1.0f;
    /// Speed of the burst phase (kept within [MIN_FACTOR, MAX_FACTOR]).
    float m_timeFactor = 1.0f;
    Currency m_currency = Currency::Invalid;

    static constexpr float MIN_FACTOR = 0.1f;
    static constexpr float MAX_FACTOR = 5.0f;

    /// A burst of min(amount, MAX_OBJ) icons from an engine screen point (pixels, bottom-left
    /// origin); the amount is split over them. A bar that is switched off credits the amount
    /// at once instead.
    void AddObjs(int amount, glm::vec2 screenPos, float scale);
    /// One icon from a screen point after a delay; null without a marker or template, or when
    /// the bar is switched off. Its amount is 0 until set.
    BrevantGCollectObjAmount* AddObj(glm::vec2 screenPos, float scale, float delayTimer);
    /// Icons are in flight (also those still waiting for their start).
    bool IsShowing() const;
    /// Hides the template and ends every flight, crediting what the icons still carried.
    void ResetMe();
    /// The template's image takes the sprite at its native size.
    void SetIcon(const std::string& sprite);
    void SetCallBack(Callback callback) { m_onValueChanged = std::move(callback); }
    /// Sum of what the icons in flight carry.
    int AmountInFlight() const;

    /// What every active bar has in flight, for the driver: one entry per icon.
    struct Flying {
        Currency currency = Currency::Invalid;
        int amount = 0;
    };
    static std::vector<Flying> AllFlying();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The bar's record of one icon in flight; the amount is kept here too, so it is credited
    /// even if the icon's entity went away under us.
    struct InFlight {
        std::uint64_t id = 0;
        eng::Ref<BrevantGCollectObjAmount> icon;
        int amount = 0;
    };

    /// A fresh copy of the template below the marker.
    eng::Entity* CloneTemplate(eng::Entity& marker, const eng::Entity& templ) const;
    /// The whole flight of one icon: delay, burst, homing, arrival.
    eng::Sequence Fly(std::uint64_t id, eng::Ref<BrevantGCollectObjAmount> icon, float delayTimer,
                      glm::vec3 templateScale);
    /// The current amount of a record (read from its icon while that lives).
    static int AmountOf(InFlight& flight);
    /// Ends one flight with its credit; false when it had already ended.
    bool Land(std::uint64_t id, bool withSound);
    /// Ends every flight with its credit and removes the icons.
    void SettleAll();
    void Credit(int amount);
    void SetAmountOf(std::uint64_t id, int amount);

    std::vector<InFlight> m_inFlight;
    std::uint64_t m_nextId = 1;
};

} // namespace Brevant
