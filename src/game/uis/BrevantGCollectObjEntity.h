#pragma once
// One currency bar of a top bar with its fly-to effect: a burst of small icons leaps from a
// screen point, falls, then homes onto the bar's marker; each icon carries part of the amount and
// credits it through the bar's callback when it lands.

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

    /// Fly-to point; flying icons are created below it.
    eng::Ref<eng::Entity> m_marker;
    /// Icon template (hidden itself).
    eng::Ref<eng::Entity> m_collectObj;
    /// Icons in flight.
    std::vector<eng::Ref<BrevantGCollectObjAmount>> m_list;
    Callback m_onValueChanged;
    float m_gravityFactor = 1.0f;
    float m_timeFactor = 1.0f;
    Currency m_currency = Currency::Invalid;

    /// A burst of min(amount, MAX_OBJ) icons from an engine screen point (pixels, bottom-left
    /// origin); the amount is split over them.
    void AddObjs(int amount, glm::vec2 screenPos, float scale);
    /// One icon from a screen point after a delay; null without a marker or template.
    BrevantGCollectObjAmount* AddObj(glm::vec2 screenPos, float scale, float delayTimer);
    /// Icons are in flight (also those still waiting for their start).
    bool IsShowing() const;
    /// Hides the template and forgets the icons in flight.
    void ResetMe();
    /// The template's image takes the sprite at its native size.
    void SetIcon(const std::string& sprite);
    void SetCallBack(Callback callback) { m_onValueChanged = std::move(callback); }

    /// What every active bar has in flight, for the driver: one entry per icon.
    struct Flying {
        Currency currency = Currency::Invalid;
        int amount = 0;
    };
    static std::vector<Flying> AllFlying();
};

} // namespace Brevant
