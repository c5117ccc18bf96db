#pragma once
// The automation driver: one JSON command per line in, one JSON answer per line out. Commands
// that take frames (step, until) stay in progress while the runner advances the game.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace bastion {

class DriverCommand;

class Driver {
public:
    using Json = nlohmann::ordered_json;
    /// Most frames one command may advance (step, until); a larger request is refused, so no
    /// command can hold the driver for good.
    static constexpr long long MAX_FRAMES_PER_COMMAND = 1'000'000;
    /// Largest screen coordinate a command may name, in pixels.
    static constexpr double MAX_COORDINATE = 1.0e6;
    using Output = std::function<void(const std::string& line)>;
    /// Writes the last drawn frame as PNG; false with a reason when it cannot.
    using Screenshot = std::function<bool(const std::string& path, std::string& error)>;

    explicit Driver(Output output, Screenshot screenshot = {});

    /// Starts the command on one input line (answering at once unless it takes frames).
    void Begin(const std::string& line);
    /// True while a command waits for frames.
    bool Busy() const { return static_cast<bool>(m_pending); }
    /// The runner advanced one frame.
    void AfterFrame();
    /// The runner cannot advance any further (its frame limit): ends the command in progress.
    void EndOfRun();
    /// A quit command was answered.
    bool QuitRequested() const { return m_quit; }

private:
    // A command that finishes after some frames: returns its answer once done.
    using Pending = std::function<std::optional<Json>(bool endOfRun)>;
    using Handler = std::function<void(const DriverCommand& command)>;

    void Answer(const Json& answer);
    void Fail(const std::string& error);
    void Step(const DriverCommand& command);
    void Until(const DriverCommand& command);
    void Find(const DriverCommand& command);
    void Tap(const DriverCommand& command);
    void TapAt(const DriverCommand& command);
    void Drag(const DriverCommand& command);
    void Key(const DriverCommand& command);
    void DragShape(const DriverCommand& command);
    /// Press at `from`, move over `frames` frames, release at `to` (driver pixels).
    void DragBetween(const glm::vec2& from, const glm::vec2& to, long long frames);
    void TakeScreenshot(const DriverCommand& command);
    /// Press now, release after the next frame, answer after the one after.
    void PressAndRelease(const glm::vec2& screenPoint);

    Output m_output;
    Screenshot m_screenshot;
    std::map<std::string, Handler> m_handlers;
    Pending m_pending;
    bool m_quit = false;
};

} // namespace bastion
