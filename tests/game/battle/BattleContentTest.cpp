/*
 * Loads battle content from JSON directories and checks what comes out, both for the shipped data
 * and for deliberately broken files written to a temporary directory. LoadContent turns a
 * directory into plain descriptions, while LoadFromDir on a catalog component also fills the lists
 * and unit templates that its lookups and random draws use. The shipped data must load without
 * warnings, name icons that get drawn, and grow harder from battle to battle. Broken data must
 * cost no more than the bad entry or value, or the one catalog whose file is unusable. Where
 * messages matter, the log capture is opened before the load so that it sees them.
 */
#include "game/battle/BrevantGGameplayResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/BrevantGArt.h"
#include "game/battle/BattleWorldFixture.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/TempDir.h"

namespace {

using Brevant::BrevantGEnemy;
using Brevant::BrevantGLevelManager;
using Brevant::ShapeInfoData;
using Brevant::ShapeInfoType;
using Res = Brevant::BrevantGGameplayResources;
using Kind = Res::ProjectileKind;

class BattleContentTest : public testing_support::BattleWorldTest {
protected:
    // Counts whatever is not Info, so a warning in the shipped data fails a test just as an error
    // does.
    static bool AnyProblem(const eng::LogCapture& log) {
        return std::any_of(log.Lines().begin(), log.Lines().end(), [](const eng::LogCapture::Line& line) {
            return line.level != eng::LogLevel::Info;
        });
    }
    // Joins the same lines that AnyProblem counts, so a failed check prints its causes.
    static std::string Problems(const eng::LogCapture& log) {
        std::string out;
        for (const eng::LogCapture::Line& line : log.Lines())
            if (line.level != eng::LogLevel::Info) out += line.text + "\n";
        return out;
    }
};

TEST_F(BattleContentTest, ShippedContentLoadsCleanAndComplete) {
    eng::LogCapture log;
    const Res::Content c = Res::LoadContent(Res::DefaultDir());
    EXPECT_FALSE(AnyProblem(log)) << Problems(log);

    ASSERT_GE(c.m_units.size(), 3u);
    std::set<Kind> projectiles;
    bool melee = false;
    bool ranged = false;
    std::set<int> ids;
    for (const Res::UnitGroupDesc& group : c.m_units) {
        SCOPED_TRACE(group.m_id);
        // insert reports false in second when the id is already present, so a repeated unit id
        // fails here.
        EXPECT_TRUE(ids.insert(group.m_id).second);
        EXPECT_EQ(group.m_levels.size(), 3u);
        EXPECT_EQ(group.m_info.m_icons.size(), group.m_levels.size()) << "an icon per level";
        // The conditional yields the flag itself, so each level marks either ranged or melee as
        // seen. Projectile kinds are gathered from levels with a gun only; the value on a melee
        // level does not count.
        for (const Res::UnitDesc& unit : group.m_levels) {
            (unit.m_haveGun ? ranged : melee) = true;
            if (unit.m_haveGun) projectiles.insert(unit.m_projectile);
        }
    }
    EXPECT_TRUE(melee && ranged);
    EXPECT_TRUE(projectiles.count(Kind::Arrow) && projectiles.count(Kind::Bomb) &&
                projectiles.count(Kind::Cannon));
    // Unit 0 is every player's first unit; it costs nothing to unlock.
    EXPECT_EQ(c.m_units.front().m_id, 0);
    // Looks at the first level of the first group; later levels may have a price.
    EXPECT_EQ(c.m_units.front().m_levels.front().m_priceToUnlock, 0);

    EXPECT_GE(c.m_opponents.size(), 6u);
    EXPECT_GE(c.m_bosses.size(), 6u);
    ASSERT_EQ(c.m_cards.size(), 4u);
    // The list order must match the numeric type values, so the card at index t has type t.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(static_cast<int>(c.m_cards[t].m_type), t);
    ASSERT_EQ(c.m_skins.size(), 6u);
    for (const Res::SkinDesc& skin : c.m_skins) EXPECT_EQ(skin.m_icons.size(), 6u);
    EXPECT_EQ(c.m_skills.size(), 6u);
    ASSERT_EQ(c.m_battleMaps.size(), static_cast<std::size_t>(Res::MAX_BATTLE_MAP));
    // The maps likewise have to be listed in index order without gaps.
    for (int m = 0; m < Res::MAX_BATTLE_MAP; ++m) EXPECT_EQ(c.m_battleMaps[m].m_mapIndex, m);
    EXPECT_EQ(c.m_currencyDesc.size(), 5u);
    // A set, so there may be several cards of a kind; both kinds must occur and no other may.
    std::set<ShapeInfoType> castleKinds;
    for (const ShapeInfoData& card : c.m_datas) castleKinds.insert(card.m_type);
    EXPECT_EQ(castleKinds, (std::set<ShapeInfoType>{ShapeInfoType::Health, ShapeInfoType::Shield}));
    for (const std::vector<int>* rewards : {&c.m_rewards.m_wave1Rewards, &c.m_rewards.m_wave2Rewards,
                                            &c.m_rewards.m_finalRewards, &c.m_rewards.m_finishWaveRewards})
        EXPECT_EQ(rewards->size(), 5u);
    EXPECT_GT(c.m_rewards.m_wave2Rewards[0], c.m_rewards.m_wave1Rewards[0]) << "the later chest pays more";
}

TEST_F(BattleContentTest, TemplatesExposeTheirUnitWithoutInstantiating) {
    eng::LogCapture log;
    auto& res = eng::Entity::Create("Catalog")->AddComponent<Res>();
    ASSERT_TRUE(res.LoadFromDir(Res::DefaultDir()));
    int skeletons = 0;
    // An ASSERT inside a lambda leaves only the lambda, so one bad unit does not stop the loops
    // below from checking the rest.
    auto check = [&](const eng::Prefab* unit, bool isPlayer, bool isBoss) {
        ASSERT_NE(unit, nullptr);
        const BrevantGEnemy* proto = unit->Prototype<BrevantGEnemy>();
        ASSERT_NE(proto, nullptr) << unit->Name();
        EXPECT_EQ(proto->m_isBoss, isBoss) << unit->Name();
        EXPECT_EQ(proto->m_isPlayer, isPlayer) << unit->Name();
        EXPECT_EQ(proto->m_info.m_type, ShapeInfoType::Enemy);
        EXPECT_GT(proto->m_info.GetHP(-1), 0.0f);
        // A projectile template is required only of units with a gun.
        if (proto->m_haveGun) {
            EXPECT_NE(proto->m_bullet, nullptr) << unit->Name();
        }
        // A unit without a skeleton passes silently here and is caught by the count after the
        // loops.
        if (const eng::SkeletonAnimation* skel = proto->m_skel.Get()) {
            ++skeletons;
            for (const char* anim : {"Walk", "Idle", "Attack", "Death"})
                EXPECT_TRUE(skel->HasAnimation(anim)) << unit->Name() << " " << anim;
        }
    };
    for (const Brevant::BrevantGEnemyGroup& group : res.m_enemiesNEW)
        for (int lvl = 0; lvl < 3; ++lvl) check(group.GetEnemyByLvl(lvl), true, false);
    for (const auto& unit : res.m_enemiesOppNEW) check(unit.get(), false, false);
    for (const auto& unit : res.m_bossesOpp) check(unit.get(), false, true);
    // Three levels per group plus the opponents and bosses: 3 groups, 6 opponents and 6 bosses
    // would need 9 + 6 + 6 = 21 skeletons. One missing skeleton makes the count fall short.
    EXPECT_EQ(skeletons, static_cast<int>(res.m_enemiesNEW.size() * 3 + res.m_enemiesOppNEW.size() +
                                          res.m_bossesOpp.size()));
    // The capture has been open since before the load, so messages logged while the prototypes
    // were built count too.
    EXPECT_FALSE(AnyProblem(log)) << Problems(log);
}

TEST_F(BattleContentTest, EveryNamedIconIsDrawn) {
    auto& res = eng::Entity::Create("Catalog")->AddComponent<Res>(); // its Awake draws the catalog icons
    Brevant::BrevantGArt::RegisterAll();
    // Stops the test before the next line would call through a null template.
    ASSERT_FALSE(res.m_enemiesNEW.empty());
    // Called for its side effect; the prototype itself is not needed.
    res.GetEnemyByID(0, 0)->Prototype(); // building a unit draws the unit art
    std::vector<std::string> names;
    const Res::Content& c = res.GetContent();
    for (const auto& group : c.m_units)
        for (const auto& unit : group.m_levels) names.push_back(unit.m_icon);
    for (const auto* list : {&c.m_opponents, &c.m_bosses})
        for (const auto& opp : *list) names.push_back(opp.m_unit.m_icon);
    for (const auto& card : c.m_cards) names.push_back(card.m_icon);
    for (const auto& skin : c.m_skins) names.insert(names.end(), skin.m_icons.begin(), skin.m_icons.end());
    for (const auto& skill : c.m_skills) names.push_back(skill.m_icon);
    for (const auto& map : c.m_battleMaps) names.push_back(map.m_icon);
    for (const auto& currency : c.m_currencyDesc) names.push_back(currency.m_icon);
    for (const auto& card : c.m_datas) names.insert(names.end(), card.m_icons.begin(), card.m_icons.end());
    // Names are gathered first and checked together, with each missing one reported by name.
    for (const std::string& name : names) EXPECT_TRUE(eng::SpriteRegistry::Has(name)) << name;
}

// World 1 must be easy and the worlds must climb: at the start of every battle some opponent
// can be drawn, the average drawn opponent grows stronger battle by battle, and the first
// battle meets only units a level-0 soldier can beat one to one.
TEST_F(BattleContentTest, OpponentsClimbWithTheWorlds) {
    const Res::Content c = Res::LoadContent(Res::DefaultDir());
    const ShapeInfoData& soldier = c.m_units.front().m_info;
    // Starting at zero makes the first battle's average have to be positive.
    double previous = 0.0;
    for (int battle = 0; battle < Res::MAX_BATTLE_MAP; ++battle) {
        SCOPED_TRACE(battle);
        // Both waves must offer someone to draw, but only wave 0 takes part in the comparison
        // between battles.
        for (int wave : {0, 8}) {
            // The draw limit: opponents whose m_diff lies above it are left out of this wave.
            const float diff = 2.0f * BrevantGLevelManager::DiffFactor(battle, wave, 0);
            double weight = 0.0;
            double strength = 0.0;
            for (const Res::OppUnitDesc& opp : c.m_opponents) {
                if (opp.m_info.m_diff > diff) continue;
                // Builds an average weighted by draw probability, with amount times HP as an
                // opponent's strength. Probabilities 3 and 1 with strengths 10 and 30 give (30 +
                // 30) / 4 = 15.
                weight += opp.m_info.m_probability;
                strength += opp.m_info.m_probability * opp.m_info.GetAmount(-1, 0.0f) * opp.m_info.GetHP(-1);
            }
            // Also guards the division below, which would otherwise have a zero divisor.
            ASSERT_GT(weight, 0.0) << "wave " << wave << " has an opponent to draw";
            if (wave != 0) continue;
            const double mean = strength / weight;
            EXPECT_GT(mean, previous);
            previous = mean;
        }
        if (battle == 0) {
            // A level-0 soldier outlasts every opponent of the first world in a straight fight.
            const float diff = 2.0f * BrevantGLevelManager::DiffFactor(0, 8, 0);
            for (const Res::OppUnitDesc& opp : c.m_opponents) {
                if (opp.m_info.m_diff > diff) continue;
                // Hits are whole, so the quotient is rounded up: 20 HP against 5 damage takes 4
                // hits, 21 HP takes 5. Attack speed plays no part, and an equal number of hits
                // counts as a failure.
                const float hitsToKill = std::ceil(opp.m_info.GetHP(-1) / soldier.GetAmount(0, 0.0f));
                const float hitsToDie = std::ceil(soldier.GetHP(-1) / opp.m_info.GetAmount(-1, 0.0f));
                EXPECT_LT(hitsToKill, hitsToDie) << opp.m_unit.m_name;
            }
        }
    }
    // The last world's strongest opponents outmatch a top-level soldier: upgrades are needed.
    ShapeInfoData topSoldier = soldier;
    // Set on a copy, because the calls below pass -1 instead of a level.
    topSoldier.m_lvlID = 2;
    float strongest = 0.0f;
    for (const Res::OppUnitDesc& opp : c.m_opponents)
        strongest = std::max(strongest, opp.m_info.GetAmount(-1, 0.0f) * opp.m_info.GetHP(-1));
    EXPECT_GT(strongest, topSoldier.GetAmount(-1, 0.0f) * topSoldier.GetHP(-1));
}

// Binary mode keeps the text byte for byte. The temporary stream closes at the end of the
// statement, so the file is complete before a load reads it. The directory must already exist.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(BattleContentTest, MalformedFilesLogAndLeaveEmptyCatalogs) {
    testing_support::TempDir dir;
    Write(dir.Path() / "units.json", "{ \"units\": [ {\"id\": 0, "); // not JSON
    Write(dir.Path() / "opponents.json", "{ \"opponents\": 5 }");    // not a list
    Write(dir.Path() / "bosses.json", "[ 1, 2 ]");                   // not an object
    // One unknown type, one entry that is not an object and one good type with a bad maximum; just
    // the last survives.
    Write(dir.Path() / "skills.json",
          "{ \"skills\": [ {\"type\": \"Juggling\"}, 3, {\"type\": \"HP\", \"max\": \"x\"} ] }");
    // cards, skins, maps, currencies, castle cards and rewards are missing altogether.

