#pragma once
// Frame time, time since start and frame count. The window build feeds real, capped frame times;
// headless runs use a fixed step so they replay exactly.

#include <optional>

namespace eng {

class Time {
public:
    /// Seconds the current frame lasts (real time, capped at MaxDeltaTime()).
    static float DeltaTime() { return s_deltaTime; }
    /// Seconds since start-up, summed from frame times (a virtual clock when headless).
    static double TimeSinceStart() { return s_time; }
    /// Frames completed since start-up; the first frame has number 1 while it runs.
    static int FrameCount() { return s_frameCount; }
    /// The current frame time in double precision, as summed into TimeSinceStart.
    static double LastStep() { return s_lastStep; }
    /// The fixed physics step in seconds.
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    /// The largest frame time ever reported, so a stall never makes the world jump.
    static float MaxDeltaTime() { return s_maxDeltaTime; }

    /// A fixed frame time for every frame (headless), or none for real time.
    static void SetFixedStep(std::optional<double> step) { s_fixedStep = step; }
    static std::optional<double> FixedStep() { return s_fixedStep; }

    /// Starts a new frame that lasted `realSeconds` (ignored when a fixed step is set).
    static void BeginFrame(double realSeconds);
    /// Back to frame 0, time 0 (tests and restarts).
    static void Reset();

private:
    static inline float s_deltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_lastStep = 0.0;
    static inline int s_frameCount = 0;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maxDeltaTime = 1.0f / 3.0f;
    static inline std::optional<double> s_fixedStep;
};

} // namespace eng
