/*
 * Checks a game catalog: lookups by id, weighted and uniform draws, the choice of bosses, and the
 * texts, prices and states of cards, skins, skills and maps. The fixture loads a small hand-built
 * content set, which the catalog turns into unit templates and descriptors that the tests read
 * back. Draws are seeded and their shares compared within a tolerance, while the rules behind them
 * are also checked exactly through static functions. Descriptors take the player's levels and
 * progress from a static store kept in in-memory preferences, so a test sets the store first and
 * then asks the descriptor.
 */
#include "game/battle/BrevantGGameplayResources.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantGEnemy;
using Brevant::BrevantGGameplayResources;
using Brevant::CardType;
using Brevant::CharSkin;
using Brevant::Currency;
using Brevant::ShapeInfoData;
using Brevant::ShapeInfoType;
using Brevant::Skill;
using Res = BrevantGGameplayResources;
using Store = Brevant::BrevantGPlayerAmountManager;

Res::UnitDesc Body(const std::string& name) {
    Res::UnitDesc body;
    body.m_name = name;
    body.m_sprite = "UnitIcon/Sword_Blue0";
    return body;
}

// An opponent can be drawn once the battle's difficulty reaches diff. The probability is a weight
// relative to the other eligible opponents, so the weights need not add up to 1.
Res::OppUnitDesc Opp(int id, float diff, float probability, int lvl = 0) {
    Res::OppUnitDesc opp;
    opp.m_info = ShapeInfoData(ShapeInfoType::Enemy, id, 3.0f, 10.0f, 4.0f);
    opp.m_info.m_diff = diff;
    opp.m_info.m_probability = probability;
    opp.m_info.m_lvlID = lvl;
    opp.m_unit = Body("Opp" + std::to_string(id));
    return opp;
}

// Two unit types, three opponents of rising difficulty, four bosses, two castle cards, the
// descriptors.
Res::Content SmallContent() {
    Res::Content c;
    // The ids equal the positions in the list. The first number of the card is the base amount, 5
    // for unit 0 and 6 for unit 1, which lets the tests tell the two apart.
    for (int id : {0, 1}) {
        Res::UnitGroupDesc group;
        group.m_id = id;
        group.m_info = ShapeInfoData(ShapeInfoType::Enemy, id, 5.0f + static_cast<float>(id), 20.0f, 4.0f);
        group.m_info.m_icons = {"i0", "i1", "i2"};
        // Three levels, 0 to 2, so level 3 is the first that a lookup must refuse.
        group.m_levels = {Body("U0"), Body("U1"), Body("U2")};
        c.m_units.push_back(group);
    }
    // Weights 1, 3 and 5. The third needs difficulty 0.6 and carries level 2, which its template
    // must keep.
    c.m_opponents = {Opp(100, 0.0f, 1.0f), Opp(101, 0.0f, 3.0f), Opp(102, 0.6f, 5.0f, 2)};
    // Bosses have no weight, as battle and wave choose them; their ids 200 to 203 reveal the
    // position picked.
    for (int i = 0; i < 4; ++i) c.m_bosses.push_back(Opp(200 + i, 0.0f, 0.0f));
    // Health and Shield share id 0 while id 1 exists for Health alone, so a lookup that ignored
    // the kind would give a wrong card.
    c.m_datas = {ShapeInfoData(ShapeInfoType::Health, 0, 5.0f, 0.0f, 5.0f),
                 ShapeInfoData(ShapeInfoType::Shield, 0, 4.0f, 0.0f, 5.0f),
                 ShapeInfoData(ShapeInfoType::Health, 1, 9.0f, 0.0f, 5.0f)};
    // Each card has its own base price, 20 to 23, and its position equals its CardType value,
    // which the lookups by number depend on.
    for (int t = 0; t < 4; ++t) c.m_cards.push_back({static_cast<CardType>(t), "card", 20 + t});
    for (int s = 0; s < 6; ++s) {
        Res::SkinDesc skin;
        skin.m_type = static_cast<CharSkin>(s);
        // Six different icons, so that a skin which chose its icon by level would be noticed.
        skin.m_icons = {"s0", "s1", "s2", "s3", "s4", "s5"};
        c.m_skins.push_back(skin);
    }
    for (int s = 0; s < 6; ++s) {
        Res::SkillDesc skill;
        skill.m_type = static_cast<Skill>(s);
        c.m_skills.push_back(skill);
    }
    for (int m : {0, 1, 2, 3, 4}) {
        Res::BattleMapDesc map;
        map.m_mapIndex = m;
        map.m_type = m;
        c.m_battleMaps.push_back(map);
    }
    for (int cur = 0; cur < 5; ++cur)
        c.m_currencyDesc.push_back({static_cast<Currency>(cur), "cur" + std::to_string(cur)});
    return c;
}

