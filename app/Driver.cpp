#include "app/Driver.h"

#include <nlohmann/json.hpp>

#include "app/EntityLookup.h"
#include "app/PointerScript.h"
#include "app/StateSnapshot.h"
#include "engine/core/Entity.h"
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
// A JSON [x, y] pair of numbers.
std::optional<glm::vec2> ReadPoint(const Driver::Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

bool SameValue(const Driver::Json& a, const Driver::Json& b) {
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
    m_handlers["step"] = [this](const Json& c) { Step(c); };
    m_handlers["until"] = [this](const Json& c) { Until(c); };
    m_handlers["state"] = [this](const Json&) {
        Json answer;
        answer["ok"] = true;
        const Json state = StateSnapshot();
        for (const auto& [key, value] : state.items()) answer[key] = value;
        Answer(answer);
    };
    m_handlers["find"] = [this](const Json& c) { Find(c); };
    m_handlers["tap"] = [this](const Json& c) { Tap(c); };
    m_handlers["tap_at"] = [this](const Json& c) { TapAt(c); };
    m_handlers["drag"] = [this](const Json& c) { Drag(c); };
    m_handlers["key"] = [this](const Json& c) { Key(c); };
    m_handlers["drag_shape"] = [this](const Json& c) { DragShape(c); };
    m_handlers["screenshot"] = [this](const Json& c) { TakeScreenshot(c); };
    m_handlers["quit"] = [this](const Json&) {
        Answer(Json{{"ok", true}});
        m_quit = true;
    };
}

void Driver::Answer(const Json& answer) { m_output(answer.dump()); }

void Driver::Fail(const std::string& error) { Answer(Json{{"ok", false}, {"error", error}}); }

void Driver::Begin(const std::string& line) {
    if (line.find_first_not_of(" \t\r\n") == std::string::npos) return; // blank lines are no commands
    Json command = Json::parse(line, nullptr, false);
    if (command.is_discarded()) return Fail("malformed JSON");
    if (!command.is_object()) return Fail("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return Fail("missing \"cmd\"");
    auto handler = m_handlers.find(cmd->get<std::string>());
    if (handler == m_handlers.end()) return Fail("unknown command '" + cmd->get<std::string>() + "'");
    handler->second(command);
}

void Driver::AfterFrame() {
    if (!m_pending) return;
    if (auto answer = m_pending(false)) {
        m_pending = nullptr;
        Answer(*answer);
    }
}

void Driver::EndOfRun() {
    if (!m_pending) return;
    auto answer = m_pending(true);
    m_pending = nullptr;
    Answer(answer ? *answer : Json{{"ok", false}, {"error", "the run ended (frame limit)"}});
}

void Driver::Step(const Json& command) {
    auto frames = command.find("frames");
    auto seconds = command.find("seconds");
    if (frames != command.end()) {
        if (!frames->is_number_integer() || frames->get<long long>() < 0)
            return Fail("\"frames\" must be a whole number of at least 0");
        long long left = frames->get<long long>();
        if (left == 0) return Answer(FrameAnswer());
        m_pending = [left](bool endOfRun) mutable -> std::optional<Json> {
            if (--left == 0 || endOfRun) return FrameAnswer();
            return std::nullopt;
        };
        return;
    }
    if (seconds != command.end()) {
        if (!seconds->is_number() || !(seconds->get<double>() >= 0.0))
            return Fail("\"seconds\" must be a number of at least 0");
        const double until = eng::Time::TimeSinceStart() + seconds->get<double>();
        if (seconds->get<double>() == 0.0) return Answer(FrameAnswer());
        m_pending = [until](bool endOfRun) -> std::optional<Json> {
            if (endOfRun || eng::Time::TimeSinceStart() + 1e-9 >= until) return FrameAnswer();
            return std::nullopt;
        };
        return;
    }
    Fail("step needs \"frames\" or \"seconds\"");
}

void Driver::Until(const Json& command) {
    auto path = command.find("path");
    auto equals = command.find("equals");
    if (path == command.end() || !path->is_string() || path->get<std::string>().empty())
        return Fail("until needs a \"path\"");
    if (equals == command.end()) return Fail("until needs \"equals\"");
    long long maxFrames = 600;
    if (auto max = command.find("max_frames"); max != command.end()) {
        if (!max->is_number_integer() || max->get<long long>() < 0)
            return Fail("\"max_frames\" must be a whole number of at least 0");
        maxFrames = max->get<long long>();
    }
    const std::string p = path->get<std::string>();
    const Json want = *equals;
    auto reached = [p, want] {
        Json state = StateSnapshot();
        const Json* value = LookupPath(state, p);
        return value && SameValue(*value, want);
    };
    if (reached()) return Answer(Json{{"ok", true}, {"frames", 0}});
    if (maxFrames == 0) return Fail("timeout");
    long long done = 0;
    m_pending = [reached, maxFrames, done](bool endOfRun) mutable -> std::optional<Json> {
        ++done;
        if (reached()) return Json{{"ok", true}, {"frames", done}};
        if (endOfRun) return Json{{"ok", false}, {"error", "the run ended (frame limit)"}};
        if (done >= maxFrames) return Json{{"ok", false}, {"error", "timeout"}};
        return std::nullopt;
    };
}

void Driver::Find(const Json& command) {
    auto name = command.find("name");
    if (name == command.end() || !name->is_string()) return Fail("find needs a \"name\"");
    eng::Entity* entity = FindEntityByName(name->get<std::string>());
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
    auto gesture = std::make_shared<PointerScript>(PointerScript::Tap(screenPoint));
    m_pending = [gesture](bool endOfRun) -> std::optional<Json> {
        if (endOfRun) {
            gesture->Cancel();
            return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
        }
        if (!gesture->AfterFrame()) return std::nullopt;
        return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
    };
}

void Driver::Tap(const Json& command) {
    auto name = command.find("name");
    if (name == command.end() || !name->is_string()) return Fail("tap needs a \"name\"");
    eng::Entity* entity = FindEntityByName(name->get<std::string>());
    if (!entity) return Fail("no entity named '" + name->get<std::string>() + "'");
    if (!entity->ActiveInHierarchy()) return Fail("'" + name->get<std::string>() + "' is not active");
    auto rect = ScreenRect(*entity);
    if (!rect) return Fail("'" + name->get<std::string>() + "' has no rectangle on screen");
    PressAndRelease(DriverToScreen({rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f}));
}

void Driver::TapAt(const Json& command) {
    auto x = command.find("x");
    auto y = command.find("y");
    if (x == command.end() || y == command.end() || !x->is_number() || !y->is_number())
        return Fail("tap_at needs numbers \"x\" and \"y\"");
    PressAndRelease(DriverToScreen({x->get<float>(), y->get<float>()}));
}

void Driver::Drag(const Json& command) {
    auto from = command.contains("from") ? ReadPoint(command["from"]) : std::nullopt;
    auto to = command.contains("to") ? ReadPoint(command["to"]) : std::nullopt;
    if (!from || !to) return Fail("drag needs \"from\" and \"to\" as [x, y]");
    long long frames = 10;
    if (auto f = command.find("frames"); f != command.end()) {
        if (!f->is_number_integer() || f->get<long long>() < 1 || f->get<long long>() > 100000)
            return Fail("\"frames\" must be a whole number from 1 to 100000");
        frames = f->get<long long>();
    }
    DragBetween(*from, *to, frames);
}

void Driver::DragBetween(const glm::vec2& from, const glm::vec2& to, long long frames) {
    auto gesture = std::make_shared<PointerScript>(
        PointerScript::Drag(DriverToScreen(from), DriverToScreen(to), frames));
    m_pending = [gesture](bool endOfRun) -> std::optional<Json> {
        if (endOfRun) {
            gesture->Cancel();
            return Json{{"ok", false}, {"error", "the run ended (frame limit)"}};
        }
        if (!gesture->AfterFrame()) return std::nullopt;
        return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
    };
}

void Driver::DragShape(const Json& command) {
    Brevant::BrevantBoardHandler::Snapshot snap;
    auto* board = Brevant::BrevantBoardHandler::I();
    if (!board || !Brevant::BrevantBoardHandler::GetSnapshot(snap)) return Fail("there is no board");
    auto index = [&](const char* key) -> std::optional<long long> {
        auto it = command.find(key);
        if (it == command.end()) return std::nullopt;
        if (!it->is_number_integer()) return -1;
        return it->get<long long>();
    };
    glm::vec2 from;
    if (auto tray = index("tray")) {
        if (*tray < 0 || *tray >= static_cast<long long>(snap.tray.size()))
            return Fail("no tray shape at that index");
        from = {snap.tray[static_cast<std::size_t>(*tray)].x, snap.tray[static_cast<std::size_t>(*tray)].y};
    } else if (auto onBoard = index("board")) {
        if (*onBoard < 0 || *onBoard >= static_cast<long long>(snap.shapes.size()))
            return Fail("no board shape at that index");
        const auto& shape = snap.shapes[static_cast<std::size_t>(*onBoard)];
        if (shape.cells.empty() || !board->CellScreenPoint(shape.cells.front(), from))
            return Fail("that board shape has no cell");
    } else {
        return Fail("drag_shape needs \"tray\" or \"board\"");
    }
    glm::vec2 to;
    if (command.value("to_tray", false)) {
        // Anywhere off the board returns a shape to the tray; the bottom strip is the tray's.
        to = snap.tray.empty() ? glm::vec2(eng::Screen::Width() * 0.5f, eng::Screen::Height() - 80.0f)
                               : glm::vec2(snap.tray.back().x, snap.tray.back().y);
    } else if (auto cell = index("cell")) {
        if (!board->CellScreenPoint(static_cast<int>(*cell), to)) return Fail("no board cell at that index");
    } else {
        return Fail("drag_shape needs \"cell\" or \"to_tray\"");
    }
    DragBetween(from, to, 12);
}

void Driver::Key(const Json& command) {
    auto name = command.find("name");
    if (name == command.end() || !name->is_string()) return Fail("key needs a \"name\"");
    const std::string key = name->get<std::string>();
    if (key != "escape" && key != "back") return Fail("unknown key '" + key + "' (escape, back)");
    eng::Input::QueueBackKey();
    m_pending = [](bool) -> std::optional<Json> {
        return Json{{"ok", true}, {"frame", eng::Time::FrameCount()}};
    };
}

void Driver::TakeScreenshot(const Json& command) {
    auto path = command.find("path");
    if (path == command.end() || !path->is_string() || path->get<std::string>().empty())
        return Fail("screenshot needs a \"path\"");
    if (!m_screenshot) return Fail("no frame is drawn (run with --render offscreen)");
    std::string error;
    if (!m_screenshot(path->get<std::string>(), error)) return Fail(error);
    Answer(Json{{"ok", true}, {"path", path->get<std::string>()}});
}

} // namespace bastion
