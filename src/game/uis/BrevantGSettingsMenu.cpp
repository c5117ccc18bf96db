/*
 * Lets the player flip vibration, sound and music, and mirrors the stored state in the switches.
 * The settings live in Taptic and the audio manager, not here, so Refresh reads them anew when the
 * page is enabled and after a flip. Refresh is virtual, so a derived page that overrides it is
 * updated at the same moments. BuildSwitches is open to derived pages too, and fills the off-icon
 * references that Refresh later uses.
 */
#include "game/uis/BrevantGSettingsMenu.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"
#include "taptic/Taptic.h"

namespace Brevant {
namespace {

using Audio = TAVIK::BrevantTAVIKAudioManager;

constexpr float kSwitchSize = 104.0f;
constexpr float kSwitchGap = 136.0f;

} // namespace

// The base page goes first; the settings are then read afresh, since they are static state that
// can change while this page is closed.
void BrevantGSettingsMenu::Enable(bool bEnable) {
    BrevantTAVIKPage::Enable(bEnable);
    if (bEnable) Refresh();
}

void BrevantGSettingsMenu::Refresh() {
    ShowOff(m_vibrateOffIcon, !Taptic::IsVibrateOn());
    ShowOff(m_soundOffIcon, !Audio::SoundIsOn);
    ShowOff(m_musicOffIcon, !Audio::MusicIsOn);
}

// An unset reference is tolerated: a page built without that switch still refreshes.
void BrevantGSettingsMenu::ShowOff(const eng::Ref<eng::Entity>& offIcon, bool off) {
    eng::Entity* e = offIcon.Get();
    if (!e) return;
    e->SetActive(off);
    // The switch's own icon greys out beside the slash.
    if (eng::Entity* parent = e->Parent())
        if (eng::Entity* icon = parent->FindChild("Icon"))
            if (eng::Image* image = icon->GetComponent<eng::Image>()) image->grey = off;
}

void BrevantGSettingsMenu::OnButtonClicked(eng::Button* button) {
    BrevantTAVIKPage::OnButtonClicked(button);
    if (IsName(button, "VibrateButton")) {
        Taptic::SwitchVibrate();
        Refresh();
    } else if (IsName(button, "SoundButton")) {
        Audio::ToggleSound();
        Refresh();
    } else if (IsName(button, "MusicButton")) {
        Audio::ToggleMusic();
        Refresh();
    } else if (IsName(button, "ExitButton")) {
        Enable(false);
        Show(false);
    }
}

void BrevantGSettingsMenu::OnBackButtonDown() {
    BrevantTAVIKPage::OnBackButtonDown();
    Enable(false);
    Show(false);
}

void BrevantGSettingsMenu::BuildSwitches(eng::Entity& panel, float y, BrevantGSettingsMenu& menu) {
    BrevantGMenuArt::RegisterAll();
    struct Switch {
        const char* name;
        const char* icon;
        const char* label;
        // A pointer to member, so one table row can say which of the menu's three references its
        // slash belongs to.
        eng::Ref<eng::Entity> BrevantGSettingsMenu::*off;
    };
    // The names must match the ones OnButtonClicked compares, or a switch would click without
    // flipping its setting.
    const Switch switches[] = {
        {"SoundButton", BrevantGMenuArt::ICON_SOUND, "Sound", &BrevantGSettingsMenu::m_soundOffIcon},
        {"MusicButton", BrevantGMenuArt::ICON_MUSIC, "Music", &BrevantGSettingsMenu::m_musicOffIcon},
        {"VibrateButton", BrevantGMenuArt::ICON_VIBRATE, "Vibration",
         &BrevantGSettingsMenu::m_vibrateOffIcon},
    };
    for (int i = 0; i < 3; ++i) {
        const Switch& s = switches[i];
        // The index is shifted by one to centre the row: x is -136, 0 and 136. With switches 104
        // wide, that leaves 32 between neighbours.
        const float x = kSwitchGap * static_cast<float>(i - 1);
        eng::Button& button =
            BrevantGUiKit::Button(panel, s.name, "UI/ButtonBlue", {x, y}, glm::vec2(kSwitchSize));
        eng::Entity& e = button.GetEntity();
        BrevantGUiKit::Picture(e, "Icon", s.icon, {0.0f, 2.0f}, glm::vec2(64.0f));
        eng::Image& off =
            BrevantGUiKit::Picture(e, "Off", BrevantGMenuArt::ICON_OFF, {0.0f, 2.0f}, glm::vec2(72.0f));
        off.GetEntity().SetActive(false);
        menu.*s.off = &off.GetEntity();
        // The caption hangs on the panel, not on the button. At y = 0 its centre is at -72, which
        // is 20 below the button's lower edge.
        BrevantGUiKit::Label(panel, std::string(s.name) + "Label", {x, y - kSwitchSize * 0.5f - 20.0f},
                             {kSwitchGap, 32.0f}, 22, s.label, BrevantGUiKit::INK);
    }
}

BrevantGSettingsMenu& BrevantGSettingsMenu::Build(eng::Entity& registry) {
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "SettingsMenu", 45);
    eng::Entity& panel = BrevantGMenuFrame::Dialog(root, "Settings", {460.0f, 320.0f});
    eng::Button& close =
        BrevantGUiKit::Button(panel, "ExitButton", "UI/ButtonRed", {205.0f, 135.0f}, glm::vec2(64.0f));
    BrevantGUiKit::Picture(close.GetEntity(), "Icon", BrevantGMenuArt::ICON_CLOSE, {0.0f, 2.0f},
                           glm::vec2(40.0f));

    auto& menu = root.AddComponent<BrevantGSettingsMenu>();
    BuildSwitches(panel, 0.0f, menu);
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
