#pragma once
// The top bar of a page: its currency bars laid out from the right edge and, on the battle HUD,
// the wave meter. Payments fly into its bars (credited on arrival through the callback the
// hosting page sets).
//
// Flying icons draw in the page's layer, in hierarchy order: build the top bar after the page's
// other content so they fly over it.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/uis/BrevantGCollectObjEntity.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGWaveMeter;

class BrevantGTopBarHandler : public eng::Component {
public:
    eng::Ref<BrevantGWaveMeter> m_waveMeter;
    std::vector<eng::Ref<BrevantGCollectObjEntity>> m_currencyBars;
    /// Gap between bars.
    float m_xSpace = 15.0f;

    /// Height of the row of bars, and the margin kept below the screen's top (canvas units).
    static constexpr float BAR_HEIGHT = 48.0f;
    static constexpr float TOP_MARGIN = 8.0f;
    /// Widest a bar gets; with many currencies the bars narrow to share the width.
    static constexpr float MAX_BAR_WIDTH = 130.0f;

    /// Starts a burst of `amount` at the bar of that currency from an engine screen point and
    /// returns the bar; null (and no burst) when no bar has that currency.
    BrevantGCollectObjEntity* CollectCurrency(Currency currency, int amount, glm::vec2 screenPos);
    /// The first bar of that currency, or null.
    BrevantGCollectObjEntity* GetCollectHandler(Currency currency) const;
    /// Some active bar has icons in flight.
    bool IsCollecting() const;
    /// Every bar's arrival callback.
    void SetCallBack(const BrevantGCollectObjEntity::Callback& callback);
    /// Every bar's ResetMe.
    void ResetMe();
    /// Lays the active bars out from right to left.
    void UpdatePos();

    /// Builds a top bar across the top of `parent` with one bar per currency (right to left in
    /// the order given) and, when asked, the wave meter below it.
    static BrevantGTopBarHandler& Build(eng::Entity& parent, const std::vector<Currency>& currencies,
                                        bool withWaveMeter);

protected:
    void Start() override;
    void Update() override;

private:
    /// Keeps the bar below the part of the screen a notch or rounded corner covers.
    void FollowSafeArea();

    float m_topInset = -1.0f; // screen pixels last applied; -1 before the first
    float m_scaleFactor = -1.0f;
};

} // namespace Brevant