    eng::LogCapture log;
    auto& res = eng::Entity::Create("Catalog")->AddComponent<Res>();
    EXPECT_FALSE(res.LoadFromDir(dir.Path()));
    // Three files are unusable and six are absent, and each must be named in an error. skills.json
    // is not in this list because its faults lie in single entries, which give warnings.
    for (const char* file : {"units.json", "opponents.json", "bosses.json", "cards.json", "skins.json",
                             "maps.json", "currencies.json", "castle_cards.json", "rewards.json"})
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, file)) << file;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Juggling"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"max\""));

    // A catalog component fills itself on creation, so the empty lists also show that a failed
    // load does not keep the earlier content.
    EXPECT_TRUE(res.m_enemiesNEW.empty());
    EXPECT_TRUE(res.m_enemiesOppNEW.empty());
    EXPECT_TRUE(res.m_bossesOpp.empty());
    EXPECT_TRUE(res.m_cards.empty());
    ASSERT_EQ(res.m_skills.size(), 1u) << "the good entry stays";
    EXPECT_EQ(res.m_skills[0].m_type, Brevant::Skill::HP);
    EXPECT_EQ(res.m_skills[0].m_max, 5) << "a bad value keeps its default";
    // Missing rewards become five zeros, so indexes 0 to 4 stay valid.
    EXPECT_EQ(res.m_rewards.m_finalRewards, std::vector<int>(5, 0));

    // Every lookup and draw answers none.
    EXPECT_EQ(res.GetEnemyByID(0, 0), nullptr);
    EXPECT_EQ(res.GetShapeInfoByID(ShapeInfoType::Health, 0), nullptr);
    EXPECT_EQ(res.GetRandomOppEnemy(1.0f), nullptr);
    EXPECT_EQ(res.GetRandomOppBoss(), nullptr);
    EXPECT_EQ(res.GetRandomShapeInfo(), nullptr);
    EXPECT_EQ(res.GetRandomEShapeInfoByID(), nullptr);
    EXPECT_EQ(res.GetMaxBattleMapIndex(), -1);
    EXPECT_EQ(res.GetCurrencyIcon(0), "");
}

