/*
 * Turns the authored JSON catalogs into checked records, builds unit templates from them and
 * answers lookups, prices and random draws. LoadContent reads a folder file by file through
 * ForEachEntry and EntryReader, and SetContent copies the result and rebuilds the player, opponent
 * and boss templates. Awake starts this for the default folder unless content was set before.
 * Lookups hand out raw pointers into these lists and templates, so they must not be kept across
 * another SetContent. Owned levels and currency balances are asked from the player's store at each
 * call.
 */
#include "game/battle/BrevantGGameplayResources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/art/BrevantGCatalogArt.h"
#include "game/battle/BrevantGCastle.h" // completes BrevantGEnemy's inline owner setter
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGUnitTemplates.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/CardSaveData.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

using Json = nlohmann::json;
using Store = BrevantGPlayerAmountManager;
using Res = BrevantGGameplayResources;

// ---- Reading authored JSON ----------------------------------------------------------------
//
// Every problem is one warning naming the file and the entry; a bad value keeps the field's
// default, a bad entry is skipped, a bad file leaves its catalog empty.

class EntryReader {
public:
    // Keeps a reference to the JSON object, so the parsed document must outlive the reader;
    // ForEachEntry and LoadRewards hold the root for the whole read.
    EntryReader(const Json& object, std::string where) : m_object(object), m_where(std::move(where)) {}

    const std::string& Where() const { return m_where; }

    void Warn(const std::string& problem) const {
        eng::Log::Warning(eng::Format("Catalog: {0} {1}", m_where, problem));
    }

    const Json* Find(const char* key) {
        // Noted before the search, so a key that is absent or holds a bad value still counts as
        // known when WarnUnknownKeys runs.
        m_known.insert(key);
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    // Tests presence, not type. It serves entries that must be rejected without the key, since Int
    // leaves its default in place and does not tell the caller.
    bool Has(const char* key) {
        m_known.insert(key);
        return m_object.contains(key);
    }

    // An absent key leaves out untouched and gives no warning, so the caller puts the default
    // there first. The limit is tested as a double before narrowing: 1e300 is finite as a double
    // but does not fit a float, so it is refused.
    void Float(const char* key, float& out) {
        const Json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            std::fabs(value->get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            Warn(eng::Format("has a \"{0}\" that is not a finite number", key));
            return;
        }
        out = static_cast<float>(value->get<double>());
    }

    void Int(const char* key, int& out) {
        const Json* value = Find(key);
        if (value == nullptr) return;
        // The JSON library counts anything written with a fraction as a float, so 2.0 is refused
        // just like 2.5. The limits are checked on the 64-bit value, so 3000000000 brings a
        // warning and not a wrapped int.
        if (!value->is_number_integer() || value->get<std::int64_t>() < std::numeric_limits<int>::min() ||
            value->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            Warn(eng::Format("has a \"{0}\" that is not a whole number", key));
            return;
        }
        out = static_cast<int>(value->get<std::int64_t>());
    }

    void Bool(const char* key, bool& out) {
        const Json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_boolean()) {
            Warn(eng::Format("has a \"{0}\" that is not true or false", key));
            return;
        }
        out = value->get<bool>();
    }

    void String(const char* key, std::string& out) {
        const Json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_string()) {
            Warn(eng::Format("has a \"{0}\" that is not text", key));
            return;
        }
        out = value->get<std::string>();
    }

    // The list is taken whole or not at all. One name and one number clear what was collected, so
    // 0 collected against 2 given fails the size test and out keeps its old content. An empty list
    // passes as 0 against 0 and empties out.
    void Strings(const char* key, std::vector<std::string>& out) {
        const Json* value = Find(key);
        if (value == nullptr) return;
        std::vector<std::string> list;
        if (value->is_array()) {
            for (const Json& item : *value) {
                if (!item.is_string()) {
                    list.clear();
                    break;
                }
                list.push_back(item.get<std::string>());
            }
            if (list.size() == value->size()) {
                out = std::move(list);
                return;
            }
        }
        Warn(eng::Format("has a \"{0}\" that is not a list of names", key));
    }

    void Vec2(const char* key, glm::vec2& out) {
        const Json* value = Find(key);
        if (value == nullptr) return;
        // Exactly two numbers are needed; one wrong element leaves both halves of out as they
        // were.
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
            !(*value)[1].is_number()) {
            Warn(eng::Format("has a \"{0}\" that is not a pair of numbers", key));
            return;
        }
        out = glm::vec2((*value)[0].get<float>(), (*value)[1].get<float>());
    }

    /// An enumeration written by member name; nullopt (with a warning) when absent or unknown.
    template <NamedEnum E>
    std::optional<E> Enum(const char* key, bool required) {
        const Json* value = Find(key);
        if (value == nullptr) {
            // Only the missing-key warning depends on required; a key that is present with a bad
            // value is reported either way.
            if (required) Warn(eng::Format("has no \"{0}\"", key));
            return std::nullopt;
        }
        if (value->is_string()) {
            const std::optional<E> parsed = EnumFromString<E>(value->get<std::string>());
            // Invalid and Count can be parsed as member names but are no usable values, so text
            // naming them is refused like an unknown word.
            if (parsed && *parsed != E::Invalid && *parsed != E::Count) return parsed;
        }
        // The replace handler keeps dump from throwing when the text is not valid UTF-8, so a
        // broken entry still ends in a warning.
        const std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
        Warn(eng::Format("has an unknown \"{0}\" {1}", key, text));
        return std::nullopt;
    }

    /// Keys nobody asked for are usually typing mistakes in the content.
    void WarnUnknownKeys() const {
        // Has to run after the reads, because a key counts as unknown until some call has asked
        // for it.
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (m_known.count(it.key()) == 0) Warn(eng::Format("has an unknown key \"{0}\"", it.key()));
    }

