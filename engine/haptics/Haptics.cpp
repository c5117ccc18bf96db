#include "engine/haptics/Haptics.h"

namespace eng {
namespace {

class NoHaptics : public HapticsBackend {
public:
    void Pulse(HapticType) override {}
    void Vibrate() override {}
};

std::unique_ptr<HapticsBackend>& Installed() {
    static std::unique_ptr<HapticsBackend> backend = std::make_unique<NoHaptics>();
    return backend;
}

} // namespace

const char* HapticTypeName(HapticType type) {
    switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    }
    return "Unknown";
}

HapticsBackend& Haptics::Backend() { return *Installed(); }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    if (!backend) backend = std::make_unique<NoHaptics>();
    Installed() = std::move(backend);
}

} // namespace eng
