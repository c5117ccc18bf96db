#include "app/Driver.h"

#include "app/StateSnapshot.h"
#include "engine/core/Time.h"

namespace bastion {
namespace {

// Loosely typed equality for `until`: numbers compare by value (3 equals 3.0).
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

Driver::Driver(Output output) : m_output(std::move(output)) {
    m_handlers["step"] = [this](const Json& c) { Step(c); };
    m_handlers["until"] = [this](const Json& c) { Until(c); };
    m_handlers["state"] = [this](const Json&) {
        Json answer;
        answer["ok"] = true;
        const Json state = StateSnapshot();
        for (const auto& [key, value] : state.items()) answer[key] = value;
        Answer(answer);
    };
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

} // namespace bastion
