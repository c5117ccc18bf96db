#pragma once
// Haptics on the desktop: the rumble motors of a game controller, when one is plugged in.
// Without a controller (or without rumble motors) every pulse does nothing. A controller plugged
// in later is picked up by the next pulse.

#include <memory>

#include "engine/haptics/HapticsBackend.h"

namespace eng {

class SdlRumble : public HapticsBackend {
public:
    /// Starts SDL's controller support and opens the first controller present; never throws.
    SdlRumble();
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// A backend ready to install with Haptics::SetBackend.
    static std::unique_ptr<HapticsBackend> Create();

    /// True while a controller is open.
    bool HasController() const;

    void Pulse(HapticType type) override;
    void Vibrate() override;

private:
    bool FindController();
    void Rumble(unsigned short low, unsigned short high, unsigned int milliseconds);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng
