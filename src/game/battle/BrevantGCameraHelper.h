#pragma once
// Camera shake: a jolt that starts at half a unit and fades out over one second of frame time.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGCameraHelper : public eng::Component {
public:
    /// The camera's shake node; its own entity when not set.
    eng::Ref<eng::Entity> m_holder;
    /// Seconds of shake left; -1 when still.
    float m_shakeTimer = -1.0f;

    /// Shakes for one second, starting at full strength.
    void Shake();
    /// True while shaking.
    bool IsShaking() const { return m_shakeTimer > 0.0f; }

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Brevant
