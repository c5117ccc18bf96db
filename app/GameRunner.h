#pragma once
// Sets the game up from the command line and runs its main loop: in a window, or headless
// (as fast as possible, on a fixed frame time), optionally under the automation driver.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace eng {
class Renderer;
}

namespace bastion {

class Autoplayer;
class ReplayPlayer;
class ReplayRecorder;

class GameRunner {
public:
    explicit GameRunner(Options options);
    ~GameRunner();

    /// Runs until the end; returns the process exit code.
    int Run();

    /// Headless with a driver fed from `readLine` (false at end of input) and answering through
    /// `writeLine`. Exposed so tests can drive the game in-process.
    int RunHeadless(const std::function<bool(std::string&)>& readLine,
                    const std::function<void(const std::string&)>& writeLine);

    /// Runs once the store is open, before the first scene (tools that preset progress).
    void SetStartHook(std::function<void()> hook) { m_startHook = std::move(hook); }
    /// Asked after every headless frame without a driver; false ends the run there.
    void SetFrameObserver(std::function<bool()> observer) { m_frameObserver = std::move(observer); }

    /// The built-in player of --autoplay (null without it).
    const Autoplayer* Player() const { return m_autoplayer.get(); }

private:
    /// Runs the built-in player after a frame (with --autoplay).
    void AfterFrame();
    bool SetUp(std::string& error);
    /// Headless drawing: an off-screen SDL renderer with --render offscreen, else a null one
    /// (the scene is still laid out and depth-sorted every frame, so hit testing works, but no
    /// geometry is made).
    bool SetUpHeadlessRenderer(std::string& error);
    bool SaveScreenshot(const std::string& path, std::string& error);
    int RunWindow();
    bool FrameLimitReached() const;
    /// With --replay: reads the recording and takes the run's flags from it.
    bool LoadReplay(std::string& error);
    /// The store is open and the clock and the generator are set: a recording notes how the run
    /// starts, a playback puts it back as it was.
    void OnStoreOpen();
    /// One frame with the recorder's and the playback's steps around it; `dt` unless a playback
    /// says otherwise.
    void TickFrame(double dt);
    /// The end of the run: writes the recording; the playback's verdict as the exit code.
    int EndRun(int exitCode);

    Options m_options;
    std::unique_ptr<eng::Renderer> m_renderer;
    std::unique_ptr<Autoplayer> m_autoplayer;
    std::unique_ptr<ReplayRecorder> m_recorder;
    std::unique_ptr<ReplayPlayer> m_player;
    std::function<void()> m_startHook;
    std::function<bool()> m_frameObserver;
    /// The scratch data folder of a playback, removed at the end.
    std::string m_scratchDir;
    eng::Renderer* m_activeRenderer = nullptr;
    long long m_framesRun = 0;
    bool m_setUp = false;
};

} // namespace bastion