private:
    const Json& m_object;
    std::string m_where;
    std::set<std::string> m_known;
};

// The list under `key` of a catalog file; null (with an error line) when the file is missing,
// malformed or has no such list.
std::optional<Json> ReadCatalogFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        eng::Log::Error(eng::Format("Catalog: cannot open {0}; that catalog stays empty", path.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // With exceptions off, malformed text comes back as a discarded value, which the next test
    // catches along with a root that is not an object.
    Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        eng::Log::Error(
            eng::Format("Catalog: {0} is not a JSON object; that catalog stays empty", path.string()));
        return std::nullopt;
    }
    return root;
}

// The result points into root, so root has to stay alive while the list is used. Other top-level
// keys bring a warning but do not stop the load.
const Json* CatalogList(const Json& root, const char* key, const std::filesystem::path& path) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        eng::Log::Error(
            eng::Format("Catalog: {0} has no \"{1}\" list; that catalog stays empty", path.string(), key));
        return nullptr;
    }
    for (auto other = root.begin(); other != root.end(); ++other)
        if (other.key() != key)
            eng::Log::Warning(
                eng::Format("Catalog: {0} has an unknown key \"{1}\"", path.string(), other.key()));
    return &*it;
}

// Calls parse(reader) for each object of the list; non-objects are skipped with a warning.
template <class Parse>
void ForEachEntry(const std::filesystem::path& path, const char* listKey, Parse&& parse) {
    // This local owns the whole document during the loop; the list, the entries and the readers
    // merely refer into it.
    const std::optional<Json> root = ReadCatalogFile(path);
    if (!root) return;
    const Json* list = CatalogList(*root, listKey, path);
    if (list == nullptr) return;
    int index = 0;
    for (const Json& entry : *list) {
        // The count starts at 0 and includes skipped entries, so the fourth element is reported as
        // entry 3 whatever happened to those before it.
        const std::string where =
            eng::Format("{0} entry {1} of {2}", listKey, index++, path.filename().string());
        if (!entry.is_object()) {
            eng::Log::Warning(eng::Format("Catalog: {0} is not an object, skipping it", where));
            continue;
        }
        EntryReader reader(entry, where);
        parse(reader);
        // Runs even when parse gave up early. That is why several parsers read their other keys
        // before they test the required one: a dropped entry then does not report good keys as
        // unknown.
        reader.WarnUnknownKeys();
    }
}

// The match is exact, including upper and lower case. An empty result means an unknown name, which
// is different from the valid choice None.
std::optional<Res::ProjectileKind> ParseProjectile(const std::string& name) {
    if (name == "None") return Res::ProjectileKind::None;
    if (name == "Bullet") return Res::ProjectileKind::Bullet;
    if (name == "Arrow") return Res::ProjectileKind::Arrow;
    if (name == "Bomb") return Res::ProjectileKind::Bomb;
    if (name == "Cannon") return Res::ProjectileKind::Cannon;
    return std::nullopt;
}

// The body keys shared by player units, opponents and bosses.
bool ReadUnitBody(EntryReader& reader, Res::UnitDesc& unit) {
    // Absent keys leave the defaults of the UnitDesc. Only a missing name rejects the unit; a bad
    // scale or radius is replaced, and the remaining problems are just reported.
    reader.String("name", unit.m_name);
    reader.String("sprite", unit.m_sprite);
    reader.String("skeleton", unit.m_skeleton);
    reader.String("skin", unit.m_skin);
    reader.String("icon", unit.m_icon);
    reader.Float("scale", unit.m_scale);
    reader.Float("radius", unit.m_radius);
    reader.Vec2("chest", unit.m_chestOffset);
    reader.Vec2("attackPoint", unit.m_attackPointOffset);
    reader.Int("food", unit.m_requireFoodNumber);
    reader.Float("lookAtDistance", unit.m_lookAtDistance);
    reader.Float("attackDistance", unit.m_attackDistance);
    reader.Bool("ranged", unit.m_haveGun);
    // An absent key is treated as "None". An unknown name warns and leaves the projectile the unit
    // already had.
    std::string projectile = "None";
    reader.String("projectile", projectile);
    if (const std::optional<Res::ProjectileKind> kind = ParseProjectile(projectile)) {
        unit.m_projectile = *kind;
    } else {
        reader.Warn(eng::Format("has an unknown projectile \"{0}\"", projectile));
    }
    reader.Bool("projectileSticks", unit.m_projectileSticks);
    reader.String("hitEffect", unit.m_hitEffect);
    if (unit.m_name.empty()) {
        reader.Warn("has no name, skipping it");
        return false;
    }
    if (unit.m_sprite.empty() && unit.m_skeleton.empty()) reader.Warn("has neither a sprite nor a skeleton");
    if (!(unit.m_scale > 0.0f)) {
        reader.Warn("has a scale that is not positive; using 1");
        unit.m_scale = 1.0f;
    }
    if (!(unit.m_radius > 0.0f)) {
        reader.Warn("has a radius that is not positive; using 0.18");
        unit.m_radius = 0.18f;
    }
    if (unit.m_haveGun && unit.m_projectile == Res::ProjectileKind::None)
        reader.Warn("is ranged but names no projectile; it will strike instead");
    return true;
}

// The card values of an entry into a record of the given kind.
void ReadCardValues(EntryReader& reader, ShapeInfoData& info) {
    // Starts from the record's present base values, so what the caller built the record with
    // serves as the default for absent keys. The three values are written back together once they
    // are checked.
    float amount = info.BaseAmount();
    float hp = info.BaseHP();
    float timeToSpawn = info.BaseTimeToSpawn();
    reader.Float("amount", amount);
    reader.Float("hp", hp);
    reader.Float("timeToSpawn", timeToSpawn);
    if (amount < 0.0f) {
        reader.Warn("has a negative amount; using 0");
        amount = 0.0f;
    }
    if (!(timeToSpawn > 0.0f)) {
        reader.Warn("has a countdown that is not positive; using 4");
        timeToSpawn = 4.0f;
    }
    info.SetBaseValues(amount, hp, timeToSpawn);
}

