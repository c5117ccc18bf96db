#pragma once
// The spawn row's larder: a round meter that fills with the player's food production while a
// wave is fought; each full turn stores one food. The spawn cards are bought with the stored food.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGFoodMeter : public eng::Component {
public:
    /// Scale the count label pops to when the count changes.
    static constexpr float TEXT_POP_SCALE = 1.15f;

    /// Radial fill, 0..1 towards the next food.
    eng::Ref<eng::Image> m_meter;
    /// Stored food.
    int m_foodCount = 0;
    eng::Ref<eng::Text> m_foodCountText;

    /// No food, an empty meter.
    void ResetMe();
    int GetFoodCount() const { return m_foodCount; }
    /// Progress towards the next food, 0..1.
    float GetFill() const { return m_fill; }
    /// Stores more food (a negative amount is refused).
    void AddFoodCount(int food);
    /// Takes food out, never below 0 (a negative amount is refused).
    void RemoveFoodCount(int foodNeeded);
    /// "<sprite=4> {count}".
    void UpdateText();

    /// Builds the meter (dial, fill, food icon and count) as a child of `parent` at `pos`.
    static BrevantGFoodMeter& Build(eng::Entity& parent, glm::vec2 pos, float size);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetFill(float fill);
    void PopText();

    float m_fill = 0.0f;
};

} // namespace Brevant
