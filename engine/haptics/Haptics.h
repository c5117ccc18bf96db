#pragma once
// The haptics service: the one backend pulses go to. Does nothing until the platform installs
// one (the desktop: game-controller rumble; tests: a recorder).

#include <memory>

#include "engine/haptics/HapticsBackend.h"

namespace eng {

class Haptics {
public:
    /// The backend in use (one that does nothing until another is set).
    static HapticsBackend& Backend();
    /// Installs a backend; null goes back to one that does nothing.
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);

    /// One short pulse of the given kind.
    static void Pulse(HapticType type) { Backend().Pulse(type); }
    /// The device's default vibration.
    static void Vibrate() { Backend().Vibrate(); }
};

} // namespace eng