// Loads a new catalog for each test, with physics ready for spawned units, empty preferences and a
// recording haptics backend.
class CatalogTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Physics2D::Install();
        // Keeps the progress store in memory, so a test starts from fresh progress and leaves no
        // saved progress behind.
        eng::Prefs::OpenInMemory();
        auto haptics = std::make_unique<eng::RecordingHaptics>();
        // Taken before the move, because ownership then passes to Haptics. The pointer is good
        // until TearDown replaces the backend.
        m_haptics = haptics.get();
        eng::Haptics::SetBackend(std::move(haptics));
        m_res = &eng::Entity::Create("Catalog")->AddComponent<Res>();
        m_res->SetContent(SmallContent());
    }
    void TearDown() override {
        eng::Haptics::SetBackend(nullptr);
        EngineTest::TearDown();
    }

    // The pointers lead into the caller's vector, which must outlive the result and not be resized
    // meanwhile.
    static std::vector<const ShapeInfoData*> Infos(const std::vector<ShapeInfoData>& records) {
        std::vector<const ShapeInfoData*> out;
        for (const ShapeInfoData& r : records) out.push_back(&r);
        return out;
    }

    Res* m_res = nullptr;
    eng::RecordingHaptics* m_haptics = nullptr;
};

TEST_F(CatalogTest, LookupsById) {
    ASSERT_NE(m_res->GetEnemyGroupByID(1), nullptr);
    EXPECT_EQ(m_res->GetEnemyGroupByID(1)->m_id, 1);
    EXPECT_EQ(m_res->GetEnemyGroupByID(7), nullptr);

    // Each level's template carries the group's card at that level, readable without a copy.
    for (int lvl = 0; lvl < 3; ++lvl) {
        SCOPED_TRACE(lvl);
        const eng::Prefab* unit = m_res->GetEnemyByID(1, lvl);
        ASSERT_NE(unit, nullptr);
        // Prototype gives access to the component of the template itself, so a unit's card can be
        // read without spawning it.
        const BrevantGEnemy* proto = unit->Prototype<BrevantGEnemy>();
        ASSERT_NE(proto, nullptr);
        EXPECT_EQ(proto->m_info.m_id, 1);
        EXPECT_EQ(proto->m_info.m_lvlID, lvl);
        EXPECT_EQ(proto->m_info.m_type, ShapeInfoType::Enemy);
        // 5 + 1 for unit 1, the same at each level: the card keeps the base amount, and the level
        // is stored beside it.
        EXPECT_FLOAT_EQ(proto->m_info.BaseAmount(), 6.0f);
        EXPECT_TRUE(proto->m_isPlayer);
        EXPECT_FALSE(proto->m_isBoss);
    }
    EXPECT_EQ(m_res->GetEnemyByID(1, 3), nullptr);
    EXPECT_EQ(m_res->GetEnemyByID(9, 0), nullptr);

    const ShapeInfoData* soldier = m_res->GetShapeInfoByID(ShapeInfoType::Enemy, 0);
    ASSERT_NE(soldier, nullptr);
    // The same address, not merely equal values: the lookup hands out the group's own record.
    EXPECT_EQ(soldier, &m_res->GetEnemyGroupByID(0)->m_info);
    EXPECT_EQ(m_res->GetShapeInfoByID(ShapeInfoType::Enemy, 5), nullptr);
    // Castle cards match kind and id together.
    const ShapeInfoData* heal = m_res->GetShapeInfoByID(ShapeInfoType::Health, 1);
    ASSERT_NE(heal, nullptr);
    EXPECT_FLOAT_EQ(heal->BaseAmount(), 9.0f);
    const ShapeInfoData* shield = m_res->GetShapeInfoByID(ShapeInfoType::Shield, 0);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->m_type, ShapeInfoType::Shield);
    // Id 1 exists, but as a Health card, so the kind must rule it out.
    EXPECT_EQ(m_res->GetShapeInfoByID(ShapeInfoType::Shield, 1), nullptr);

    EXPECT_EQ(m_res->GetCardDesc(2)->m_type, CardType::Shield);
    EXPECT_EQ(m_res->GetCardDesc(4), nullptr);
    EXPECT_EQ(m_res->GetSkinDesc(3)->m_type, CharSkin::Hat);
    EXPECT_EQ(m_res->GetSkillDesc(5)->m_type, Skill::HP);
    EXPECT_EQ(m_res->GetSkillDesc(-1), nullptr);
    EXPECT_EQ(m_res->GetBattleMapDesc(3)->m_mapIndex, 3);
    EXPECT_EQ(m_res->GetBattleMapDesc(5), nullptr);
    EXPECT_EQ(m_res->GetCurrencyIcon(1), "cur1");
    EXPECT_EQ(m_res->GetCurrencyIcon(5), "");
    // The highest map index, not the number of maps: five maps give 4, and an empty list gives -1.
    EXPECT_EQ(m_res->GetMaxBattleMapIndex(), 4);

    m_res->m_battleMaps.clear();
    EXPECT_EQ(m_res->GetMaxBattleMapIndex(), -1);
}

