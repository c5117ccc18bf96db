/*
 * Runs the game from setup to exit code, either headless or in a window, with optional driver
 * commands, recording and playback. Run loads a recording first, because that rewrites the options
 * SetUp reads, then picks one of two loops. Both loops send their frames through TickFrame, which
 * keeps the frame count and calls the recorder, player and autoplayer around the engine's tick,
 * and both finish through EndRun. Much of the state set here belongs to the engine and is
 * process-wide, so the destructor puts it back.
 */
#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/AdNetworkSetup.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Autoplayer.h"
#include "app/Driver.h"
#include "app/Replay.h"
#include "app/UiTestScene.h"
#include "engine/ads/Ads.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/AppSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteFactory.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlFontProvider.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlRumble.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneRenderer.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/BrevantGScenes.h"
#include "game/art/BrevantGArt.h"

namespace bastion {
namespace {

constexpr double kDefaultFrameTime = 1.0 / 60.0;

// Lines from standard input, read on their own thread so the window keeps drawing. The thread
// cannot be stopped while it waits on a read, so it shares the queue rather than pointing at
// this object, which may be gone when the last line or the end of input arrives.
class StdinLines {
public:
    StdinLines() : m_queue(std::make_shared<Queue>()) {
        std::thread([queue = m_queue] {
            std::string line;
            while (std::getline(std::cin, line)) {
                // Locked only after the read has returned, so a thread waiting for input never
                // holds up Pop.
                std::lock_guard<std::mutex> lock(queue->mutex);
                queue->lines.push_back(line);
            }
        }).detach();
    }
    // Does not wait for input. False means only that nothing is queued now, so the end of standard
    // input does not end a window run.
    bool Pop(std::string& line) {
        std::lock_guard<std::mutex> lock(m_queue->mutex);
        if (m_queue->lines.empty()) return false;
        line = std::move(m_queue->lines.front());
        m_queue->lines.pop_front();
        return true;
    }

private:
    struct Queue {
        std::mutex mutex;
        std::deque<std::string> lines;
    };
    std::shared_ptr<Queue> m_queue;
};

void WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Standard output to a pipe is normally buffered in blocks; without the flush the other side
    // could wait for an answer still sitting here.
    std::fflush(stdout);
}

} // namespace

GameRunner::GameRunner(Options options) : m_options(std::move(options)) {}

GameRunner::~GameRunner() {
    if (m_setUp) {
        eng::SceneRenderer::Uninstall();
        eng::Engine::Shutdown();
        // Devices close here, not during static destruction.
        eng::Audio::SetBackend(nullptr);
        eng::Haptics::SetBackend(nullptr);
        eng::Ads::SetNetwork(nullptr);
        eng::Prefs::Close();
    }
    // These switches are reset even when SetUp failed, since it can set them before it returns
    // false.
    eng::Input::SetLiveInputBlocked(false);
    eng::SpriteFactory::SetDeferred(false);
    eng::SkeletonAnimation::SetPosesOnDemand(false);
    // Comes after Prefs::Close because a playback's prefs were opened in this folder. The error
    // code keeps a failed removal from throwing out of the destructor.
    if (!m_scratchDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_scratchDir, ignored);
    }
}

