#pragma once
// A device that can give haptic feedback: short pulses of a few kinds and the device's default
// vibration. What each kind feels like is the device's business.

namespace eng {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

/// Name of a haptic kind ("LightImpact"), "Unknown" outside the enumeration.
const char* HapticTypeName(HapticType type);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// One short pulse of the given kind.
    virtual void Pulse(HapticType type) = 0;
    /// The device's default vibration.
    virtual void Vibrate() = 0;
};

} // namespace eng
