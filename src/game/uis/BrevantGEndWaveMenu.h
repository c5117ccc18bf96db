#pragma once
// The wave-won menu inside a battle: a short word of praise and the way on to the next wave.

#include "game/uis/BrevantGResultPage.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGEndWaveMenu : public BrevantGResultPage {
public:
    /// Opens the menu (the wave just won is read from the progress store).
    void ShowEndBattle(bool isWin);
    /// A watched video closes the menu.
    void OnRewarded(int pos, bool success) override;

    static BrevantGEndWaveMenu& Build(eng::Entity& registry);

private:
    eng::Ref<eng::Text> m_message;
};

} // namespace Brevant
