#pragma once
// Bobs an indicator back and forth along m_dir around where it was placed, on the engine clock.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Brevant {

class BrevantGCurrIndicatorAnim : public eng::Component {
public:
    /// The swing: the largest offset from home.
    glm::vec3 m_dir{0.0f};
    /// Speed of the swing (1: one back-and-forth every 2 s).
    float m_speed = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 m_orgPos{0.0f};
};

} // namespace Brevant
