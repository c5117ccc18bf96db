#pragma once
// A squash-and-stretch hop every 0.75 s on the engine clock.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGChestFlagAnim : public eng::Component {
public:
    /// The animated node; its own entity when not set.
    eng::Ref<eng::Entity> m_holder;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Brevant
