#include "taptic/Taptic.h"

#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"

namespace Brevant {

const eng::StaticReset Taptic::s_reset("Taptic", [] { tapticOn = true; });

bool Taptic::IsVibrateOn() { return eng::Prefs::GetInt(LC_VIBRATE, 1) == 1; }

void Taptic::SwitchVibrate() {
    eng::Prefs::SetInt(LC_VIBRATE, IsVibrateOn() ? 0 : 1);
    if (IsVibrateOn()) eng::Haptics::Vibrate();
}

void Taptic::Vibrate() {
    if (IsVibrateOn()) eng::Haptics::Vibrate();
}

void Taptic::Pulse(HapticTypes type) {
    if (IsVibrateOn() && tapticOn) eng::Haptics::Pulse(type);
}

void Taptic::Light() { Pulse(HapticTypes::LightImpact); }
void Taptic::Medium() { Pulse(HapticTypes::MediumImpact); }
void Taptic::Heavy() { Pulse(HapticTypes::HeavyImpact); }
void Taptic::Failure() { Pulse(HapticTypes::Failure); }
void Taptic::Selection() { Pulse(HapticTypes::Selection); }
void Taptic::Success() { Pulse(HapticTypes::Success); }
void Taptic::Warning() { Pulse(HapticTypes::Warning); }

void Taptic::Default() {
    if (IsVibrateOn() && tapticOn) eng::Haptics::Vibrate();
}

} // namespace Brevant