TEST_F(CatalogTest, OpponentDrawFollowsWeightsAmongEligible) {
    const std::vector<ShapeInfoData> records = {SmallContent().m_opponents[0].m_info,
                                                SmallContent().m_opponents[1].m_info,
                                                SmallContent().m_opponents[2].m_info};
    // Points into records, which stays in place and unchanged for the whole test.
    const std::vector<const ShapeInfoData*> infos = Infos(records);
    struct Row {
        float diff;
        std::vector<double> expected; // share of draws per record
    };
    // Shares are weight over the sum of eligible weights. At 0.5 the first two count, giving 1/4
    // and 3/4; at 0.6 all three do, out of 9.
    const Row rows[] = {
        {0.5f, {0.25, 0.75, 0.0}},            // the third needs 0.6
        {0.6f, {1.0 / 9, 3.0 / 9, 5.0 / 9}},  // at exactly its difficulty it joins
        {-1.0f, {1.0 / 3, 1.0 / 3, 1.0 / 3}}, // nothing eligible: uniform over all
    };
    constexpr int kDraws = 30000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.diff);
        // Seeded again for each row, so a row's result does not depend on the rows before it.
        eng::Random::Seed(7);
        std::vector<int> counts(3, 0);
        for (int i = 0; i < kDraws; ++i) {
            const int index = Res::PickOppIndex(infos, row.diff);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 3);
            ++counts[static_cast<std::size_t>(index)];
        }
        // With 30000 draws the standard deviation of a share is below 0.003, so 0.015 leaves about
        // five of them for chance.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(static_cast<double>(counts[i]) / kDraws, row.expected[i], 0.015) << "record " << i;
    }
    EXPECT_EQ(Res::PickOppIndex({}, 1.0f), -1);

    // The walk compares "at most": a draw of exactly the first weight picks the first.
    EXPECT_EQ(Res::WalkWeights(infos, 0.5f, 1.0f), 0);
    // The running sums at difficulty 0.5 are 1 and 4. Just over 1 passes the first record, exactly
    // 4 still takes the second, and 4.5 lies beyond the eligible total and gives -1.
    EXPECT_EQ(Res::WalkWeights(infos, 0.5f, 1.0001f), 1);
    EXPECT_EQ(Res::WalkWeights(infos, 0.5f, 4.0f), 1);
    EXPECT_EQ(Res::WalkWeights(infos, 0.5f, 4.5f), -1);
}

TEST_F(CatalogTest, OpponentTemplatesDrawnByTheirCardRecords) {
    eng::Random::Seed(3);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        // At 0.3 opponents 100 and 101 are eligible with weights 1 and 3, so 101 should come up in
        // three draws of four.
        const eng::Prefab* unit = m_res->GetRandomOppEnemy(0.3f);
        ASSERT_NE(unit, nullptr);
        const BrevantGEnemy* proto = unit->Prototype<BrevantGEnemy>();
        ASSERT_NE(proto, nullptr);
        EXPECT_FALSE(proto->m_isPlayer);
        ++seen[proto->m_info.m_id];
    }
    EXPECT_EQ(seen.count(102), 0u) << "above the difficulty";
    EXPECT_NEAR(seen[101] / 2000.0, 0.75, 0.04);
    // The level of an opponent's record is kept: it scales its damage and health.
    const BrevantGEnemy* strong = m_res->m_enemiesOppNEW[2]->Prototype<BrevantGEnemy>();
    EXPECT_EQ(strong->m_info.m_lvlID, 2);
    EXPECT_FLOAT_EQ(strong->m_info.m_diff, 0.6f);
}

