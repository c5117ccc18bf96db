#pragma once
// Optional settings on a touch target: how far around its rectangle a touch still counts, an
// inner rectangle inside which a touch counts as a real hit, and a priority among overlapping
// targets. Read by BrevantTAVIKRadiusRaycaster.

#include "engine/core/Component.h"

namespace eng {
class Canvas;
class Entity;
} // namespace eng

namespace Brevant::TAVIK {

class BrevantTAVIKRadiusTouchUI : public eng::Component {
public:
    enum class Priority { Low = 0, Normal = 1, High = 2 };

    /// Use this component's radii instead of the raycaster's global ones.
    bool m_overloadGlobalTouchRadius = true;
    float m_touchRadiusLeft = 35.0f;
    float m_touchRadiusTop = 35.0f;
    float m_touchRadiusRight = 35.0f;
    float m_touchRadiusBottom = 35.0f;
    /// Apply the inner border offsets.
    bool m_useInnerBorderOffset = false;
    /// Growth of the inner rectangle (a touch inside it is a real hit).
    float m_innerBorderOffsetLeft = 0.0f;
    float m_innerBorderOffsetTop = 0.0f;
    float m_innerBorderOffsetRight = 0.0f;
    float m_innerBorderOffsetBottom = 0.0f;
    Priority m_priority = Priority::Normal;

    /// The nearest Canvas above `entity` (the entity itself excluded), or null.
    static eng::Canvas* GetParentCanvas(const eng::Entity& entity);
};

} // namespace Brevant::TAVIK