// The order matters: prefs, seed and clock must be ready before OnStoreOpen, which records or
// replaces them, and the first scene loads only after that, so it starts from the final values.
bool GameRunner::SetUp(std::string& error) {
    eng::Screen::SetSize(m_options.screenWidth, m_options.screenHeight);
    eng::EventSystem::Install();
    eng::Physics2D::Install();
    eng::AppSettings::SetProductName("Bastion Blocks");
    eng::AppSettings::SetCompanyName("Brevant");
    if (!m_options.dataDir.empty()) eng::AppSettings::SetDataDir(m_options.dataDir);
    eng::Prefs::Open(eng::AppSettings::DataDir());

    if (m_options.seed)
        eng::Random::Seed(*m_options.seed);
    else
        eng::Random::SeedFromClock();

    if (m_options.headless) {
        eng::Time::SetFixedStep(m_options.dt ? static_cast<double>(*m_options.dt) : kDefaultFrameTime);
        // The virtual clock starts at the present time, so a headless run without a date still
        // begins at a different moment each time.
        eng::Clock::UseVirtual(eng::Clock::NowUnixMs());
    } else if (!m_options.record.empty() || !m_options.replay.empty()) {
        // A recorded window run keeps game time on its clock too, so timers replay exactly.
        eng::Time::SetFixedStep(std::nullopt);
        eng::Clock::UseVirtual(eng::Clock::NowUnixMs());
    } else {
        eng::Time::SetFixedStep(std::nullopt);
        eng::Clock::UseReal();
    }
    if (m_options.date) {
        auto d = eng::DateTime::Parse(*m_options.date);
        if (!d) {
            error = "bad --date";
            return false;
        }
        eng::Clock::SetDate(d->year, d->month, d->day);
    }
    OnStoreOpen();

    // Headless runs keep the silent audio and haptics so they replay exactly.
    if (!m_options.headless) {
        eng::Audio::SetBackend(eng::SdlAudioBackend::Create());
        eng::Haptics::SetBackend(eng::SdlRumble::Create());
    }
    Brevant::TAVIK::BrevantTAVIKAudioManager::Create();
    InstallAdNetwork(m_options.ads);

    // Nothing shows a plain headless run: each sprite is painted, and each skeleton posed, only
    // when something looks at its pixels or its bones after all.
    const bool unseen = m_options.headless && m_options.render != "offscreen";
    eng::SpriteFactory::SetDeferred(unseen);
    eng::SkeletonAnimation::SetPosesOnDemand(unseen);
    Brevant::BrevantGArt::RegisterAll();
    Brevant::RegisterScenes();
    RegisterUiTestScene();
    // The name is checked before loading, so a mistyped scene ends in a message instead of a load.
    const std::string first = m_options.scene.empty() ? std::string(Brevant::LOADING_SCENE) : m_options.scene;
    if (!eng::SceneManager::IsRegistered(first)) {
        error = "there is no scene named '" + first + "'";
        return false;
    }
    eng::SceneManager::LoadSceneNow(first);
    if (m_options.autoplay) m_autoplayer = std::make_unique<Autoplayer>();
    // Set last: the destructor's engine teardown and the setup test in RunHeadless both rely on it
    // meaning that all the steps above succeeded.
    m_setUp = true;
    return true;
}

// m_renderer owns the renderer, while m_activeRenderer only points at the one in use. In a window
// run the window owns it and m_renderer is not set here.
bool GameRunner::SetUpHeadlessRenderer(std::string& error) {
    if (m_options.render == "offscreen") {
        m_renderer = eng::CreateOffscreenRenderer(m_options.screenWidth, m_options.screenHeight, error);
        if (!m_renderer) return false;
        eng::InstallSdlFonts();
    } else {
        // Plain headless runs keep the built-in box font, so layouts match on every machine.
        // Nothing is shown, so only the depths that hit tests need are built each frame.
        m_renderer = std::make_unique<eng::NullRenderer>(false);
    }
    m_activeRenderer = m_renderer.get();
    eng::SceneRenderer::Install(*m_activeRenderer);
    return true;
}

bool GameRunner::SaveScreenshot(const std::string& path, std::string& error) {
    eng::PixelImage image;
    if (!m_activeRenderer || !m_activeRenderer->ReadPixels(image)) {
        error = "no frame is drawn (run with --render offscreen)";
        return false;
    }
    return image.WritePng(path, error);
}

// Must run before SetUp: it overwrites the seed, frame limit, data folder and, where recorded, the
// screen size, ads and scene in m_options.
bool GameRunner::LoadReplay(std::string& error) {
    std::ifstream in(m_options.replay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read '" + m_options.replay + "'";
        return false;
    }
    std::optional<Recording> rec = Recording::FromText(text.str(), error);
    if (!rec) {
        error = "'" + m_options.replay + "' " + error;
        return false;
    }
    const nlohmann::json& flags = rec->flags;
    m_options.seed = rec->seed;
    // The recorded end becomes the frame limit, so FrameLimitReached stops the playback where the
    // recording stopped.
    m_options.frames = rec->endFrame;
    m_options.date.reset(); // the recorded clock carries the date
    if (const auto it = flags.find("screen"); it != flags.end() && it->is_array() && it->size() == 2) {
        m_options.screenWidth = (*it)[0].get<int>();
        m_options.screenHeight = (*it)[1].get<int>();
    }
    if (const auto it = flags.find("ads"); it != flags.end() && it->is_string()) m_options.ads = *it;
    if (const auto it = flags.find("scene"); it != flags.end() && it->is_string()) m_options.scene = *it;
    // Text measured by real fonts lays out as it did: a window or off-screen run is played back
    // with them.
    if (m_options.headless && flags.value("fonts", "") == "sdl") m_options.render = "offscreen";
    // A scratch folder: a playback never touches the player's own progress.
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "bastion-replay-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X characters, which is why
    // pattern is a modifiable string and is read again afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a scratch data folder";
        return false;
    }
    m_scratchDir = pattern;
    m_options.dataDir = m_scratchDir;
    // The recording is moved away last because flags refers into it.
    m_player = std::make_unique<ReplayPlayer>(std::move(*rec));
    return true;
}