TEST_F(CatalogTest, BossChoiceByBattleAndWave) {
    struct Row {
        int battle, wave, bosses, expected;
    };
    // From wave 5 on the boss is 2 * battle + 1, at wave 2 it is the battle number, and the result
    // wraps round the list. Battle 4, wave 5 gives 9: with ten bosses that is 9, with six it is 9
    // - 6 = 3.
    const Row rows[] = {
        {0, 2, 10, 0}, {0, 5, 10, 1}, {0, 8, 10, 1}, {1, 2, 10, 1}, {1, 5, 10, 3},
        {2, 2, 10, 2}, {2, 5, 10, 5}, {4, 5, 10, 9}, {3, 5, 4, 3},  {4, 5, 6, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "battle " << row.battle << " wave " << row.wave);
        EXPECT_EQ(Res::PickBossIndex(row.battle, row.wave, row.bosses), row.expected);
    }
    // An empty list gives -1 before any wrapping by its size can happen.
    EXPECT_EQ(Res::PickBossIndex(2, 5, 0), -1);
    // Before the first chest wave any boss may come.
    eng::Random::Seed(11);
    std::vector<int> counts(4, 0);
    // Wave 1 lies before the first chest wave at 2, so the four bosses should share the draws
    // evenly, whatever the battle.
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<std::size_t>(Res::PickBossIndex(1, 1, 4))];
    for (int count : counts) EXPECT_NEAR(count / 4000.0, 0.25, 0.03);
}

TEST_F(CatalogTest, BossOfTheStoredBattle) {
    // Battle 0, wave 2: the first chest wave meets boss 0.
    Store::NextWave();
    Store::NextWave();
    ASSERT_EQ(Store::WaveIndex(), 2);
    const eng::Prefab* boss = m_res->GetRandomOppBoss();
    ASSERT_NE(boss, nullptr);
    const BrevantGEnemy* proto = boss->Prototype<BrevantGEnemy>();
    EXPECT_TRUE(proto->m_isBoss);
    EXPECT_EQ(proto->m_info.m_id, 200);
    // Three more waves lead to wave 5, where battle 0 gives 2 * 0 + 1 = 1, the boss with id 201.
    for (int i = 0; i < 3; ++i) Store::NextWave();
    EXPECT_EQ(m_res->GetRandomOppBoss()->Prototype<BrevantGEnemy>()->m_info.m_id, 201);

    m_res->m_bossesOpp.clear();
    EXPECT_EQ(m_res->GetRandomOppBoss(), nullptr);
}

TEST_F(CatalogTest, UniformDrawsOfCards) {
    eng::Random::Seed(5);
    std::map<const ShapeInfoData*, int> cards;
    std::map<int, int> units;
    for (int i = 0; i < 3000; ++i) {
        // Counted by address. Exactly three keys show that the draw returns the catalog's own
        // records rather than copies.
        ++cards[m_res->GetRandomShapeInfo()];
        ++units[m_res->GetRandomEShapeInfoByID()->m_id];
    }
    EXPECT_EQ(cards.size(), 3u);
    for (const auto& [card, count] : cards) EXPECT_NEAR(count / 3000.0, 1.0 / 3, 0.04);
    EXPECT_NEAR(units[0] / 3000.0, 0.5, 0.04);

    // The lists can be emptied directly, and a draw from an empty one must give null instead of an
    // element.
    m_res->m_datas.clear();
    m_res->m_enemiesNEW.clear();
    EXPECT_EQ(m_res->GetRandomShapeInfo(), nullptr);
    EXPECT_EQ(m_res->GetRandomEShapeInfoByID(), nullptr);
}

TEST_F(CatalogTest, SpawnedUnitTakesItsLevelsHealth) {
    const eng::Prefab* unit = m_res->GetEnemyByID(0, 2);
    eng::Entity* spawned = unit->Instantiate();
    // The unit is checked after a first step, once it has had the chance to take its health from
    // the card.
    Step();
    auto* enemy = spawned->GetComponent<BrevantGEnemy>();
    ASSERT_NE(enemy, nullptr);
    // 20 base health at level 2: 20 * 1.7.
    EXPECT_FLOAT_EQ(enemy->Health(), 34.0f);
    // Base amount 5 at level 2: 5 * 3 + 4 = 19.
    EXPECT_FLOAT_EQ(enemy->GetDamage(), 5.0f * 3 + 4);
    EXPECT_NE(enemy->GetCollider(), nullptr);
    EXPECT_NE(enemy->GetChestTM(), &enemy->GetEntity()) << "units aim at their chest point";
}