// One entry becomes one group, with its levels in file order because the position is the card
// level. A bad level drops the whole unit: leaving out just that one would move the later levels
// down by one.
std::vector<Res::UnitGroupDesc> LoadUnits(const std::filesystem::path& path) {
    std::vector<Res::UnitGroupDesc> groups;
    std::set<int> ids;
    ForEachEntry(path, "units", [&](EntryReader& reader) {
        Res::UnitGroupDesc group;
        if (!reader.Has("id")) {
            reader.Warn("has no id, skipping it");
            return;
        }
        reader.Int("id", group.m_id);
        // insert reports false for an id already taken. The id is claimed before the levels are
        // checked, so a later entry with the same id is skipped even if this one is dropped
        // further down.
        if (!ids.insert(group.m_id).second) {
            reader.Warn(eng::Format("repeats unit id {0}, skipping it", group.m_id));
            return;
        }
        int priceToUnlock = 0;
        reader.Int("priceToUnlock", priceToUnlock);
        group.m_info = ShapeInfoData(ShapeInfoType::Enemy, group.m_id, 5.0f, 5.0f, 4.0f);
        ReadCardValues(reader, group.m_info);
        std::string name;
        // Asking for the name marks the key as known, so a unit that carries one at this level
        // gets no unknown-key warning.
        reader.String("name", name);
        const Json* levels = reader.Find("levels");
        if (levels == nullptr || !levels->is_array() || levels->empty()) {
            reader.Warn("has no levels, skipping it");
            return;
        }
        int lvl = 0;
        for (const Json& levelJson : *levels) {
            const std::string where = eng::Format("{0} level {1}", reader.Where(), lvl++);
            if (!levelJson.is_object()) {
                eng::Log::Warning(eng::Format("Catalog: {0} is not an object, skipping the unit", where));
                return;
            }
            EntryReader levelReader(levelJson, where);
            Res::UnitDesc unit;
            unit.m_priceToUnlock = priceToUnlock;
            const bool ok = ReadUnitBody(levelReader, unit);
            // Called before the early return, so a level dropped for having no name still reports
            // the misspelt key that may have caused it.
            levelReader.WarnUnknownKeys();
            if (!ok) return;
            group.m_levels.push_back(std::move(unit));
        }
        // Levels count from 0, so three entries fill levels 0, 1 and 2. Further levels are
        // reported but stay in the group.
        if (group.m_levels.size() > 3) reader.Warn("has more than 3 levels; cards only reach level 2");
        // The card shows each level's icon.
        for (const Res::UnitDesc& unit : group.m_levels) group.m_info.m_icons.push_back(unit.m_icon);
        groups.push_back(std::move(group));
    });
    return groups;
}

// Serves opponents and bosses alike; the list key tells the files apart. Repeated ids are accepted
// here, unlike in LoadUnits. File order is kept and matters for bosses, which PickBossIndex
// chooses by position.
std::vector<Res::OppUnitDesc> LoadOpponents(const std::filesystem::path& path, const char* listKey) {
    std::vector<Res::OppUnitDesc> list;
    ForEachEntry(path, listKey, [&](EntryReader& reader) {
        Res::OppUnitDesc opp;
        opp.m_info = ShapeInfoData(ShapeInfoType::Enemy, 0, 5.0f, 5.0f, 4.0f);
        reader.Int("id", opp.m_info.m_id);
        reader.Int("level", opp.m_info.m_lvlID);
        ReadCardValues(reader, opp.m_info);
        reader.Float("diff", opp.m_info.m_diff);
        reader.Float("probability", opp.m_info.m_probability);
        // A level out of range falls back to 0 and not to the nearest bound, so 5 becomes 0, not
        // 2.
        if (opp.m_info.m_lvlID < 0 || opp.m_info.m_lvlID > 2) {
            reader.Warn("has a level outside 0..2; using 0");
            opp.m_info.m_lvlID = 0;
        }
        // A negative weight would shrink the total in PickOppIndex and raise the remaining r in
        // WalkWeights, which would distort the draw for the other templates.
        if (opp.m_info.m_probability < 0.0f) {
            reader.Warn("has a negative probability; using 0");
            opp.m_info.m_probability = 0.0f;
        }
        if (!ReadUnitBody(reader, opp.m_unit)) return;
        if (!opp.m_unit.m_icon.empty()) opp.m_info.m_icons.push_back(opp.m_unit.m_icon);
        list.push_back(std::move(opp));
    });
    return list;
}

std::vector<Res::CardDesc> LoadCards(const std::filesystem::path& path) {
    std::vector<Res::CardDesc> list;
    ForEachEntry(path, "cards", [&](EntryReader& reader) {
        Res::CardDesc desc;
        const std::optional<CardType> type = reader.Enum<CardType>("type", true);
        reader.String("icon", desc.m_icon);
        reader.Int("basePrice", desc.m_basePrice);
        // Tested after the other keys were read, so those count as known even though the entry is
        // dropped. Enum has already warned about the type.
        if (!type) return;
        desc.m_type = *type;
        list.push_back(std::move(desc));
    });
    return list;
}

