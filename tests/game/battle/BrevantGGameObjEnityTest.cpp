// The entity base: the one damage rule of the battle (shield first, the player side's
// reductions, then health), death reported once, and the health bar with its shield badge.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleUnitsFixture.h"

namespace battle_units_test {
namespace {

// Counts how often the shield badge is switched on: a blocked hit replays its pop-in.
class EnableCounter : public eng::Component {
public:
    int enables = 0;

protected:
    // Runs on each off-to-on switch, so a badge that is hidden and shown again within one hit
    // still counts, although its final state looks unchanged.
    void OnEnable() override { ++enables; }
};

class EntityTest : public BattleUnitsTest {};

// Runs each row of the table against a fresh target, so no shield or health carries over from one
// row to the next. The skin and skill levels are set once and hold for all rows.
TEST_F(EntityTest, DamageAndShieldRule) {
    MakeBattle();
    // 20 % less damage for the player castle: glove level 4 (11 %) and shield level 3 (9 %).
    BrevantGPlayerAmountManager::SetSkinLvl(CharSkin::Glove, 4);
    BrevantGPlayerAmountManager::SetSkinLvl(CharSkin::Shield, 3);
    // The player castle rows have this 20 % written into their numbers, so the test stops here if
    // the skin tables give another value.
    ASSERT_FLOAT_EQ(BrevantGPlayerAmountManager::ShieldExtraPercentageFactor(), 0.2f);
    BrevantGPlayerAmountManager::SetSkillLvl(Skill::Shield, 1);
    const float skillShield = BrevantGPlayerAmountManager::GetSkillValueFactor(Skill::Shield);
    // With a factor of 0, the player unit rows with and without the skill would expect the same
    // health and prove nothing.
    ASSERT_GT(skillShield, 0.0f);

    auto unitTemplate = MakeTemplate({.hp = 20.0f});
    struct Case {
        const char* name;
        enum Who { PlayerCastle, OppCastle, PlayerUnit, OppUnit } who;
        bool shieldBit;
        float shield;
        float hit;
        float healthAfter; // health lost is measured from the start health
        float shieldAfter;
        bool badgeFlash;
    };
    // Start health is 20 for units, 100 for the player castle and 500 for the opponent's. In the
    // first row a shield of 4 takes part of the hit of 10, and the other 6 leave 14. The row with
    // a castle shield of 5 pins the order: (10 - 5) × 0.8 = 4 lost, whereas reducing first would
    // give 10 × 0.8 - 5 = 3.
    const std::vector<Case> cases = {
        {"unit: shield breaks, the rest hurts", Case::OppUnit, false, 4, 10, 14, 0, true},
        {"unit: no shield, nothing flashes", Case::OppUnit, false, 0, 10, 10, 0, false},
        {"unit: shield holds the whole hit", Case::PlayerUnit, false, 15, 10, 20, 5, true},
        {"player castle: 20 % less after the shield", Case::PlayerCastle, false, 0, 10, 100 - 8, 0, false},
        {"player castle: shield first, then 20 % less", Case::PlayerCastle, false, 5, 10, 100 - 4, 0, true},
        {"opponent castle: the whole hit", Case::OppCastle, false, 0, 10, 500 - 10, 0, false},
        {"player unit with the shield skill", Case::PlayerUnit, true, 0, 10, 20 - 10 * (1 - skillShield), 0,
         false},
        {"player unit without it", Case::PlayerUnit, false, 0, 10, 10, 0, false},
        {"opponent unit: the shield skill does nothing", Case::OppUnit, true, 0, 10, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantGGameObjEnity* target = nullptr;
        switch (c.who) {
        case Case::PlayerCastle: target = MakeCastle(true, -2.4f); break;
        case Case::OppCastle: target = MakeCastle(false, 2.4f); break;
        case Case::PlayerUnit: target = SpawnAt(m_player, *unitTemplate, {0.0f, 2.0f}); break;
        case Case::OppUnit: target = SpawnAt(m_opp, *unitTemplate, {0.0f, -2.0f}); break;
        }
        ASSERT_NE(target, nullptr);
        // The skill level set above is shared, but the reduction also needs this bit on the target
        // itself. The opponent unit row sets it too, to show that the side matters as well.
        if (c.shieldBit) target->ActivateShield();
        // Writing the amount directly doesn't redraw the bar, hence the UpdateAmount call. A
        // shielded target therefore has its badge on before the hit, and a flash has to come from
        // the badge being switched on anew.
        target->m_shieldDesc.SetAmount(c.shield, true);
        target->m_healthBar->UpdateAmount();
        eng::Entity* badge = target->m_healthBar->m_shieldObj.Get();
        auto& counter = badge->AddComponent<EnableCounter>();
        // Taken after the counter is attached, so an enable caused by attaching it to a visible
        // badge isn't mistaken for a flash.
        const int enablesBefore = counter.enables;
        // Drops pulses left by earlier rows, so the count below belongs to this one hit.
        m_haptics->Clear();

        // No row deals enough to kill, so the result is false throughout, even where the shield
        // breaks.
        EXPECT_FALSE(target->TakeDamage(c.hit));
        EXPECT_NEAR(target->m_healthDesc.m_amount, c.healthAfter, 1e-4f);
        EXPECT_FLOAT_EQ(target->m_shieldDesc.m_amount, c.shieldAfter);
        EXPECT_EQ(counter.enables > enablesBefore, c.badgeFlash);
        EXPECT_EQ(badge->ActiveSelf(), c.shieldAfter > 0.0f);
        // One pulse per hit, also when the shield absorbs all of it and health stays the same.
        EXPECT_EQ(m_haptics->PulseCount(eng::HapticType::LightImpact), 1);
        // The target has to leave the scene before the next row, because units of one side are
        // placed on the same spot.
        eng::Destroy(&target->GetEntity());
        Step();
    }
}

// TakeDamage returns true for the killing hit alone. No frame is stepped between the hits and the
// checks, so the list, animation and collider changes must all happen inside that call.
TEST_F(EntityTest, DeathIsReportedOnceAndDeadTakesNoDamage) {
    MakeBattle();
    auto unitTemplate = MakeTemplate({.hp = 5.0f});
    BrevantGEnemy* unit = SpawnAt(m_opp, *unitTemplate, {0.0f, 0.0f});
    ASSERT_EQ(m_opp->UnitCount(), 1);
    EXPECT_FALSE(unit->TakeDamage(4.9f));
    // Only 0.1 health is left here, so the hit of 0.5 overshoots; health is held at 0 rather than
    // going to -0.4.
    EXPECT_TRUE(unit->TakeDamage(0.5f));
    EXPECT_TRUE(unit->IsDeath());
    EXPECT_EQ(m_opp->UnitCount(), 0); // left its castle's list at death
    EXPECT_FALSE(unit->TakeDamage(3.0f));
    EXPECT_FLOAT_EQ(unit->m_healthDesc.m_amount, 0.0f);
    EXPECT_EQ(unit->CurrentAnimation(), BrevantGEnemy::ANIM_DEATH);
    EXPECT_FALSE(unit->GetCollider()->Enabled());
}

// A negative hit would otherwise heal. NaN needs its own care: each ordered comparison with it is
// false, so a plain test for values below zero lets it through, and it would then spoil the health
// for good.
TEST_F(EntityTest, BadHitsAreLoggedAndIgnored) {
    MakeBattle();
    eng::LogCapture log;
    EXPECT_FALSE(m_opp->TakeDamage(-5.0f));
    EXPECT_FALSE(m_opp->TakeDamage(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FLOAT_EQ(m_opp->m_healthDesc.m_amount, 500.0f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "ignored a hit"));
}

TEST_F(EntityTest, CardHealthAtLevelBecomesFullHealth) {
    MakeBattle();
    auto unitTemplate = std::make_shared<eng::Prefab>("Lvl2", [](eng::Entity& root) {
        auto& unit = root.AddComponent<BrevantGEnemy>();
        unit.m_info = ShapeInfoData(ShapeInfoType::Enemy, 0, 2.0f, 10.0f, 4.0f);
        unit.m_info.m_lvlID = 2;
        unit.m_healthDesc.SetAmount(99.0f, false); // a preset that the card's HP replaces
    });
    // SpawnEnemy is what applies the card: HP 10 at level id 2 gives 10 × (1 + 0.35 × 2) = 17, and
    // the preset 99 is gone.
    BrevantGEnemy* unit = m_player->SpawnEnemy(unitTemplate.get());
    ASSERT_NE(unit, nullptr);
    EXPECT_FLOAT_EQ(unit->m_healthDesc.m_amount, 10.0f * (1.0f + 0.35f * 2.0f));
    // The original amount must follow the new health, since a unit has to start with a full bar.
    EXPECT_FLOAT_EQ(unit->m_healthDesc.m_orgAmount, unit->m_healthDesc.m_amount);
    // A castle keeps its own health: its card carries no HP.
    EXPECT_FLOAT_EQ(m_opp->m_healthDesc.m_orgAmount, 500.0f);
}

TEST_F(EntityTest, SideDirectionScaleAndSkillBits) {
    MakeBattle();
    EXPECT_EQ(m_player->GetDir(), glm::vec3(1, 0, 0));
    EXPECT_EQ(m_opp->GetDir(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(m_opp->GetEnemyScale(), glm::vec3(-1, 1, 1));
    auto unitTemplate = MakeTemplate({});
    BrevantGEnemy* unit = SpawnAt(m_opp, *unitTemplate, {0.0f, 0.0f});
    EXPECT_EQ(unit->GetTransform().LocalScale(), glm::vec3(-1, 1, 1)); // opponents are mirrored
    EXPECT_EQ(unit->m_skillFlag, 0u);
    unit->ActivateAttack();
    unit->ActivateHP();
    EXPECT_TRUE(unit->IsAttackActivated());
    EXPECT_TRUE(unit->IsHPActivated());
    EXPECT_FALSE(unit->IsShieldActivated());
    // Both bits are held together, so the second activation must add to the flag instead of
    // replacing it: 16 | 32 = 48.
    EXPECT_EQ(unit->m_skillFlag, 16u | 32u);
}

class HealthBarTest : public BattleUnitsTest {};

TEST_F(HealthBarTest, UnitBarHiddenUntilHitThenUnderMeterTrails) {
    MakeBattle();
    auto unitTemplate = MakeTemplate({.hp = 10.0f});
    BrevantGEnemy* unit = SpawnAt(m_opp, *unitTemplate, {0.0f, 0.0f});
    BrevantGEnemyHealthBar* bar = unit->m_healthBar.Get();
    EXPECT_FALSE(bar->GetEntity().ActiveSelf());
    // 1.6 is the width at full health; the meter scales with the share left, so 5 of 10 gives 0.8.
    EXPECT_FLOAT_EQ(bar->MeterWidth(), 1.6f);

    unit->TakeDamage(5.0f);
    EXPECT_TRUE(bar->GetEntity().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->MeterWidth(), 0.8f);
    EXPECT_FLOAT_EQ(bar->UnderMeterWidth(), 1.6f);

    Step(5); // 5/60 s: still inside the 0.1 s delay
    EXPECT_FLOAT_EQ(bar->UnderMeterWidth(), 1.6f);
    // Eight frames are about 0.13 s, so the under meter has only begun to move and lies strictly
    // between both widths.
    Step(3); // past the delay: shrinks at 3 width units per second
    EXPECT_LT(bar->UnderMeterWidth(), 1.6f);
    EXPECT_GT(bar->UnderMeterWidth(), 0.8f);
    Step(30); // 0.8 at 3/s takes about 16 frames
    EXPECT_FLOAT_EQ(bar->UnderMeterWidth(), 0.8f);
    // A living owner keeps its bar after the under meter has caught up; only death hides it, as
    // the next test shows.
    EXPECT_TRUE(bar->GetEntity().ActiveSelf());
}

TEST_F(HealthBarTest, BarHidesOnceTheDeadOwnersUnderMeterCaughtUp) {
    // A bare entity that stays in the scene after its death, so the bar's own rule shows.
    eng::Entity* e = eng::Entity::Create("Dummy");
    // Kept inactive while it is put together, so that it becomes active with its type, health and
    // bar already set.
    e->SetActive(false);
    auto& dummy = e->AddComponent<BrevantGGameObjEnity>();
    dummy.m_type = GameObjEntityType::Enemy;
    dummy.m_healthDesc.SetAmount(10.0f, true);
    dummy.m_healthBar = BrevantGEnemyHealthBar::Build(*e, 0.7f, false, false);
    e->SetActive(true);
    eng::Ref<BrevantGEnemyHealthBar> bar = dummy.m_healthBar;
    EXPECT_TRUE(dummy.TakeDamage(10.0f));
    EXPECT_TRUE(bar->GetEntity().ActiveSelf()); // the killing hit still shows
    EXPECT_FLOAT_EQ(bar->MeterWidth(), 0.0f);
    // 0.1 s delay, then 1.6 width units at 3 per second.
    const int frames = StepUntil([&] { return !bar->GetEntity().ActiveSelf(); }, 120);
    // 0.1 + 1.6 / 3 is about 0.633 s, or 38 frames at 60 per second. The range leaves room for
    // waits that end on a frame boundary.
    EXPECT_GE(frames, 36);
    EXPECT_LE(frames, 42);
}

TEST_F(HealthBarTest, CastleBarShowsNumbersAndShieldBadge) {
    MakeBattle();
    BrevantGEnemyHealthBar* bar = m_opp->m_healthBar.Get();
    ASSERT_TRUE(bar->m_text);
    EXPECT_TRUE(bar->GetEntity().ActiveSelf());
    EXPECT_TRUE(bar->m_text->GetEntity().ActiveSelf());
    EXPECT_EQ(bar->m_text->text, "500");
    EXPECT_FALSE(bar->m_shieldObj->ActiveSelf());

    // Adding to the shield changes the amount only; the badge and its number follow at
    // UpdateAmount.
    m_opp->m_shieldDesc.AddAmount(12.5f);
    bar->UpdateAmount();
    EXPECT_TRUE(bar->m_shieldObj->ActiveSelf());
    // Halves are shown rounded up: 12.5 reads 13 here, and 492.5 reads 493 below. Rounding halves
    // to even would give 12 and 492.
    EXPECT_EQ(bar->m_shieldText->text, "13");

    // No UpdateAmount call follows, because TakeDamage refreshes the bar itself.
    m_opp->TakeDamage(20.0f); // 12.5 absorbed, 7.5 hurts
    EXPECT_EQ(bar->m_text->text, "493");
    EXPECT_FALSE(bar->m_shieldObj->ActiveSelf());
}

} // namespace
} // namespace battle_units_test
