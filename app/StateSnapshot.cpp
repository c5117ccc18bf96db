/*
 * Gathers the running game's state into one ordered JSON object and finds single values in it by
 * dotted path. StateSnapshot calls one small builder per topic, and each reads the live managers
 * or searches the current scene at that moment, keeping nothing between calls. Where a manager or
 * object is absent, builders mostly write null under the usual key, so the top-level keys stay the
 * same from one snapshot to the next. LookupPath works on the finished object and does not touch
 * the game.
 */
#include "app/StateSnapshot.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "app/AdNetworkSetup.h"
#include "app/Autoplayer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/common/BrevantTAVIKSingleton.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGCoinReward.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/CardSaveDataHandler.h"
#include "game/uis/BrevantGCollectObjEntity.h"
#include "game/uis/BrevantGGuideHandUI.h"
#include "game/uis/BrevantGIngameTUTHandler.h"
#include "helpers/EnumNames.h"

namespace bastion {
namespace {

using Json = nlohmann::ordered_json;

Json Progress() {
    using PA = Brevant::BrevantGPlayerAmountManager;
    using Brevant::Currency;
    Json p;
    p["coin"] = PA::GetGameCurrency(Currency::Coin);
    p["diamond"] = PA::GetGameCurrency(Currency::Diamond);
    p["skinParts"] = PA::GetGameCurrency(Currency::CharSkin);
    p["skillParts"] = PA::GetGameCurrency(Currency::Skill);
    p["star"] = PA::GetGameCurrency(Currency::Star);
    p["lastBattle"] = PA::LastBattleIndex();
    p["tutShown"] = PA::IsTUTShown();
    p["enemyList"] = PA::EnemyList();
    p["skinLvl"] = PA::GetSkinLevels();
    p["skillLvl"] = PA::GetSkillLevels();
    p["foodLvl"] = PA::SpawnFoodLvl();
    p["healthLvl"] = PA::HealthLvl();
    // Card levels of unit types 0..2, axes Health, Damage, Shield, Speed (0 without a record).
    Json cards = Json::array();
    // Each unit type gets a row even without a record, so positions are fixed:
    // progress.cardLvl.1.2 is the Shield level of unit type 1. If two records share an id, the
    // later one overwrites the earlier.
    for (int id = 0; id < 3; ++id) {
        std::vector<int> levels(4, 0);
        for (const Brevant::CardSaveData& card : Brevant::CardSaveDataHandler::I().Cards())
            if (card.enemyID == id)
                for (int axis = 0; axis < 4; ++axis) levels[axis] = card.GetLvlByType(axis);
        cards.push_back(levels);
    }
    p["cardLvl"] = cards;
    return p;
}

Json Missions() {
    auto snapshot = Brevant::BrevantGMissionHandler::GetSnapshot();
    Json m;
    m["day"] = snapshot.day;
    m["count"] = snapshot.count;
    // Null keeps the key in place when there is no current mission. A path into it, such as
    // missions.current.type, then finds nothing.
    if (snapshot.current) {
        m["current"] = Json{{"type", snapshot.current->type},
                            {"index", snapshot.current->index},
                            {"target", snapshot.current->target},
                            {"amount", snapshot.current->amount}};
    } else {
        m["current"] = nullptr;
    }
    return m;
}

Json Level() {
    Brevant::BrevantGLevelManager::Snapshot snap;
    // The returned nullptr converts to a JSON null, so the caller can store the result without
    // checking whether a level exists.
    if (!Brevant::BrevantGLevelManager::GetSnapshot(snap)) return nullptr;
    // The JSON library makes an object of a brace list only if each entry is a pair starting with
    // a string. One entry that breaks this would turn the whole value into an array.
    return Json{{"state", snap.state},           {"battle", snap.battle},     {"wave", snap.wave},
                {"gameSpeed", snap.gameSpeed},   {"paused", snap.paused},     {"spawnLeft", snap.spawnLeft},
                {"spawnTotal", snap.spawnTotal}, {"bossLeft", snap.bossLeft}, {"oppAlive", snap.oppAlive},
                {"skillFlag", snap.skillFlag},   {"tutShown", snap.tutShown}, {"tutShowing", snap.tutShowing},
                {"heroReady", snap.heroReady},   {"diff", snap.diff}};
}

// Accepts null, so one missing castle becomes null while the other is still reported.
Json Castle(const Brevant::BrevantGCastle* castle) {
    if (!castle) return nullptr;
    return Json{{"hp", castle->Health()},
                {"fullHp", castle->FullHealth()},
                {"shield", castle->Shield()},
                {"x", castle->GetTransform().Position().x},
                {"alive", !castle->IsDeath()}};
}

Json Castles() {
    auto* level = Brevant::BrevantGLevelManager::I();
    if (!level) return nullptr;
    return Json{{"player", Castle(level->m_playerCastle.Get())}, {"opp", Castle(level->m_oppCastle.Get())}};
}

Json Units() {
    Json units = Json::array();
    // Both sides share one list and are told apart by "side". Entries keep the order of the scene
    // search and nothing sorts them, so an index should not be used to follow a unit across
    // snapshots.
    for (auto* unit : eng::Scene::Current().FindObjectsOfType<Brevant::BrevantGEnemy>()) {
        const glm::vec3 p = unit->GetTransform().Position();
        units.push_back(Json{{"side", unit->IsPlayer() ? "player" : "opp"},
                             {"id", unit->m_info.m_id},
                             {"lvl", unit->m_info.m_lvlID},
                             {"boss", unit->IsBoss()},
                             {"hp", unit->Health()},
                             {"x", p.x},
                             {"y", p.y}});
    }
    return units;
}

Json Flying() {
    Json flying = Json::array();
    for (const Brevant::BrevantGCollectObjEntity::Flying& icon :
         Brevant::BrevantGCollectObjEntity::AllFlying())
        flying.push_back(Json{{"currency", Brevant::ToString(icon.currency)}, {"amount", icon.amount}});
    return flying;
}

Json Pickups() {
    Json pickups = Json::array();
    for (auto* coin : eng::Scene::Current().FindObjectsOfType<Brevant::BrevantGCoinReward>()) {
        const glm::vec3 p = coin->GetTransform().Position();
        pickups.push_back(Json{{"amount", coin->GetAmount()},
                               {"landed", coin->IsLandOnGround()},
                               {"flying", coin->IsFlying()},
                               {"x", p.x},
                               {"y", p.y}});
    }
    return pickups;
}

// The two lists carry different keys: a placed shape gives the cells it covers, a tray shape its
// cell count and position. So board.shapes.0.cells exists, while tray.0.cells does not.
Json ShapeJson(const Brevant::BrevantBoardHandler::ShapeState& shape, bool onBoard) {
    Json j{
        {"template", shape.templateId}, {"kind", shape.kind}, {"cardId", shape.cardId}, {"lvl", shape.lvl}};
    if (onBoard) {
        j["cells"] = shape.cells;
    } else {
        j["cellCount"] = shape.cellCount;
        j["x"] = shape.x;
        j["y"] = shape.y;
        j["rect"] = shape.rect;
    }
    return j;
}

// The board, the tray and the reroll button, or nulls without a board.
void AddBoard(Json& state) {
    // One snapshot fills all three keys, so board, tray and reroll describe the same moment. This
    // is why the function writes into the state instead of returning a value.
    Brevant::BrevantBoardHandler::Snapshot snap;
    if (!Brevant::BrevantBoardHandler::GetSnapshot(snap)) {
        state["board"] = nullptr;
        state["tray"] = nullptr;
        state["reroll"] = nullptr;
        return;
    }
    Json shapes = Json::array();
    for (const auto& shape : snap.shapes) shapes.push_back(ShapeJson(shape, true));
    state["board"] = Json{{"rows", snap.rows},
                          {"cols", snap.cols},
                          {"open", snap.open},
                          {"cells", snap.cells},
                          {"shapes", shapes},
                          {"values", snap.values},
                          {"movFactor", snap.movFactor},
                          {"battleStarted", snap.battleStarted}};
    Json tray = Json::array();
    for (const auto& shape : snap.tray) tray.push_back(ShapeJson(shape, false));
    state["tray"] = tray;
    state["reroll"] =
        Json{{"free", snap.rerollFree}, {"price", snap.rerollPrice}, {"videoOffer", snap.rerollVideoOffer}};
}

// The first-play tutorial's widgets: the bar, the button the hand points at, the guide hand.
Json Tutorial() {
    const auto* level = Brevant::BrevantGLevelManager::I();
    if (!level) return nullptr;
    const Brevant::BrevantGIngameTUTHandler* tut = Brevant::BrevantGIngameTUTHandler::OfLevel(level);
    const Brevant::BrevantBoardHandler* board = Brevant::BrevantBoardHandler::OfLevel(level);
    // The level, tutorial, board and guide hand can each be missing, so each later read checks its
    // own pointer first.
    const Brevant::BrevantGGuideHandUI* guide = board ? board->m_guideHand.Get() : nullptr;
    Json t;
    t["showing"] = tut && tut->IsShowing();
    // Both arms are wrapped in Json because a string and nullptr have no common type for the
    // conditional. Null means no bar is showing, which differs from a bar with empty text.
    t["bar"] = tut && tut->IsBarShowing() ? Json(tut->BarText()) : Json(nullptr);
    const eng::Entity* target = tut ? tut->GetClickButton() : nullptr;
    t["target"] = target ? Json(target->Name()) : Json(nullptr);
    t["mustClick"] = tut && tut->MustClickButton();
    t["barTimer"] = tut ? tut->BarTimer() : 0.0f;
    t["guideHand"] = guide && guide->IsShowing();
    // The guided shape is found by pointer identity in the tray handler's list. It stays -1 when
    // the hand shows no shape or the shape is not in that list.
    int guided = -1;
    const Brevant::BrevantGirdShape* shape = guide ? guide->GetShowingShape() : nullptr;
    const Brevant::BrevantGirdShapeHandler* tray = board ? board->m_shapeHandler.Get() : nullptr;
    if (shape && tray) {
        const auto list = tray->GetShapeList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == shape) guided = static_cast<int>(i);
    }
    t["guidedTray"] = guided;
    return t;
}

// Enabled pages, topmost first, by class name.
Json Pages() {
    // Without a registry the result is an empty array, not null. Null entries are skipped first
    // because typeid on a dereferenced null pointer throws; on a live page it gives the actual
    // derived class.
    Json pages = Json::array();
    if (auto* registry = Brevant::TAVIK::BrevantTAVIKUIHandler::I())
        for (const auto& page : registry->ActivedMenus())
            if (page)
                pages.push_back(Brevant::TAVIK::singleton_detail::ReadableTypeName(typeid(*page.Get())));
    return pages;
}

} // namespace