std::vector<Res::SkinDesc> LoadSkins(const std::filesystem::path& path) {
    std::vector<Res::SkinDesc> list;
    ForEachEntry(path, "skins", [&](EntryReader& reader) {
        Res::SkinDesc desc;
        const std::optional<CharSkin> type = reader.Enum<CharSkin>("type", true);
        reader.Strings("icons", desc.m_icons);
        reader.Int("basePrice", desc.m_basePrice);
        if (!type) return;
        // The skin stays in the list, so GetSkinDesc still finds it and GetIcon gives an empty
        // name.
        if (desc.m_icons.empty()) reader.Warn("has no icons; the slot cannot be upgraded");
        // The store keeps skin levels within its own range; looks past it are never reached.
        if (desc.MaxLvl() > Store::MAX_SKIN_LVL) {
            reader.Warn(eng::Format("has looks for {0} levels; the store keeps levels 0..{1}", desc.MaxLvl(),
                                    Store::MAX_SKIN_LVL));
            // Levels 0 up to MAX_SKIN_LVL need one look more than the highest level number, hence
            // the + 1.
            desc.m_icons.resize(Store::MAX_SKIN_LVL + 1);
        }
        desc.m_type = *type;
        list.push_back(std::move(desc));
    });
    return list;
}

std::vector<Res::SkillDesc> LoadSkills(const std::filesystem::path& path) {
    std::vector<Res::SkillDesc> list;
    ForEachEntry(path, "skills", [&](EntryReader& reader) {
        Res::SkillDesc desc;
        const std::optional<Skill> type = reader.Enum<Skill>("type", true);
        reader.Int("max", desc.m_max);
        reader.String("icon", desc.m_icon);
        reader.Int("basePrice", desc.m_basePrice);
        if (!type) return;
        // A maximum the store cannot hold would charge for levels that never arrive.
        if (desc.m_max > Store::MAX_SKILL_LVL || desc.m_max < 0) {
            // A negative maximum becomes 0, so IsReachMax already holds at level 0 and CanBuy
            // refuses the skill.
            const int fixed = std::clamp(desc.m_max, 0, Store::MAX_SKILL_LVL);
            reader.Warn(eng::Format("has max {0}; the store keeps levels 0..{1}, using {2}", desc.m_max,
                                    Store::MAX_SKILL_LVL, fixed));
            desc.m_max = fixed;
        }
        desc.m_type = *type;
        list.push_back(std::move(desc));
    });
    return list;
}

std::vector<Res::BattleMapDesc> LoadMaps(const std::filesystem::path& path) {
    std::vector<Res::BattleMapDesc> list;
    ForEachEntry(path, "maps", [&](EntryReader& reader) {
        Res::BattleMapDesc desc;
        // The index identifies the map in GetBattleMapDesc and is compared with the player's
        // progress in IsLocked, so an entry without one is dropped and not given a default place.
        if (!reader.Has("mapIndex")) {
            reader.Warn("has no mapIndex, skipping it");
            return;
        }
        reader.Int("mapIndex", desc.m_mapIndex);
        reader.String("bg", desc.m_bgSpr);
        reader.String("road", desc.m_roadSpr);
        reader.Int("type", desc.m_type);
        reader.Int("max", desc.m_max);
        reader.String("icon", desc.m_icon);
        reader.Int("basePrice", desc.m_basePrice);
        list.push_back(std::move(desc));
    });
    return list;
}

std::vector<Res::CurrencyDesc> LoadCurrencies(const std::filesystem::path& path) {
    std::vector<Res::CurrencyDesc> list;
    ForEachEntry(path, "currencies", [&](EntryReader& reader) {
        Res::CurrencyDesc desc;
        const std::optional<Currency> type = reader.Enum<Currency>("type", true);
        reader.String("icon", desc.m_icon);
        if (!type) return;
        desc.m_type = *type;
        list.push_back(std::move(desc));
    });
    return list;
}

std::vector<ShapeInfoData> LoadCastleCards(const std::filesystem::path& path) {
    std::vector<ShapeInfoData> list;
    ForEachEntry(path, "cards", [&](EntryReader& reader) {
        const std::optional<ShapeInfoType> type = reader.Enum<ShapeInfoType>("type", true);
        // Health is just a starting kind; the parsed type replaces it before the record joins the
        // list.
        ShapeInfoData info(ShapeInfoType::Health, 0, 5.0f, 0.0f, 4.0f);
        reader.Int("id", info.m_id);
        ReadCardValues(reader, info);
        reader.Strings("icons", info.m_icons);
        if (!type) return;
        // GetShapeInfoByID answers the Enemy kind from the unit groups, so a soldier record in
        // this list would never be found by it. GetRandomShapeInfo, however, could still draw it.
        if (*type == ShapeInfoType::Enemy) {
            reader.Warn("is a soldier card; soldier cards come from units.json, skipping it");
            return;
        }
        if (info.m_icons.empty()) reader.Warn("has no icons");
        info.m_type = *type;
        list.push_back(std::move(info));
    });
    return list;
}

