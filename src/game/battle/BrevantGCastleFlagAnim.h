#pragma once
// Sways a banner on the engine clock: a slow three-axis rock and a gentle bob.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGCastleFlagAnim : public eng::Component {
public:
    /// The animated node; its own entity when not set.
    eng::Ref<eng::Entity> m_holder;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Brevant
