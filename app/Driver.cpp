/*
 * Runs a text protocol in which each JSON line is a command and gets a JSON answer. Begin parses a
 * line and calls the handler registered under its name, which either answers at once or stores a
 * closure in m_pending. AfterFrame polls that closure after a frame until it yields an answer, and
 * EndOfRun makes it give a final one. There is a single m_pending slot, so the next command that
 * takes frames should wait until the current one has been answered. Pointer commands end up in a
 * PointerScript that the closure advances.
 */
#include "app/Driver.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "app/DriverCommand.h"
#include "app/EntityLookup.h"
#include "app/PointerScript.h"
#include "app/StateSnapshot.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/grid/BrevantBoardHandler.h"

namespace bastion {
namespace {

// Loosely typed equality for `until`: numbers compare by value (3 equals 3.0).
bool SameValue(const Driver::Json& a, const Driver::Json& b) {
    // Both sides go through double, so integers beyond 2^53 that differ by one can count as equal.
    // Other kinds must match in type as well: the string "3" is not the number 3.
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

Driver::Json FrameAnswer() {
    Driver::Json answer;
    answer["ok"] = true;
    answer["frame"] = eng::Time::FrameCount();
    answer["time"] = eng::Time::TimeSinceStart();
    return answer;
}

} // namespace

Driver::Driver(Output output, Screenshot screenshot)
    : m_output(std::move(output)), m_screenshot(std::move(screenshot)) {
    // The handlers capture this, so the table is valid only for the object that built it and must
    // not be carried over to another Driver.
    m_handlers["step"] = [this](const DriverCommand& c) { Step(c); };
    m_handlers["until"] = [this](const DriverCommand& c) { Until(c); };
    m_handlers["state"] = [this](const DriverCommand&) {
        Json answer;
        answer["ok"] = true;
        // The snapshot needs a name of its own: items() refers to the object it is called on, and
        // a temporary would be gone before the loop body ran.
        const Json state = StateSnapshot();
        for (const auto& [key, value] : state.items()) answer[key] = value;
        Answer(answer);
    };
    m_handlers["find"] = [this](const DriverCommand& c) { Find(c); };
    m_handlers["tap"] = [this](const DriverCommand& c) { Tap(c); };
    m_handlers["tap_at"] = [this](const DriverCommand& c) { TapAt(c); };
    m_handlers["drag"] = [this](const DriverCommand& c) { Drag(c); };
    m_handlers["key"] = [this](const DriverCommand& c) { Key(c); };
    m_handlers["drag_shape"] = [this](const DriverCommand& c) { DragShape(c); };
    m_handlers["screenshot"] = [this](const DriverCommand& c) { TakeScreenshot(c); };
    m_handlers["quit"] = [this](const DriverCommand&) {
        Answer(Json{{"ok", true}});
        m_quit = true;
    };
}

// Texts that are not valid UTF-8 (a label's, say) are answered with replacement characters rather
// than ending the process.
void Driver::Answer(const Json& answer) {
    // An indent of -1 gives compact output, and line breaks inside strings are escaped, so an
    // answer always stays on one line.
    m_output(answer.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Driver::Fail(const std::string& error) { Answer(Json{{"ok", false}, {"error", error}}); }

void Driver::Begin(const std::string& line) {
    if (line.find_first_not_of(" \t\r\n") == std::string::npos) return; // blank lines are no commands
    // Handlers read every field before they change anything, so a refused field leaves all as it was.
    try {
        const DriverCommand command = DriverCommand::Parse(line);
        auto handler = m_handlers.find(command.Name());
        if (handler == m_handlers.end()) return Fail("unknown command '" + command.Name() + "'");
        handler->second(command);
    } catch (const CommandError& e) {
        Fail(e.what());
    } catch (const std::exception& e) {
        // A fault of ours, not of the line; the channel stays open all the same.
        eng::Log::Error(std::string("Driver: a command failed: ") + e.what());
        Fail(std::string("the command failed: ") + e.what());
    }
}

void Driver::AfterFrame() {
    if (!m_pending) return;
    // Closures may count these calls, so this has to run exactly once per frame. The slot is
    // emptied before answering, so a command begun from within the output callback would not have
    // its own closure wiped afterwards.
    if (auto answer = m_pending(false)) {
        m_pending = nullptr;
        Answer(*answer);
    }
}

void Driver::EndOfRun() {
    if (!m_pending) return;
    // Passing true asks for a closing answer, and each closure decides what that is: a step
    // reports the frame it got to, while an unmet until reports an error. The fallback serves a
    // closure that still returns nothing.
    auto answer = m_pending(true);
    m_pending = nullptr;
    Answer(answer ? *answer : Json{{"ok", false}, {"error", "the run ended (frame limit)"}});
}

void Driver::Step(const DriverCommand& command) {
    // "frames" wins when "seconds" is given too. Zero frames is answered at once, without waiting
    // for a frame.
    if (auto frames = command.Integer("frames", 0, MAX_FRAMES_PER_COMMAND)) {
        long long left = *frames;
        if (left == 0) return Answer(FrameAnswer());
        m_pending = [left](bool endOfRun) mutable -> std::optional<Json> {
            // Counts down before testing: with 2 frames the first call leaves 1 and keeps waiting,
            // and the second reaches 0 and answers.
            if (--left == 0 || endOfRun) return FrameAnswer();
            return std::nullopt;
        };
        return;
    }
    // Turns the frame cap into a cap on seconds. With a fixed step of 0.02 the longest wait is the
    // cap times 0.02; without a fixed step, 60 frames per second is assumed.
    const double frameTime = eng::Time::FixedStep().value_or(1.0 / 60.0);
    if (auto seconds =
            command.Number("seconds", 0.0, static_cast<double>(MAX_FRAMES_PER_COMMAND) * frameTime)) {
        const double until = eng::Time::TimeSinceStart() + *seconds;
        if (*seconds == 0.0) return Answer(FrameAnswer());
        m_pending = [until](bool endOfRun) -> std::optional<Json> {
            // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1.0 in
            // floating point, and an exact comparison would then cost one frame more.
            if (endOfRun || eng::Time::TimeSinceStart() + 1e-9 >= until) return FrameAnswer();
            return std::nullopt;
        };
        return;
    }
    Fail("step needs \"frames\" or \"seconds\"");
}

void Driver::Until(const DriverCommand& command) {
    const std::optional<std::string> path = command.Text("path");
    if (!path) return Fail("until needs a \"path\"");
    const Json* equals = command.Value("equals");
    if (!equals) return Fail("until needs \"equals\"");
    const long long maxFrames = command.Integer("max_frames", 0, MAX_FRAMES_PER_COMMAND).value_or(600);
    // The line's depth was bounded when it was read, so this copy and the comparisons stay shallow.
    const Json want = *equals;
    // Everything is captured by value because the command is a local of Begin and is gone by the
    // time later frames call this. The snapshot is taken afresh on each call, and LookupPath's
    // result is used while that snapshot is still alive.
    auto reached = [p = *path, want] {
        Json state = StateSnapshot();
        const Json* value = LookupPath(state, p);
        return value && SameValue(*value, want);
    };
    // A condition that already holds is answered with 0 frames, so max_frames 0 amounts to a
    // single check without waiting.
    if (reached()) return Answer(Json{{"ok", true}, {"frames", 0}});
    if (maxFrames == 0) return Fail("timeout");
    long long done = 0;
    m_pending = [reached, maxFrames, done](bool endOfRun) mutable -> std::optional<Json> {
        ++done;
        // The condition is tested before the end of the run and the limit, so meeting it on the
        // very last frame still succeeds. With max_frames 2, the second call answers either frames
        // 2 or a timeout.
        if (reached()) return Json{{"ok", true}, {"frames", done}};
        if (endOfRun) return Json{{"ok", false}, {"error", "the run ended (frame limit)"}};
        if (done >= maxFrames) return Json{{"ok", false}, {"error", "timeout"}};
        return std::nullopt;
    };
}

void Driver::Find(const DriverCommand& command) {
    const std::optional<std::string> name = command.Text("name");
    if (!name) return Fail("find needs a \"name\"");
    eng::Entity* entity = FindEntityByName(*name);
    // A missing entity is a normal result here, ok with found false, so a client can probe for it;
    // tap treats the same case as an error.
    Json answer{{"ok", true}, {"found", entity != nullptr}};
    if (entity) {
        answer["active"] = entity->ActiveInHierarchy();
        answer["interactable"] = IsInteractable(*entity);
        if (auto* label = entity->GetComponent<eng::Text>()) answer["text"] = label->text;
        if (entity->GetComponent<eng::RectTransform>())
            answer["alpha"] = eng::CanvasGroup::EffectiveAlpha(*entity);
        if (auto rect = ScreenRect(*entity))
            answer["rect"] = Json::array({rect->x, rect->y, rect->z, rect->w});
        else
            answer["rect"] = nullptr;
    }
    Answer(answer);
}

void Driver::PressAndRelease(const glm::vec2& screenPoint) {
    // The script is shared so that copies of the closure would all advance the same gesture rather
    // than each holding its own progress.
    auto gesture = std::make_shared<PointerScript>(PointerScript::Tap(screenPoint));
    m_pending = [gesture](bool endOfRun) -> std::optional<Json> {
        // No more frames will come to finish the gesture, so it is cancelled rather than left half
        // done.
        if (endOfRun) {
            gesture->Cancel();
            return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
        }
        if (!gesture->AfterFrame()) return std::nullopt;
        return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
    };
}

void Driver::Tap(const DriverCommand& command) {
    const std::optional<std::string> name = command.Text("name");
    if (!name) return Fail("tap needs a \"name\"");
    eng::Entity* entity = FindEntityByName(*name);
    if (!entity) return Fail("no entity named '" + *name + "'");
    if (!entity->ActiveInHierarchy()) return Fail("'" + *name + "' is not active");
    auto rect = ScreenRect(*entity);
    if (!rect) return Fail("'" + *name + "' has no rectangle on screen");
    // The rectangle is x, y, width, height in driver coordinates, so [100, 200, 40, 20] is pressed
    // at (120, 210). The press is an ordinary pointer gesture at that point; whether the entity is
    // interactable is not checked.
    PressAndRelease(DriverToScreen({rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f}));
}

void Driver::TapAt(const DriverCommand& command) {
    const auto x = command.Number("x", -MAX_COORDINATE, MAX_COORDINATE);
    const auto y = command.Number("y", -MAX_COORDINATE, MAX_COORDINATE);
    // This tests whether the fields were given, not their values, so 0 is a valid coordinate.
    if (!x || !y) return Fail("tap_at needs numbers \"x\" and \"y\"");
    PressAndRelease(DriverToScreen({static_cast<float>(*x), static_cast<float>(*y)}));
}

void Driver::Drag(const DriverCommand& command) {
    const auto from = command.Point("from", MAX_COORDINATE);
    const auto to = command.Point("to", MAX_COORDINATE);
    if (!from || !to) return Fail("drag needs \"from\" and \"to\" as [x, y]");
    const long long frames = command.Integer("frames", 1, 100000).value_or(10);
    DragBetween(*from, *to, frames);
}

void Driver::DragBetween(const glm::vec2& from, const glm::vec2& to, long long frames) {
    // The conversion to engine points happens here and nowhere earlier, so callers must pass
    // driver coordinates; points converted beforehand would be converted twice.
    auto gesture = std::make_shared<PointerScript>(
        PointerScript::Drag(DriverToScreen(from), DriverToScreen(to), frames));
    m_pending = [gesture](bool endOfRun) -> std::optional<Json> {
        // Unlike a tap, a drag cut short by the end of the run is answered as a failure.
        if (endOfRun) {
            gesture->Cancel();
            return Json{{"ok", false}, {"error", "the run ended (frame limit)"}};
        }
        if (!gesture->AfterFrame()) return std::nullopt;
        return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
    };
}

void Driver::DragShape(const DriverCommand& command) {
    // Capping the indices at the int maximum keeps the later cast of the cell index to int from
    // losing anything.
    constexpr long long kMaxIndex = std::numeric_limits<int>::max();
    const auto trayIndex = command.Integer("tray", 0, kMaxIndex);
    const auto boardIndex = command.Integer("board", 0, kMaxIndex);
    const auto cell = command.Integer("cell", 0, kMaxIndex);
    const bool toTray = command.Bool("to_tray").value_or(false);
    Brevant::BrevantBoardHandler::Snapshot snap;
    auto* board = Brevant::BrevantBoardHandler::I();
    if (!board || !Brevant::BrevantBoardHandler::GetSnapshot(snap)) return Fail("there is no board");
    glm::vec2 from;
    // Tests that an index was given, so tray 0 counts. "tray" takes precedence over "board" when
    // both are present.
    if (const auto& tray = trayIndex) {
        if (*tray < 0 || *tray >= static_cast<long long>(snap.tray.size()))
            return Fail("no tray shape at that index");
        from = {snap.tray[static_cast<std::size_t>(*tray)].x, snap.tray[static_cast<std::size_t>(*tray)].y};
    } else if (const auto& onBoard = boardIndex) {
        if (*onBoard < 0 || *onBoard >= static_cast<long long>(snap.shapes.size()))
            return Fail("no board shape at that index");
        const auto& shape = snap.shapes[static_cast<std::size_t>(*onBoard)];
        // The shape is grabbed by the first cell in its list, so a shape without cells gives no
        // point to press.
        if (shape.cells.empty() || !board->CellScreenPoint(shape.cells.front(), from))
            return Fail("that board shape has no cell");
    } else {
        return Fail("drag_shape needs \"tray\" or \"board\"");
    }
    glm::vec2 to;
    // "to_tray" takes precedence over "cell". The target is the last tray shape's position or,
    // with an empty tray, a point near the bottom: (270, 880) on a 540 by 960 screen.
    if (toTray) {
        // Anywhere off the board returns a shape to the tray; the bottom strip is the tray's.
        to = snap.tray.empty() ? glm::vec2(eng::Screen::Width() * 0.5f, eng::Screen::Height() - 80.0f)
                               : glm::vec2(snap.tray.back().x, snap.tray.back().y);
    } else if (cell) {
        if (!board->CellScreenPoint(static_cast<int>(*cell), to)) return Fail("no board cell at that index");
    } else {
        return Fail("drag_shape needs \"cell\" or \"to_tray\"");
    }
    DragBetween(from, to, 12);
}

void Driver::Key(const DriverCommand& command) {
    const std::optional<std::string> name = command.Text("name");
    if (!name) return Fail("key needs a \"name\"");
    const std::string& key = *name;
    if (key != "escape" && key != "back") return Fail("unknown key '" + key + "' (escape, back)");
    eng::Input::QueueBackKey();
    // The key is only queued at this point. Answering from the next AfterFrame tells the client
    // that a frame has passed since then.
    m_pending = [](bool) -> std::optional<Json> {
        return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
    };
}

void Driver::TakeScreenshot(const DriverCommand& command) {
    const std::optional<std::string> path = command.Text("path");
    if (!path) return Fail("screenshot needs a \"path\"");
    // The callback can be empty, and calling it then would throw, so this test must come first.
    // The picture is requested at once, without waiting for another frame.
    if (!m_screenshot) return Fail("no frame is drawn (run with --render offscreen)");
    std::string error;
    if (!m_screenshot(*path, error)) return Fail(error);
    Answer(Json{{"ok", true}, {"path", *path}});
}

} // namespace bastion