Res::RewardArrays LoadRewards(const std::filesystem::path& path) {
    Res::RewardArrays rewards;
    const std::size_t count = static_cast<std::size_t>(Currency::Count);
    // Each array gets one zero per currency before anything is read, so a missing file or row
    // still leaves arrays that can be indexed by any currency below Count.
    for (std::vector<int>* array : {&rewards.m_wave1Rewards, &rewards.m_wave2Rewards, &rewards.m_finalRewards,
                                    &rewards.m_finishWaveRewards})
        array->assign(count, 0);
    const std::optional<Json> root = ReadCatalogFile(path);
    if (!root) return rewards;
    EntryReader reader(*root, path.filename().string());
    struct Row {
        const char* key;
        // Refers to an array inside rewards, so filling it through a const Row still writes into
        // the returned result.
        std::vector<int>& array;
    };
    for (const Row& row :
         {Row{"m_wave1Rewards", rewards.m_wave1Rewards}, Row{"m_wave2Rewards", rewards.m_wave2Rewards},
          Row{"m_finalRewards", rewards.m_finalRewards},
          Row{"m_finishWaveRewards", rewards.m_finishWaveRewards}}) {
        const Json* object = reader.Find(row.key);
        if (object == nullptr || !object->is_object()) {
            reader.Warn(eng::Format("has no \"{0}\" object of amounts by currency", row.key));
            // Just this row keeps its zeros; the other rows are still read.
            continue;
        }
        EntryReader amounts(*object, eng::Format("{0} {1}", path.filename().string(), row.key));
        // Walking the currencies and not the file's keys puts each amount at its currency's own
        // index. A currency the file leaves out gives 0, and a key that names no currency is
        // reported afterwards.
        for (int c = 0; c < static_cast<int>(count); ++c) {
            const char* name = ToString(static_cast<Currency>(c));
            int amount = 0;
            amounts.Int(name, amount);
            if (amount < 0) {
                amounts.Warn(eng::Format("gives a negative {0}; using 0", name));
                amount = 0;
            }
            row.array[static_cast<std::size_t>(c)] = amount;
        }
        amounts.WarnUnknownKeys();
    }
    reader.WarnUnknownKeys();
    return rewards;
}

template <class Desc, class Key>
const Desc* FindByType(const std::vector<Desc>& list, Key key) {
    // The first match in file order wins, so a type repeated later is never returned. The
    // comparison is made on plain ints, and a key that matches no entry gives null.
    for (const Desc& desc : list)
        if (static_cast<int>(desc.m_type) == key) return &desc;
    return nullptr;
}

} // namespace

// ---- CardDesc -----------------------------------------------------------------------------

std::string Res::CardDesc::GetTitle() const {
    switch (m_type) {
    case CardType::Health: return "Health Boost";
    case CardType::Damage: return "Damage Boost";
    case CardType::Shield: return "Shield Boost";
    case CardType::Speed: return "Speed Boost";
    default: return {};
    }
}

std::string Res::CardDesc::GetTitleWithLvl(int lvl) const {
    return eng::Format("{0} [{1}/{2}]", GetTitle(), lvl, CardSaveData::MAX_LVL);
}

// The price grows by 45 per level, the same for every unit: a base price of 100 becomes 190 at
// level 2.
int Res::CardDesc::GetPrice(int /*enemyID*/, int lvl) const { return m_basePrice + lvl * 45; }

// ---- SkinDesc -----------------------------------------------------------------------------

std::string Res::SkinDesc::GetIcon(int /*lvl*/) const {
    // The first look stands for the slot whatever level is asked for; a slot without icons gives
    // an empty name.
    return m_icons.empty() ? std::string() : m_icons.front();
}

int Res::SkinDesc::GetLvl() const { return Store::GetSkinLvl(m_type); }

std::string Res::SkinDesc::GetTitle() const { return ToString(m_type); }

std::string Res::SkinDesc::GetTitleWithLvl(int lvl) const {
    // -1 asks for the level stored now. Other values are shown as given, so a menu can also print
    // a level the player does not have yet.
    const int shown = lvl == -1 ? GetLvl() : lvl;
    return eng::Format("{0} [{1}/{2}]", GetTitle(), shown, MaxLvl());
}

bool Res::SkinDesc::IsReachMax() const { return GetLvl() >= MaxLvl(); }

int Res::SkinDesc::GetCoinPrice() const { return Store::GetSkinPrice(m_type); }

int Res::SkinDesc::GetPiecePrice() const {
    const int lvl = std::clamp(GetLvl(), 0, 30); // 2^31 would not fit
    return 1 << (lvl + 1);
}

bool Res::SkinDesc::CanBuy() const {
    // Both balances must cover their own price, coins and skin pieces, and a skin at its maximum
    // is refused first. This is only a question; the purchase itself has to be made by the caller.
    return !IsReachMax() && Store::GetGameCurrency(Currency::Coin) >= static_cast<float>(GetCoinPrice()) &&
           Store::GetGameCurrency(Currency::CharSkin) >= static_cast<float>(GetPiecePrice());
}

std::string Res::SkinDesc::GetCardTypeTitle() const {
    switch (Store::GetCardType(m_type)) {
    case CardType::Health: return "HP";
    case CardType::Damage: return "ATK";
    case CardType::Shield: return "SHIELD";
    default: return {};
    }
}

int Res::SkinDesc::GetValue() const { return Store::GetSkinValue(m_type, CardType::Invalid); }

int Res::SkinDesc::GetSkinUpgradeStepValue() const { return Store::GetSkinUpgradeStepValue(m_type); }

void Res::SkinDesc::Upgrade() const {
    // Guards the maximum but not the balances, so a caller who wants a paid upgrade has to ask
    // CanBuy first.
    if (IsReachMax()) return;
    Store::IncreaseSkinLvl(m_type);
    Taptic::Medium();
}

// ---- SkillDesc ----------------------------------------------------------------------------

int Res::SkillDesc::GetLvl() const { return Store::GetSkillLvl(m_type); }
int Res::SkillDesc::GetValue() const { return Store::GetSkillValue(m_type); }
int Res::SkillDesc::GetSkinUpgradeStepValue() const { return Store::GetSkillUpgradeStepValue(m_type); }
int Res::SkillDesc::GetCoinPrice() const { return Store::GetSkillPrice(m_type); }

int Res::SkillDesc::GetPiecePrice() const {
    const int lvl = GetLvl();
    // At level 2 the Board skill costs 2 * 25 + 25 = 75 pieces and any other skill 2 * 15 + 25 =
    // 55. At level 0 both cost 25.
    return m_type == Skill::Board ? lvl * 25 + 25 : lvl * 15 + 25;
}

bool Res::SkillDesc::IsReachMax() const { return GetLvl() >= m_max; }

