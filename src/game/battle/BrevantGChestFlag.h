#pragma once
// The chest marker of a chest wave: stands on the battlefield until the hero collects it, then
// shrinks away.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Sequence.h"

namespace Brevant {

class BrevantGChestFlag : public eng::Component {
public:
    /// Switches the chest off.
    void Hide();
    /// Shows the chest at full size.
    void ShowChest();
    /// Places the chest at a world x.
    void SetXPos(float x);
    /// After a short pause, shrinks the chest and switches it off.
    void HideByScale();
    /// True while the shrink runs.
    bool IsHiding() const { return m_hide.IsRunning(); }

    /// Builds a chest (with its hop) under `parent`, hidden.
    static BrevantGChestFlag* Create(eng::Entity* parent);

private:
    eng::Sequence ShrinkAway();
    eng::SequenceHandle m_hide;
};

} // namespace Brevant
