#pragma once
// The spawn row's food store: a meter that fills with the food production rate in game time and
// yields one food each time it is full, with the count beside it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGFoodMeter : public eng::Component {
public:
    /// Count text pattern ({0} the food count).
    static constexpr const char* FOOD_TEXT = "<sprite=4> {0}";
    /// The count pops to this scale whenever it changes.
    static constexpr float POP_SCALE = 1.15f;

    /// Filled image, 0..1.
    eng::Ref<eng::Image> m_meter;
    int m_foodCount = 0;
    eng::Ref<eng::Text> m_foodCountText;

    /// No food, empty meter.
    void ResetMe();
    int GetFoodCount() const { return m_foodCount; }
    void AddFoodCount(int food);
    /// Takes food away, never below none.
    void RemoveFoodCount(int foodNeeded);
    void UpdateText();
    /// How full the meter is, 0..1.
    float GetFill() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetFill(float fill);
    void Pop();
    float m_fill = 0.0f;
};

} // namespace Brevant