// The store keeps skill and skin levels within 0..5: an authored maximum beyond that would charge
// for levels that never arrive, so it is brought down to the store's with a warning.
TEST_F(BattleContentTest, MaximaBeyondTheStoresLevelsAreBroughtDown) {
    testing_support::TempDir dir;
    Write(dir.Path() / "skills.json", R"({ "skills": [ {"type": "Board", "max": 9}, {"type": "HP", "max": 3} ] })");
    // Eight icons stand for levels 0 to 7, two levels more than the store can hold.
    Write(dir.Path() / "skins.json", R"({ "skins": [ {"type": "Hat", "icons": ["0","1","2","3","4","5","6","7"]} ] })");
    eng::LogCapture log;
    auto& res = eng::Entity::Create("Catalog")->AddComponent<Res>();
    // The result is not checked, since the other content files do not exist in this directory.
    res.LoadFromDir(dir.Path());
    ASSERT_EQ(res.m_skills.size(), 2u);
    EXPECT_EQ(res.m_skills[0].m_max, 5);
    EXPECT_EQ(res.m_skills[1].m_max, 3);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has max 9; the store keeps levels 0..5, using 5"));
    // Searched by type, so the check does not depend on the skin's place in the list.
    const auto hat = std::find_if(res.m_skins.begin(), res.m_skins.end(),
                                  [](const Res::SkinDesc& d) { return d.m_type == Brevant::CharSkin::Hat; });
    ASSERT_NE(hat, res.m_skins.end());
    EXPECT_EQ(hat->MaxLvl(), 5);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has looks for 7 levels"));
}

