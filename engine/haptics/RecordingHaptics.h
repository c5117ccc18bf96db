#pragma once
// A haptics backend for tests: remembers every pulse and vibration, in order.

#include <optional>
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace eng {

class RecordingHaptics : public HapticsBackend {
public:
    /// One recorded event: a pulse of `type`, or the default vibration (no type).
    struct Event {
        std::optional<HapticType> type;
        bool IsVibration() const { return !type.has_value(); }
        bool operator==(const Event&) const = default;
    };

    void Pulse(HapticType type) override { m_events.push_back({type}); }
    void Vibrate() override { m_events.push_back({std::nullopt}); }

    const std::vector<Event>& Events() const { return m_events; }
    /// Pulses of one kind so far.
    int PulseCount(HapticType type) const;
    /// Default vibrations so far.
    int VibrationCount() const;
    void Clear() { m_events.clear(); }

private:
    std::vector<Event> m_events;
};

} // namespace eng
