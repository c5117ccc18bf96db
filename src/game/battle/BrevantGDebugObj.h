#pragma once
// Marks a debug-only object of the battle scene: it switches itself off when created.

#include "engine/core/Component.h"

namespace Brevant {

class BrevantGDebugObj : public eng::Component {
protected:
    void Awake() override;
};

} // namespace Brevant
