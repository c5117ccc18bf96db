#pragma once
// The settings menu: the sound, music and vibration switches. Each switch flips its stored
// setting and the button shows the new state at once (a red slash and a grey icon when off).

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/BrevantTAVIKPage.h"

namespace eng {
class Entity;
class Image;
} // namespace eng

namespace Brevant {

class BrevantGSettingsMenu : public TAVIK::BrevantTAVIKPage {
public:
    /// Shown exactly while the setting is off.
    eng::Ref<eng::Entity> m_vibrateOffIcon;
    eng::Ref<eng::Entity> m_soundOffIcon;
    eng::Ref<eng::Entity> m_musicOffIcon;

    /// Enabling refreshes the switches.
    void Enable(bool bEnable) override;
    /// "VibrateButton", "SoundButton", "MusicButton" flip their setting; "ExitButton" closes at once.
    void OnButtonClicked(eng::Button* button) override;
    /// The back key closes the menu, as its exit button does.
    void OnBackButtonDown() override;
    /// Shows each switch's state.
    virtual void Refresh();

    static BrevantGSettingsMenu& Build(eng::Entity& registry);

protected:
    /// The row of the three switches centred at `y` in `panel`, wired to `menu`.
    static void BuildSwitches(eng::Entity& panel, float y, BrevantGSettingsMenu& menu);

private:
    static void ShowOff(const eng::Ref<eng::Entity>& offIcon, bool off);
};

} // namespace Brevant