bool Res::SkillDesc::CanBuy() const {
    // Same rule as for skins, but the pieces are counted in the Skill currency and the limit is
    // the authored maximum.
    return !IsReachMax() && Store::GetGameCurrency(Currency::Coin) >= static_cast<float>(GetCoinPrice()) &&
           Store::GetGameCurrency(Currency::Skill) >= static_cast<float>(GetPiecePrice());
}

void Res::SkillDesc::Upgrade() const {
    // As with skins, the maximum is the one condition checked here; affordability is the caller's
    // part.
    if (IsReachMax()) return;
    Store::IncreaseSkillLvl(m_type);
    Taptic::Medium();
}

// Takes a plain int because battle maps use the same numbering: BattleMapDesc passes its own
// m_type to get a title. Types without a text here fall back to the name of the enum member.
std::string Res::SkillDesc::TitleFor(int type) {
    switch (type) {
    case 0: return "Extended Castle Capacity";
    case 1: return "Free Reroll";
    case 2: return "CountDown reduction";
    case 3: return "Solider Defense";
    default: return ToString(static_cast<Skill>(type));
    }
}

std::string Res::SkillDesc::GetTitle() const { return TitleFor(static_cast<int>(m_type)); }

std::string Res::SkillDesc::GetDesc() const {
    // Read at the current level, so the text changes by itself after an upgrade.
    const int value = GetValue();
    switch (m_type) {
    case Skill::Board: return eng::Format("Extended Castle Capacity +{0}", value);
    case Skill::Reroll: return eng::Format("Free Reroll +{0}", value);
    case Skill::CountDown: return eng::Format("Reduce countdown by {0}%", value);
    case Skill::Shield: return eng::Format("Increase Soliders defense every 3 waves by {0}%", value);
    case Skill::Attack: return eng::Format("Increase Soliders attack every 3 waves by {0}%", value);
    case Skill::HP: return eng::Format("Increase Soliders MAX HP every 3 waves by {0}%", value);
    default: return ToString(m_type);
    }
}

std::string Res::SkillDesc::GetDetailDesc() const {
    // At the maximum there is no next step to promise, so the plain description is enough. Below
    // it, a countdown value of 10 with a step of 5 reads "Reduce countdown by 10%" followed by a
    // green (+5%).
    if (IsReachMax()) return GetDesc();
    const int step = GetSkinUpgradeStepValue();
    const int type = static_cast<int>(m_type);
    // Percent skills show their step with a percent sign; cell and reroll counts without.
    if (type >= 2 && type <= 5) return eng::Format("{0}<color=green>(+{1}%)</color>", GetDesc(), step);
    return eng::Format("{0}<color=green>(+{1})</color>", GetDesc(), step);
}

std::string Res::SkillDesc::GetTitleWithLvl(int lvl) const {
    const int shown = lvl == -1 ? GetLvl() : lvl;
    return eng::Format("{0} [{1}/{2}]", GetTitle(), shown, m_max);
}

// ---- BattleMapDesc ------------------------------------------------------------------------

bool Res::BattleMapDesc::IsLocked() const { return Store::LastBattleIndex() < m_mapIndex; }
// The map equal to the last battle index is neither locked nor finished. With that index at 3, map
// 2 is finished, map 3 is open and map 4 is locked.
bool Res::BattleMapDesc::IsFinished() const { return m_mapIndex < Store::LastBattleIndex(); }
std::string Res::BattleMapDesc::GetTitle() const { return SkillDesc::TitleFor(m_type); }

// ---- Loading ------------------------------------------------------------------------------

std::filesystem::path Res::DefaultDir() {
    // BASTION_CONTENT points the battle content (units, opponents, bosses, maps, profiles) at
    // another folder, so a variant can be measured with the simulator without a rebuild.
    static const std::filesystem::path dir = [] {
        // Evaluated once, on the first call, and kept in the static; changing the variable later
        // in the same run has no effect. An empty variable counts as not set.
        const char* over = std::getenv("BASTION_CONTENT");
        if (over == nullptr || *over == '\0') return std::filesystem::path(BASTION_CONTENT_DIR);
        std::error_code ec;
        // The overload with an error code returns false on a path it cannot examine where the
        // plain one would throw, so a bad setting falls back to the shipped folder.
        if (!std::filesystem::is_directory(over, ec)) {
            eng::Log::Warning(
                eng::Format("BASTION_CONTENT '{0}' is not a folder; the shipped content is used", over));
            return std::filesystem::path(BASTION_CONTENT_DIR);
        }
        eng::Log::Info(eng::Format("Battle content from '{0}'", over));
        return std::filesystem::path(over);
    }();
    return dir;
}

// Builds a separate Content and leaves the current catalog alone. A file that cannot be used costs
// just its own list, and the others still load.
Res::Content Res::LoadContent(const std::filesystem::path& dir) {
    Content content;
    content.m_units = LoadUnits(dir / "units.json");
    content.m_opponents = LoadOpponents(dir / "opponents.json", "opponents");
    content.m_bosses = LoadOpponents(dir / "bosses.json", "bosses");
    content.m_cards = LoadCards(dir / "cards.json");
    content.m_skins = LoadSkins(dir / "skins.json");
    content.m_skills = LoadSkills(dir / "skills.json");
    content.m_battleMaps = LoadMaps(dir / "maps.json");
    content.m_currencyDesc = LoadCurrencies(dir / "currencies.json");
    content.m_datas = LoadCastleCards(dir / "castle_cards.json");
    content.m_rewards = LoadRewards(dir / "rewards.json");
    // Skeleton files are named relative to the content folder they came with.
    auto resolve = [&dir](UnitDesc& unit) {
        // From the folder "content", a skeleton "a/b.json" becomes "content/a/b.json", while an
        // absolute path stays as written. This must happen before SetContent, which makes the
        // templates from these records.
        if (!unit.m_skeleton.empty() && std::filesystem::path(unit.m_skeleton).is_relative())
            unit.m_skeleton = (dir / unit.m_skeleton).string();
    };
    for (UnitGroupDesc& group : content.m_units)
        for (UnitDesc& unit : group.m_levels) resolve(unit);
    for (OppUnitDesc& opp : content.m_opponents) resolve(opp.m_unit);
    for (OppUnitDesc& boss : content.m_bosses) resolve(boss.m_unit);
    return content;
}

