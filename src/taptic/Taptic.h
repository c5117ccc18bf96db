#pragma once
// Haptic feedback for the game: short pulses of a few kinds and the device's default vibration,
// all gated by the stored vibration switch. A static façade over the engine's haptics service.

#include "engine/core/StaticReset.h"
#include "engine/haptics/HapticsBackend.h"

namespace Brevant {

class Taptic {
public:
    /// The kinds of pulse the haptic service knows.
    using HapticTypes = eng::HapticType;

    /// The stored vibration switch: int 1 = on, 0 = off, absent = on.
    static constexpr const char* LC_VIBRATE = "fernwick_tavik_Taptic_VIBRATE";
    /// A second, in-memory switch for the pulses (not for Vibrate); on.
    static inline bool tapticOn = true;

    /// True when the stored switch is 1.
    static bool IsVibrateOn();
    /// Flips the stored switch; when it is now on, vibrates once as feedback.
    static void SwitchVibrate();
    /// The device's default vibration, when vibration is on.
    static void Vibrate();

    /// Pulses, each sent only when vibration is on and tapticOn holds.
    static void Light();
    static void Medium();
    static void Heavy();
    static void Failure();
    static void Selection();
    static void Success();
    static void Warning();
    /// The default vibration under the same two switches as the pulses.
    static void Default();

private:
    static void Pulse(HapticTypes type);

    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