// ---- Descriptors over the progress store --------------------------------------------------

TEST_F(CatalogTest, CardDescriptorTitlesAndPrices) {
    // In the order of the CardType values 0 to 3, as the loop asks by number.
    const char* titles[] = {"Health Boost", "Damage Boost", "Shield Boost", "Speed Boost"};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(m_res->GetCardDesc(t)->GetTitle(), titles[t]);
    EXPECT_EQ(m_res->GetCardDesc(1)->GetTitleWithLvl(2), "Damage Boost [2/5]");
    // Card 1 has base price 21, and the second argument adds 45 for each unit: 21 + 135 = 156. The
    // 7 has no part in the expected price.
    EXPECT_EQ(m_res->GetCardDesc(1)->GetPrice(7, 3), 21 + 3 * 45);
    Res::CardDesc odd;
    EXPECT_EQ(odd.GetTitle(), "");
}

TEST_F(CatalogTest, SkinDescriptorReadsTheStoredLevel) {
    const Res::SkinDesc& hat = *m_res->GetSkinDesc(static_cast<int>(CharSkin::Hat));
    // A level passed in is shown as it is; without one the title uses the stored level, as the
    // call further down shows.
    EXPECT_EQ(hat.GetTitleWithLvl(2), "Hat [2/5]");
    // The descriptor keeps no level of its own, so the reference taken above sees the new one at
    // once.
    Store::SetSkinLvl(CharSkin::Hat, 3);
    EXPECT_EQ(hat.GetLvl(), 3);
    EXPECT_EQ(hat.GetTitleWithLvl(), "Hat [3/5]");
    EXPECT_EQ(hat.GetPiecePrice(), 16);
    EXPECT_EQ(hat.GetCoinPrice(), 375);
    EXPECT_EQ(hat.GetIcon(4), "s0") << "the first icon whatever the level";
    EXPECT_EQ(hat.GetValue(), 9);
    EXPECT_EQ(hat.GetSkinUpgradeStepValue(), 2);

    struct Row {
        CharSkin skin;
        const char* cardTitle;
    };
    for (const Row& row :
         {Row{CharSkin::Weapon, "ATK"}, Row{CharSkin::Glove, "SHIELD"}, Row{CharSkin::Boot, "HP"}})
        EXPECT_EQ(m_res->GetSkinDesc(static_cast<int>(row.skin))->GetCardTypeTitle(), row.cardTitle);

    // Affordability needs coins and parts, and a level to go.
    EXPECT_FALSE(hat.CanBuy());
    // Exactly the price, so the later success also shows that having just enough is sufficient.
    // Coins alone do not do, as the parts are still lacking.
    Store::SetGameCurrency(375.0f, Currency::Coin);
    EXPECT_FALSE(hat.CanBuy());
    Store::SetGameCurrency(16.0f, Currency::CharSkin);
    EXPECT_TRUE(hat.CanBuy());

    // Upgrade raises the stored level and gives a haptic pulse but takes no payment, so whoever
    // calls it has to charge the price.
    hat.Upgrade();
    EXPECT_EQ(Store::GetSkinLvl(CharSkin::Hat), 4);
    EXPECT_EQ(Store::GetGameCurrency(Currency::Coin), 375.0f) << "upgrading does not charge";
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::MediumImpact), 1);
    hat.Upgrade();
    EXPECT_TRUE(hat.IsReachMax());
    EXPECT_FALSE(hat.CanBuy());
    // At level 5 the call does nothing: the level stays and no further pulse is given, which the
    // count of 2 confirms.
    hat.Upgrade();
    EXPECT_EQ(Store::GetSkinLvl(CharSkin::Hat), 5);
    EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::MediumImpact), 2);
}

