/*
 * Builds a small dialog between waves and fills in its text at each opening, because the wave
 * number is known only then. The dialog closes by itself when a video reward comes through.
 */
#include "game/uis/BrevantGEndWaveMenu.h"

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

// The outcome is ignored: the text is the same for true and false. With the store at index 1, it
// reads "Wave 1".
void BrevantGEndWaveMenu::ShowEndBattle(bool) {
    Enable(true);
    // The store has already moved on, so the wave just won is the current index (counted from 1).
    if (eng::Text* message = m_message.Get())
        message->text = eng::Format("Wave {0} of {1} is won.\nGet ready for the next one!",
                                    Progress::WaveIndex(), Progress::MAX_WAVE);
}

// The position is not used. A failed video leaves the dialog open, so the player can still go on
// with its button.
void BrevantGEndWaveMenu::OnRewarded(int, bool success) {
    if (success) Enable(false);
}

BrevantGEndWaveMenu& BrevantGEndWaveMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "EndWaveMenu", 30);
    eng::Entity& panel = BrevantGMenuFrame::Dialog(root, "Wave cleared!", {440.0f, 300.0f});
    // Left empty here; ShowEndBattle writes it.
    eng::Text& message = BrevantGUiKit::Label(panel, "Message", {0.0f, 40.0f}, {400.0f, 100.0f}, 28,
                                              std::string(), BrevantGUiKit::INK);
    BrevantGUiKit::Button(panel, "ContinueButton", "UI/ButtonGreen", {0.0f, -80.0f}, {260.0f, 80.0f},
                          "Next wave");

    auto& menu = root.AddComponent<BrevantGEndWaveMenu>();
    menu.m_message = &message;
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