TEST_F(BattleContentTest, BadEntriesAreSkippedWithAWarning) {
    testing_support::TempDir dir;
    // Entries one and five survive with bad values replaced. The second repeats an id and loses to
    // the first, the third has no id, and the fourth has no levels.
    Write(dir.Path() / "units.json", R"({ "units": [
        { "id": 0, "amount": 5, "hp": 20, "levels": [ { "name": "A", "sprite": "s", "projectile": "Laser" } ] },
        { "id": 0, "levels": [ { "name": "Dup", "sprite": "s" } ] },
        { "name": "NoId", "levels": [ { "name": "B", "sprite": "s" } ] },
        { "id": 3, "levels": [] },
        { "id": 4, "timeToSpawn": 0, "colour": "red", "levels": [ { "name": "C", "sprite": "s", "scale": -1 } ] }
    ] })");
    eng::LogCapture log;
    const std::vector<Res::UnitGroupDesc> units = Res::LoadContent(dir.Path()).m_units;
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].m_id, 0);
    // An unknown projectile name costs the unit its projectile, not its place in the list.
    EXPECT_EQ(units[0].m_levels[0].m_projectile, Kind::None);
    EXPECT_EQ(units[1].m_id, 4);
    // A spawn time of 0 is refused in favour of 4, and the scale of -1 below in favour of 1.
    EXPECT_FLOAT_EQ(units[1].m_info.BaseTimeToSpawn(), 4.0f);
    EXPECT_FLOAT_EQ(units[1].m_levels[0].m_scale, 1.0f);
    // One fragment for each of the seven faults above. The unknown key gives a warning but does
    // not cost the entry its place.
    for (const char* fragment :
         {"Laser", "repeats unit id 0", "has no id", "has no levels", "\"colour\"", "countdown", "scale"})
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, fragment)) << fragment;
}

} // namespace