bool Res::LoadFromDir(const std::filesystem::path& dir) {
    // The new content takes effect even when the result is false; the return value only tells
    // whether each checked list has at least one entry. Rewards are left out of the check because
    // LoadRewards fills them with zeros on failure.
    SetContent(LoadContent(dir));
    const Content& c = m_content;
    return !c.m_units.empty() && !c.m_opponents.empty() && !c.m_bosses.empty() && !c.m_cards.empty() &&
           !c.m_skins.empty() && !c.m_skills.empty() && !c.m_battleMaps.empty() &&
           !c.m_currencyDesc.empty() && !c.m_datas.empty();
}

void Res::SetContent(const Content& content) {
    m_content = content;
    // From here on Awake no longer loads the default folder, so content set beforehand, for
    // instance by a test, stays.
    m_loaded = true;

    // Dropping the old groups gives up their shared hold on the old templates, so raw template
    // pointers from earlier lookups may dangle after this.
    m_enemiesNEW.clear();
    for (const UnitGroupDesc& groupDesc : content.m_units) {
        BrevantGEnemyGroup group;
        group.m_id = groupDesc.m_id;
        group.m_info = groupDesc.m_info;
        // Kind and id are set from the group itself, so the card and the group agree whatever the
        // record held.
        group.m_info.m_type = ShapeInfoType::Enemy;
        group.m_info.m_id = groupDesc.m_id;
        // Every level's unit carries the group's card at its own level.
        for (std::size_t lvl = 0; lvl < groupDesc.m_levels.size(); ++lvl) {
            ShapeInfoData info;
            info.Copy(group.m_info);
            // Set after the copy so nothing copied can replace it. GetEnemyByLvl compares this
            // field, so without it levels above 0 could not be told apart.
            info.m_lvlID = static_cast<int>(lvl);
            group.m_enemies.push_back(BrevantGUnitTemplates::MakeUnit(groupDesc.m_levels[lvl], info,
                                                                      /*isPlayer=*/true, /*isBoss=*/false));
        }
        m_enemiesNEW.push_back(std::move(group));
    }

    m_enemiesOppNEW.clear();
    // Templates are made in list order, so index n here belongs to entry n of the content; the
    // same holds for the bosses below.
    for (const OppUnitDesc& opp : content.m_opponents)
        m_enemiesOppNEW.push_back(BrevantGUnitTemplates::MakeUnit(opp.m_unit, opp.m_info, false, false));
    m_bossesOpp.clear();
    for (const OppUnitDesc& boss : content.m_bosses)
        m_bossesOpp.push_back(BrevantGUnitTemplates::MakeUnit(boss.m_unit, boss.m_info, false, true));

    m_cards = content.m_cards;
    m_skins = content.m_skins;
    m_skills = content.m_skills;
    m_battleMaps = content.m_battleMaps;
    m_currencyDesc = content.m_currencyDesc;
    m_datas = content.m_datas;
    m_rewards = content.m_rewards;
}

void Res::Awake() {
    // The menus show the catalog's icons; drawing them once here keeps the names valid.
    BrevantGCatalogArt::RegisterAll();
    // Runs the load only when no content was set yet, so waking up never overwrites it.
    if (!m_loaded) LoadFromDir(DefaultDir());
}

// ---- Lookups ------------------------------------------------------------------------------

const BrevantGEnemyGroup* Res::GetEnemyGroupByID(int id) const {
    // Ids loaded by LoadUnits are unique, but content passed straight to SetContent may repeat
    // one; then the first group answers.
    for (const BrevantGEnemyGroup& group : m_enemiesNEW)
        if (group.m_id == id) return &group;
    return nullptr;
}

const eng::Prefab* Res::GetEnemyByID(int id, int lvl) const {
    const BrevantGEnemyGroup* group = GetEnemyGroupByID(id);
    // lvl is matched with the card level of the templates and not used as an index, so a level the
    // unit does not have gives null and not a read past the end.
    return group != nullptr ? group->GetEnemyByLvl(lvl) : nullptr;
}

const ShapeInfoData* Res::GetShapeInfoByID(int type, int id) const {
    // Soldier cards live in the unit groups and the other kinds in m_datas. For a soldier the
    // answer is the group's shared record, not that of one level's template.
    if (type == static_cast<int>(ShapeInfoType::Enemy)) {
        const BrevantGEnemyGroup* group = GetEnemyGroupByID(id);
        return group != nullptr ? &group->m_info : nullptr;
    }
    for (const ShapeInfoData& info : m_datas)
        if (static_cast<int>(info.m_type) == type && info.m_id == id) return &info;
    return nullptr;
}

const Res::CardDesc* Res::GetCardDesc(int type) const { return FindByType(m_cards, type); }
const Res::SkinDesc* Res::GetSkinDesc(int type) const { return FindByType(m_skins, type); }
const Res::SkillDesc* Res::GetSkillDesc(int type) const { return FindByType(m_skills, type); }
const Res::CurrencyDesc* Res::GetCurrencyDesc(int currency) const {
    return FindByType(m_currencyDesc, currency);
}

