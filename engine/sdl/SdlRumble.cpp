#include "engine/sdl/SdlRumble.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Motor strengths (low-frequency, high-frequency) and lengths per kind: light taps lean on the
// small high-frequency motor, heavier ones bring in the big one.
struct RumbleShape {
    Uint16 low;
    Uint16 high;
    Uint32 ms;
};

RumbleShape ShapeOf(HapticType type) {
    switch (type) {
    case HapticType::Selection: return {0x0000, 0x3000, 15};
    case HapticType::LightImpact: return {0x1800, 0x5000, 25};
    case HapticType::MediumImpact: return {0x5000, 0x8000, 40};
    case HapticType::HeavyImpact: return {0xB000, 0xB000, 60};
    case HapticType::Success: return {0x3000, 0x9000, 70};
    case HapticType::Warning: return {0x7000, 0x6000, 90};
    case HapticType::Failure: return {0xA000, 0x4000, 140};
    }
    return {0x1800, 0x5000, 25};
}

constexpr RumbleShape kDefaultVibration{0xC000, 0xC000, 400};

} // namespace

struct SdlRumble::Impl {
    bool subsystem = false;
    SDL_GameController* controller = nullptr;
};

SdlRumble::SdlRumble() : m_impl(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("haptics: no controller support (") + SDL_GetError() +
                     "); pulses do nothing");
        return;
    }
    m_impl->subsystem = true;
    FindController();
}

SdlRumble::~SdlRumble() {
    if (m_impl->controller) SDL_GameControllerClose(m_impl->controller);
    if (m_impl->subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::unique_ptr<HapticsBackend> SdlRumble::Create() { return std::make_unique<SdlRumble>(); }

bool SdlRumble::HasController() const { return m_impl->controller != nullptr; }

bool SdlRumble::FindController() {
    if (!m_impl->subsystem) return false;
    if (m_impl->controller) {
        if (SDL_GameControllerGetAttached(m_impl->controller)) return true;
        SDL_GameControllerClose(m_impl->controller);
        m_impl->controller = nullptr;
        Log::Info("haptics: the controller was unplugged");
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            m_impl->controller = c;
            const char* name = SDL_GameControllerName(c);
            Log::Info(std::string("haptics: rumble on controller '") + (name ? name : "?") + "'");
            return true;
        }
    }
    return false;
}

void SdlRumble::Rumble(unsigned short low, unsigned short high, unsigned int milliseconds) {
    if (!FindController()) return;
    // A controller without motors answers -1; that is no error worth a log line per tap.
    SDL_GameControllerRumble(m_impl->controller, low, high, milliseconds);
}

void SdlRumble::Pulse(HapticType type) {
    const RumbleShape shape = ShapeOf(type);
    Rumble(shape.low, shape.high, shape.ms);
}

void SdlRumble::Vibrate() { Rumble(kDefaultVibration.low, kDefaultVibration.high, kDefaultVibration.ms); }

} // namespace eng
