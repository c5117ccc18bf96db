// The page's read-only window into the running game (browser build only): the state snapshot and
// entity lookups of the driver, a board cell's screen point and the start count. The browser test
// reads positions and progress here; everything it does to the game goes through real pointer and
// key events on the canvas.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "framework/common/BrevantTAVIKUserData.h"
#include "game/grid/BrevantBoardHandler.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* bastion_web_query(const char* line) {
    using Json = nlohmann::ordered_json;
    static std::string answer;
    answer.clear();
    const Json command = Json::parse(line ? line : "", nullptr, false);
    const std::string cmd = command.is_object() ? command.value("cmd", "") : "";
    if (cmd == "state" || cmd == "find") {
        bastion::Driver driver([](const std::string& out) { answer = out; });
        driver.Begin(line);
    } else if (cmd == "cell") {
        glm::vec2 point;
        const auto* board = Brevant::BrevantBoardHandler::I();
        if (board && board->CellScreenPoint(command.value("index", -1), point))
            answer = Json{{"ok", true}, {"x", point.x}, {"y", point.y}}.dump();
        else
            answer = Json{{"ok", false}, {"error", "no board cell at that index"}}.dump();
    } else if (cmd == "gameRun") {
        answer = Json{{"ok", true}, {"gameRun", Brevant::TAVIK::BrevantTAVIKUserData::GetGameRun()}}.dump();
    } else {
        answer = Json{{"ok", false}, {"error", "state, find, cell or gameRun only"}}.dump();
    }
    return answer.c_str();
}

#endif