// Runs inside SetUp, once the prefs are open and before any scene exists. The start hook goes
// first, so prefs it changes are part of a recording's dump.
void GameRunner::OnStoreOpen() {
    if (m_startHook) m_startHook();
    if (m_player) {
        RestorePrefs(m_player->Prefs());
        eng::Random::Seed(m_player->Seed());
        eng::Clock::UseVirtual(m_player->ClockStartMs());
        eng::Time::SetFixedStep(std::nullopt); // each frame takes its recorded time
        eng::Input::SetLiveInputBlocked(true);
        // Playback leaves before a recorder is made, so with both options given the run is
        // replayed and nothing is recorded.
        return;
    }
    if (m_options.record.empty()) return;
    Recording start;
    start.seed = eng::Random::CurrentSeed();
    start.clockStartMs = eng::Clock::NowUnixMs();
    start.flags["dt"] = m_options.headless
                            ? nlohmann::json(eng::Time::FixedStep().value_or(kDefaultFrameTime))
                            : nlohmann::json(nullptr);
    start.flags["screen"] = {m_options.screenWidth, m_options.screenHeight};
    // LoadReplay reads this back: "sdl" turns a headless playback into an offscreen one, while
    // "box" leaves the render option as it is.
    start.flags["fonts"] = m_options.headless && m_options.render != "offscreen" ? "box" : "sdl";
    start.flags["ads"] = m_options.ads;
    if (!m_options.scene.empty()) start.flags["scene"] = m_options.scene;
    start.prefs = DumpPrefs();
    m_recorder = std::make_unique<ReplayRecorder>(m_options.record, std::move(start));
}

// The hooks before the tick get the index of the coming frame, those after it the number of frames
// done: 0 and then 1 for the first frame. In playback the caller's dt is dropped for the recorded
// one.
void GameRunner::TickFrame(double dt) {
    if (m_player) {
        m_player->BeforeFrame(m_framesRun);
        dt = m_player->FrameTime(m_framesRun);
    }
    if (m_recorder) m_recorder->BeforeFrame(m_framesRun, dt);
    eng::Engine::Tick(dt);
    ++m_framesRun;
    AfterFrame();
}

// A recording that cannot be saved turns any exit code into 1. In playback the player's verdict
// replaces the code passed in.
int GameRunner::EndRun(int exitCode) {
    if (m_recorder) {
        std::string error;
        if (!m_recorder->Finish(m_framesRun, error)) {
            std::fprintf(stderr, "bastion: the recording was not saved: %s\n", error.c_str());
            return 1;
        }
    }
    if (m_player) return m_player->Finish(m_framesRun);
    return exitCode;
}

void GameRunner::AfterFrame() {
    if (m_autoplayer) m_autoplayer->AfterFrame();
    if (m_recorder) m_recorder->AfterFrame(m_framesRun);
    if (m_player) m_player->AfterFrame(m_framesRun);
}

// Without a limit this stays false. A limit of 3 lets frames 0, 1 and 2 run, and a limit of 0
// stops before the first.
bool GameRunner::FrameLimitReached() const { return m_options.frames && m_framesRun >= *m_options.frames; }

int GameRunner::Run() {
    if (!m_options.replay.empty()) {
        std::string error;
        if (!LoadReplay(error)) {
            std::fprintf(stderr, "bastion: cannot replay: %s\n", error.c_str());
            return 1;
        }
    }
    if (!m_options.headless) {
        if (!eng::SdlWindow::DisplayAvailable()) {
            std::fprintf(stderr,
                         "bastion: no display found (DISPLAY is not set); run with "
                         "--headless to play without a window\n");
            return 1;
        }
        return RunWindow();
    }
    if (m_options.driver) {
        return RunHeadless([](std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); },
                           WriteLine);
    }
    return RunHeadless([](std::string&) { return false; }, WriteLine);
}

