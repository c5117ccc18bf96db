#pragma once
// A level meter: a bar filled to the level's share of the highest level, and "curr/max" on it.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Image;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGLvlMeterHelper : public eng::Component {
public:
    /// The fill (a horizontally filled image).
    eng::Ref<eng::Image> m_meter;
    eng::Ref<eng::Text> m_lvlText;

    /// "curr/max"; the fill is curr / max clamped to 0..1 (0 for a max of 0 or less).
    void UpdateAmount(int curr, int max);

    /// Builds a meter of `size` at `pos` on `parent`, named "LvlMeter".
    static BrevantGLvlMeterHelper& Build(eng::Entity& parent, glm::vec2 pos, glm::vec2 size);
};

} // namespace Brevant