TEST_F(CatalogTest, SkillDescriptorTextsAndPrices) {
    const Res::SkillDesc& board = *m_res->GetSkillDesc(static_cast<int>(Skill::Board));
    const Res::SkillDesc& reroll = *m_res->GetSkillDesc(static_cast<int>(Skill::Reroll));
    const Res::SkillDesc& attack = *m_res->GetSkillDesc(static_cast<int>(Skill::Attack));

    // At level 0 the current bonus is 0% and the part in green is the gain of the next level. The
    // whole string is compared, colour tags included.
    EXPECT_EQ(attack.GetDetailDesc(),
              "Increase Soliders attack every 3 waves by 0%<color=green>(+5%)</color>");
    // Both skills are put on the same level to show that the price in pieces depends on the skill:
    // 75 for one, 55 for the other.
    Store::SetSkillLvl(Skill::Board, 2);
    Store::SetSkillLvl(Skill::Reroll, 2);
    EXPECT_EQ(board.GetPiecePrice(), 75);
    EXPECT_EQ(reroll.GetPiecePrice(), 55);
    EXPECT_EQ(board.GetCoinPrice(), 550);
    EXPECT_EQ(board.GetDetailDesc(), "Extended Castle Capacity +2<color=green>(+1)</color>");
    EXPECT_EQ(board.GetTitleWithLvl(), "Extended Castle Capacity [2/5]");

    struct Row {
        Skill skill;
        const char* title;
        const char* desc; // at level 3
    };
    // Texts at level 3. Two skills state a plain number, the others a percentage.
    const Row rows[] = {
        {Skill::Board, "Extended Castle Capacity", "Extended Castle Capacity +3"},
        {Skill::Reroll, "Free Reroll", "Free Reroll +3"},
        {Skill::CountDown, "CountDown reduction", "Reduce countdown by 7%"},
        {Skill::Shield, "Solider Defense", "Increase Soliders defense every 3 waves by 9%"},
        {Skill::Attack, "Attack", "Increase Soliders attack every 3 waves by 9%"},
        {Skill::HP, "HP", "Increase Soliders MAX HP every 3 waves by 9%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        // Leaves each skill at level 3, which the checks after the loop rely on.
        Store::SetSkillLvl(row.skill, 3);
        const Res::SkillDesc& desc = *m_res->GetSkillDesc(static_cast<int>(row.skill));
        EXPECT_EQ(desc.GetTitle(), row.title);
        EXPECT_EQ(desc.GetDesc(), row.desc);
    }
    EXPECT_EQ(m_res->GetSkillDesc(static_cast<int>(Skill::CountDown))->GetDetailDesc(),
              "Reduce countdown by 7%<color=green>(+1%)</color>");

    // More than enough of both currencies, so that from here on only the level can decide whether
    // a purchase is possible.
    Store::SetGameCurrency(10000.0f, Currency::Coin);
    Store::SetGameCurrency(10000.0f, Currency::Skill);
    EXPECT_TRUE(attack.CanBuy());
    // Two steps from level 3 reach the top at 5; the call after that must leave the level alone.
    attack.Upgrade();
    attack.Upgrade();
    EXPECT_EQ(attack.GetLvl(), 5);
    EXPECT_TRUE(attack.IsReachMax());
    EXPECT_FALSE(attack.CanBuy());
    EXPECT_EQ(attack.GetDetailDesc(), attack.GetDesc()) << "no next step at the top";
    attack.Upgrade();
    EXPECT_EQ(attack.GetLvl(), 5);
}

TEST_F(CatalogTest, BattleMapStateAndTitles) {
    // Fresh store: battle 0 is the last unlocked one.
    EXPECT_FALSE(m_res->GetBattleMapDesc(0)->IsLocked());
    EXPECT_FALSE(m_res->GetBattleMapDesc(0)->IsFinished());
    EXPECT_TRUE(m_res->GetBattleMapDesc(1)->IsLocked());
    // The last unlocked battle moves from 0 to 1. Maps before it count as finished, the map itself
    // is open but unfinished, and those after it are locked.
    Store::UnlockNextBattle();
    EXPECT_TRUE(m_res->GetBattleMapDesc(0)->IsFinished());
    EXPECT_FALSE(m_res->GetBattleMapDesc(1)->IsLocked());

    // A map takes its title from its type, which the content set equal to the map index. The five
    // names match those of the first five skills.
    const char* titles[] = {"Extended Castle Capacity", "Free Reroll", "CountDown reduction",
                            "Solider Defense", "Attack"};
    for (int m = 0; m < 5; ++m) EXPECT_EQ(m_res->GetBattleMapDesc(m)->GetTitle(), titles[m]);
}

} // namespace
