#include "engine/haptics/RecordingHaptics.h"

#include <algorithm>

namespace eng {

int RecordingHaptics::PulseCount(HapticType type) const {
    return static_cast<int>(
        std::count_if(m_events.begin(), m_events.end(), [type](const Event& e) { return e.type == type; }));
}

int RecordingHaptics::VibrationCount() const {
    return static_cast<int>(
        std::count_if(m_events.begin(), m_events.end(), [](const Event& e) { return e.IsVibration(); }));
}

} // namespace eng
