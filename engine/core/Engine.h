#pragma once
// Runs one frame in the engine's fixed order:
//   platform callbacks → input → fixed-step physics → Update → sequences → LateUpdate
//   → render → end-of-frame sequences → deferred destroys → scene switch
// Layers above core (input, physics, render, platform services) plug in as hooks.

#include <functional>

namespace eng {

enum class FramePhase { Platform, Input, FixedStep, Render, Count };

class Engine {
public:
    using Hook = std::function<void()>;

    /// Adds a hook to a phase (FixedStep hooks run once per physics step); returns its id.
    static int AddHook(FramePhase phase, Hook hook);
    static void RemoveHook(int id);

    /// Runs one frame that lasted `realSeconds` (a fixed step overrides it when set).
    static void Tick(double realSeconds);
    /// Physics steps run so far (for tests).
    static int FixedStepCount();
    /// True while Tick runs a frame, from the platform hooks to the scene switch.
    static bool InFrame();

    /// Destroys every entity (persistent ones too, with their hooks), stops every sequence,
    /// forgets pending loads, runs every static reset (StaticReset.h) and restarts the clock.
    /// Hooks stay. For tests and shutdown.
    static void Reset();
    /// Reset, then removes every hook.
    static void Shutdown();
};

} // namespace eng