// Keys come out in the order they are assigned here, since the JSON type is the ordered one.
nlohmann::ordered_json StateSnapshot() {
    nlohmann::ordered_json state;
    state["frame"] = eng::Time::FrameCount();
    state["time"] = eng::Time::TimeSinceStart();
    state["scene"] = eng::SceneManager::ActiveSceneName();
    state["autoplay"] = Autoplayer::Running();
    state["level"] = Level();
    state["castles"] = Castles();
    state["units"] = Units();
    state["flying"] = Flying();
    state["pickups"] = Pickups();
    AddBoard(state);
    state["tutorial"] = Tutorial();
    state["progress"] = Progress();
    state["missions"] = Missions();
    state["pages"] = Pages();
    state["ads"] = AdsSnapshot();
    const Brevant::TAVIK::BrevantTAVIKUIPopUp* popUp = Brevant::TAVIK::BrevantTAVIKUIPopUp::Existing();
    // A missing popup and a popup without a notice both end as null.
    const std::optional<std::string> notice = popUp ? popUp->NoticeText() : std::nullopt;
    state["popup"] = notice ? Json(*notice) : Json(nullptr);
    return state;
}

// Walks one part per dot: "units.0.hp" takes the key units, then element 0, then the key hp. The
// result points into root, so it is valid only while root lives unchanged. A nullptr means the
// path was not found, while a stored null comes back as a pointer to a JSON null.
const nlohmann::ordered_json* LookupPath(const nlohmann::ordered_json& root, const std::string& path) {
    const nlohmann::ordered_json* at = &root;
    std::size_t begin = 0;
    // The comparison includes the end of the path so that a trailing dot still yields an empty
    // last part. "units." therefore fails on the array instead of returning it.
    while (at && begin <= path.size()) {
        std::size_t dot = path.find('.', begin);
        std::string part = path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        if (at->is_object()) {
            // Uses find because it leaves the object unchanged and reports a missing key through
            // end().
            auto it = at->find(part);
            at = it == at->end() ? nullptr : &*it;
        } else if (at->is_array()) {
            char* end = nullptr;
            unsigned long index = std::strtoul(part.c_str(), &end, 10);
            // The whole part must be used up, so "2x" is refused. "-1" does parse, but wraps to a
            // huge value that the size check below rejects.
            bool numeric = !part.empty() && end && *end == '\0';
            at = numeric && index < at->size() ? &(*at)[index] : nullptr;
        } else {
            // A number, string, boolean or null has no children, so level.wave finds nothing while
            // level is null.
            at = nullptr;
        }
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return at;
}

} // namespace bastion
