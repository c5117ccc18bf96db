#pragma once
// The bonus meter of the end-of-battle menu: an arrow swings along a bar of zones, and the zone
// it stands in gives the multiplier a rewarded video would pay on the battle's coins. While it
// moves the label shows the zone's lower value; stopping it (the video button) locks the higher
// one.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGAdsBonusHandler : public eng::Component {
public:
    /// Marks along the meter, x from its left edge; the first two and the last two bound the zones.
    std::vector<eng::Ref<eng::RectTransform>> m_markers;
    /// The bar; its width is the arrow's travel.
    eng::Ref<eng::RectTransform> m_meter;
    /// The arrow, x from the meter's left edge.
    eng::Ref<eng::RectTransform> m_arrow;
    /// "Claim x{0}".
    eng::Ref<eng::Text> m_claimText;
    /// "{0} <sprite=0>".
    eng::Ref<eng::Text> m_earnedText;
    /// The base amount.
    int m_coins = 0;
    /// Seconds of motion.
    float m_time = 0.0f;
    float m_multiplier = 1.0f;
    float m_speedFactor = 0.5f;
    /// The arrow is frozen.
    bool m_stop = false;

    /// Starts over for a base amount: arrow at the left end, running.
    void ResetMe(int coins);
    /// Freezes the arrow and locks the zone's higher multiplier.
    void Stop();
    /// Lets the arrow run on from where it was.
    void Resume();
    /// The coins the multiplier adds on top of the base amount.
    int GetRewardCoins() const;
    float GetMultiplyFactor() const { return m_multiplier; }
    /// The arrow's x from the meter's left edge.
    float ArrowX() const;

    /// A meter of `width` at `pos` under `parent`, with its zones, marks, arrow, the earned label
    /// above and the video button "WatchAdsButton" below, whose text is the claim label.
    static BrevantGAdsBonusHandler& Build(eng::Entity& parent, glm::vec2 pos, float width);

protected:
    void Update() override;

private:
    /// The multiplier of the arrow's zone, moving or stopped, stored and shown.
    void Evaluate(bool stopped);
    float MarkX(std::size_t index) const;
};

} // namespace Brevant