// Setup is skipped when it has already been done, so a further call carries on with the same game
// and frame count but a new Driver.
int GameRunner::RunHeadless(const std::function<bool(std::string&)>& readLine,
                            const std::function<void(const std::string&)>& writeLine) {
    std::string error;
    if (!m_setUp && (!SetUp(error) || !SetUpHeadlessRenderer(error))) {
        std::fprintf(stderr, "bastion: %s\n", error.c_str());
        return 1;
    }
    Driver driver(writeLine,
                  [this](const std::string& path, std::string& err) { return SaveScreenshot(path, err); });
    auto tick = [&] {
        TickFrame(eng::Time::FixedStep().value_or(kDefaultFrameTime));
        driver.AfterFrame();
    };

    // With no driver, the frame limit or an observer returning false ends the loop; without either
    // it keeps running.
    if (!m_options.driver) {
        while (!FrameLimitReached()) {
            tick();
            if (m_frameObserver && !m_frameObserver()) break;
        }
        if (m_autoplayer) m_autoplayer->Stop();
        return EndRun(0);
    }
    std::string line;
    while (!driver.QuitRequested()) {
        if (FrameLimitReached()) {
            // Ends a command caught by the limit before the loop is left; lines not yet read stay
            // unread.
            driver.EndOfRun();
            break;
        }
        // Frames advance only while a command is waiting for them, so the game stands still
        // between commands. A line is read only when none is waiting, so the last command still
        // gets its frames after input has ended.
        if (driver.Busy()) {
            tick();
            continue;
        }
        if (!readLine(line)) break;
        driver.Begin(line);
    }
    return EndRun(0);
}

int GameRunner::RunWindow() {
    std::string error;
    if (!SetUp(error)) {
        std::fprintf(stderr, "bastion: %s\n", error.c_str());
        return 1;
    }
    // What the loop uses lives on the heap: in the browser it outlives this function.
    using clock = std::chrono::steady_clock;
    struct WindowLoop {
        eng::SdlWindow window;
        std::unique_ptr<StdinLines> input;
        std::unique_ptr<Driver> driver;
        clock::time_point last;
    };
    auto loop = std::make_unique<WindowLoop>();
    eng::SdlWindow& window = loop->window;
    // Any other render value, the empty one included, falls to Auto.
    const eng::WindowDrawing drawing = m_options.render == "software" ? eng::WindowDrawing::Software
                                       : m_options.render == "gpu"    ? eng::WindowDrawing::Gpu
                                                                      : eng::WindowDrawing::Auto;
    if (!window.Open("Bastion Blocks", m_options.screenWidth, m_options.screenHeight, error, drawing)) {
        std::fprintf(stderr, "bastion: %s\n", error.c_str());
        return 1;
    }
    eng::InstallSdlFonts();
    m_activeRenderer = window.Renderer();
    eng::SceneRenderer::Install(*m_activeRenderer);
    if (m_options.driver) loop->input = std::make_unique<StdinLines>();
    // Made even when the driver option is off, so the frame code can use it without a null test;
    // with no input queue it simply receives no commands.
    loop->driver = std::make_unique<Driver>(
        WriteLine, [this](const std::string& path, std::string& err) { return SaveScreenshot(path, err); });

    // Taken just before the loop, so the time spent on setup and opening the window does not count
    // toward the first frame.
    loop->last = clock::now();
    // One frame; false once the run is over.
    auto frame = [this, state = loop.get()] {
        Driver& driver = *state->driver;
        if (!state->window.PumpEvents() || driver.QuitRequested() || FrameLimitReached()) return false;
        std::string line;
        // Takes queued commands until one needs frames or quits: three that answer at once are all
        // handled before this frame's tick, while one that waits leaves the rest queued.
        while (state->input && !driver.Busy() && !driver.QuitRequested() && state->input->Pop(line))
            driver.Begin(line);
        // Checked again because a line just read may have been the quit command; no further frame
        // runs after its answer.
        if (driver.QuitRequested()) return false;

        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - state->last).count();
        state->last = now;
        TickFrame(dt);
        driver.AfterFrame();
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The browser owns the loop and calls one frame per animation frame; this call does not
    // return, and the loop's state is kept for the life of the page.
    static std::function<bool()> webFrame = frame;
    // The frame lambda holds a plain pointer to the loop, so the unique_ptr must give up ownership
    // or the pointer would dangle.
    loop.release();
    emscripten_set_main_loop(
        [] {
            // The callback is a plain function pointer and cannot capture, hence the static
            // webFrame above.
            if (!webFrame()) emscripten_cancel_main_loop();
        },
        0, true);
#endif
    while (frame()) {
        // Without vsync, keep to the target frame rate rather than spinning.
        auto frameEnd = loop->last + std::chrono::microseconds(1000000 / eng::AppSettings::TargetFrameRate());
        // The deadline counts from the start of the frame, so the work done is part of it. At a
        // target of 60 a frame gets 16666 microseconds; one that took 10000 sleeps for about 6666,
        // and one that ran over does not sleep.
        if (clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
    }
    loop->driver->EndOfRun();
    const int code = EndRun(0);
    // The window's renderer goes with the window.
    eng::SceneRenderer::Uninstall();
    // The window is destroyed with loop on return, so the pointer is cleared; SaveScreenshot then
    // reports that no frame is drawn.
    m_activeRenderer = nullptr;
    return code;
}

} // namespace bastion