const Res::BattleMapDesc* Res::GetBattleMapDesc(int mapIndex) const {
    for (const BattleMapDesc& map : m_battleMaps)
        if (map.m_mapIndex == mapIndex) return &map;
    return nullptr;
}

std::string Res::GetCurrencyIcon(int currency) const {
    const CurrencyDesc* desc = GetCurrencyDesc(currency);
    return desc != nullptr ? desc->m_icon : std::string();
}

int Res::GetMaxBattleMapIndex() const {
    int best = -1;
    for (const BattleMapDesc& map : m_battleMaps) best = std::max(best, map.m_mapIndex);
    // No maps gives -1, which is below any index a map would normally use.
    return m_battleMaps.empty() ? -1 : best;
}

// ---- Random draws -------------------------------------------------------------------------

const ShapeInfoData* Res::GetRandomShapeInfo() const {
    if (m_datas.empty()) return nullptr;
    // Every castle card has the same chance. The upper bound passed to Range is the size itself,
    // so this relies on the integer Range leaving that bound out.
    return &m_datas[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(m_datas.size())))];
}

const ShapeInfoData* Res::GetRandomEShapeInfoByID() const {
    // Each group is equally likely, however many levels it has, and the caller gets the shared
    // card record without a level having been drawn.
    if (m_enemiesNEW.empty()) return nullptr;
    const BrevantGEnemyGroup& drawn =
        m_enemiesNEW[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(m_enemiesNEW.size())))];
    // Looked up again by id, so a repeated id answers with its first group.
    const BrevantGEnemyGroup* group = GetEnemyGroupByID(drawn.m_id);
    return group != nullptr ? &group->m_info : nullptr;
}

// Walks the list and uses up r weight by weight. With weights 2, 3 and 5 and r = 4, the first
// leaves 2, which fits in the second, so the answer is 1. If the second is too hard for diff it is
// passed over without using any of r, and the answer is 2.
int Res::WalkWeights(const std::vector<const ShapeInfoData*>& infos, float diff, float r) {
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const ShapeInfoData* info = infos[i];
        if (info == nullptr || info->m_diff > diff) continue;
        if (r <= info->m_probability) return static_cast<int>(i);
        r -= info->m_probability;
    }
    // Nobody was eligible, or r was larger than the eligible weights together.
    return -1;
}

int Res::PickOppIndex(const std::vector<const ShapeInfoData*>& infos, float diff) {
    if (infos.empty()) return -1;
    float total = 0.0f;
    // The filter here must stay the same as in WalkWeights. If the sum counted a template the walk
    // skips, r could run past the end and end up in the even draw below too often.
    for (const ShapeInfoData* info : infos)
        if (info != nullptr && info->m_diff <= diff) total += info->m_probability;
    const int chosen = WalkWeights(infos, diff, eng::Random::Range(0.0f, total));
    if (chosen >= 0) return chosen;
    // Nothing eligible (or rounding left r above the last weight): any template will do.
    return eng::Random::Range(0, static_cast<int>(infos.size()));
}

const eng::Prefab* Res::GetRandomOppEnemy(float diff) const {
    std::vector<const ShapeInfoData*> infos;
    infos.reserve(m_enemiesOppNEW.size());
    // A template without a record is added as null and not left out, so the chosen index still
    // fits m_enemiesOppNEW.
    for (const TemplatePtr& unit : m_enemiesOppNEW) infos.push_back(TemplateInfo(unit.get()));
    const int index = PickOppIndex(infos, diff);
    // A negative index arises only from an empty list, because PickOppIndex otherwise falls back
    // to some template.
    return index < 0 ? nullptr : m_enemiesOppNEW[static_cast<std::size_t>(index)].get();
}

int Res::PickBossIndex(int battleIndex, int waveIndex, int bossCount) {
    // Also keeps the modulo below from dividing by zero.
    if (bossCount <= 0) return -1;
    // One step per chest wave (2 and 5) of every battle up to this one.
    const int chestWaves = (waveIndex >= 2 ? 1 : 0) + (waveIndex >= 5 ? 1 : 0);
    // Battles count from 0, so one is added; an index below -1 is held at no battles. The wider
    // type keeps the product from overflowing.
    const long long battles = std::max(battleIndex + 1, 0);
    // Battle 0 gives 0 at wave 2 and 1 at wave 5; battle 1 gives 1 and 3; battle 2 gives 2 and 5.
    // With four bosses the last wraps round to 5 % 4 = 1.
    long long i = battles * chestWaves - 1;
    // Before wave 2 the product is 0 and i becomes -1, so the boss is drawn at random. From wave 2
    // on, with a battle index of 0 or more, the choice is fixed and a replayed wave meets the same
    // boss.
    if (i < 0) i = eng::Random::Range(0, bossCount);
    return static_cast<int>(i % bossCount);
}

const eng::Prefab* Res::GetRandomOppBoss() const {
    // Reads the current battle and wave from the store at the moment of the call, so the store
    // must already be on the wave the boss is meant for.
    const int index =
        PickBossIndex(Store::CurrBattleIndex(), Store::WaveIndex(), static_cast<int>(m_bossesOpp.size()));
    return index < 0 ? nullptr : m_bossesOpp[static_cast<std::size_t>(index)].get();
}

const ShapeInfoData* Res::TemplateInfo(const eng::Prefab* unitTemplate) {
    // A null or invalid template, or one whose prototype has no BrevantGEnemy, gives null, and
    // callers such as GetEnemyByLvl and WalkWeights skip it. The result points into the template's
    // prototype, so it lives no longer than the template.
    if (unitTemplate == nullptr || !unitTemplate->Valid()) return nullptr;
    const BrevantGEnemy* unit = unitTemplate->Prototype<BrevantGEnemy>();
    return unit != nullptr ? &unit->m_info : nullptr;
}

} // namespace Brevant
