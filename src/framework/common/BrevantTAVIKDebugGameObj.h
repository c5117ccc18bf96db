#pragma once
// Marks a debug-only entity: it switches itself off when the scene starts, so debug helpers
// placed in a layout never show in the game.

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKDebugGameObj : public eng::Component {
protected:
    void Start() override;
};

} // namespace Brevant::TAVIK
