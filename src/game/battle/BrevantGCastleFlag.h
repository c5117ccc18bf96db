#pragma once
// The flag over the opponent castle: the opponent's banner while the wave runs, swapped for the
// player's banner when the wave is won.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace Brevant {

class BrevantGCastleFlag : public eng::Component {
public:
    eng::Ref<eng::Entity> m_oppFlag;
    eng::Ref<eng::Entity> m_playerFlag;

    /// Switches the flag off.
    void Hide();
    /// Shows the opponent's banner at full size (the player's hidden).
    void ShowOppFlag();
    /// Shrinks the opponent's banner away and grows the player's in its place.
    void ShowWinFlag();
    /// Places the flag at a world x.
    void SetXPos(float x);
    /// True while the banner swap runs.
    bool IsChanging() const { return m_change.IsRunning(); }

    /// Builds a flag (pole, both banners, their sway) under `parent`, hidden.
    static BrevantGCastleFlag* Create(eng::Entity* parent);

private:
    eng::Sequence ChangeFlag();
    eng::SequenceHandle m_change;
};

} // namespace Brevant
