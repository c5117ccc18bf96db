// Health and shield amounts: the value rules every hit, heal and shield card goes through.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/battle/BrevantGAmountDesc.h"

using Brevant::BrevantGAmountDesc;

namespace {

// Sets up amounts as a pair of current and full value, runs one operation on them and checks the
// pair it leaves. The main table and the shield and display tables put each row on a record of its
// own, so rows don't depend on their order. The last test runs bad input through a single record
// instead, where one leaked value would show at the end. A full amount of -1 means none has been
// set yet.
BrevantGAmountDesc Desc(float amount, float org) {
    BrevantGAmountDesc d;
    d.m_amount = amount;
    d.m_orgAmount = org;
    return d;
}

struct OpCase {
    const char* name;
    BrevantGAmountDesc start;
    // Operations without a result of their own are wrapped to return false, so for those rows the
    // result column proves nothing and just the two amounts count.
    std::function<bool(BrevantGAmountDesc&)> op; // returns the operation's own result
    float amount;
    float org;
    bool result;
};

} // namespace

TEST(BrevantGAmountDesc, OperationsTable) {
    const std::vector<OpCase> cases = {
        {"ResetMe 0 keeps the amount and makes it full", Desc(30, -1),
         [](auto& d) {
             d.ResetMe(0);
             return false;
         },
         30, 30, false},
        {"ResetMe negative keeps the amount", Desc(30, 50),
         [](auto& d) {
             // Zero and below both mean "take what is left as full", so the full amount drops from
             // 50 to 30 here.
             d.ResetMe(-3);
             return false;
         },
         30, 30, false},
        {"ResetMe positive replaces both", Desc(30, 50),
         [](auto& d) {
             d.ResetMe(45);
             return false;
         },
         45, 45, false},
        {"ResetMeWithBoost multiplies both", Desc(10, 20),
         [](auto& d) {
             // Both values come from the current amount: 10 × 1.5 = 15. The old full amount of 20
             // plays no part, or it would end at 30.
             d.ResetMeWithBoost(1.5f);
             return false;
         },
         15, 15, false},
        {"ResetAmount refills", Desc(3, 20),
         [](auto& d) {
             d.ResetAmount();
             return false;
         },
         20, 20, false},
        {"SetAmount without reset", Desc(3, 20),
         [](auto& d) {
             d.SetAmount(7, false);
             return false;
         },
         7, 20, false},
        {"SetAmount with reset", Desc(3, 20),
         [](auto& d) {
             d.SetAmount(7, true);
             return false;
         },
         7, 7, false},
        {"health card capped at full", Desc(90, 100),
         [](auto& d) {
             // 90 + 50 = 140 is cut to the full 100, while the shield row below starts the same
             // and keeps its 140.
             d.ExcuateCard(50);
             return false;
         },
         100, 100, false},
        {"health card below the cap", Desc(40, 100),
         [](auto& d) {
             d.ExcuateCard(50);
             return false;
         },
         90, 100, false},
        {"health card with no full amount yet caps at the amount", Desc(40, -1),
         [](auto& d) {
             // The unset full amount becomes the current 40, which is then the cap as well, so the
             // card heals nothing.
             d.ExcuateCard(50);
             return false;
         },
         40, 40, false},
        {"shield card has no cap", Desc(90, 100), [](auto& d) { return d.AddAmount(50); }, 140, 100, false},
        {"adding to a negative stays out", Desc(-5, 10), [](auto& d) { return d.AddAmount(2); }, -3, 10,
         true},
        {"reduce to zero reports empty", Desc(20, 20), [](auto& d) { return d.ReduceAmount(25); }, 0, 20,
         true},
        {"reduce partly", Desc(20, 20), [](auto& d) { return d.ReduceAmount(6); }, 14, 20, false},
        {"GetOrgAmount adopts the amount while unset", Desc(12, -1),
         [](auto& d) { return d.GetOrgAmount() == 12.0f; }, 12, 12, true},
        {"GetOrgAmount keeps a set full amount", Desc(12, 30),
         [](auto& d) { return d.GetOrgAmount() == 30.0f; }, 12, 30, true},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since the operation changes the record and the table is const.
        BrevantGAmountDesc d = c.start;
        const bool result = c.op(d);
        EXPECT_FLOAT_EQ(d.m_amount, c.amount);
        EXPECT_FLOAT_EQ(d.m_orgAmount, c.org);
        EXPECT_EQ(result, c.result);
    }
}

TEST(BrevantGAmountDesc, ShieldAbsorbsUpToItsAmount) {
    struct Case {
        float shield, damage;
        float shieldAfter, damageAfter;
        bool absorbed;
    };
    const Case cases[] = {
        {4, 10, 0, 6, true},    // the shield breaks, the rest goes on
        {15, 10, 5, 0, true},   // the shield holds
        {0, 10, 0, 10, false},  // no shield: nothing flashes
        {5, 0, 5, 0, false},    // no damage: nothing absorbed
        {-2, 10, 0, 10, false}, // a negative shield is cleaned to 0 and absorbs nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shield) + " shield, " + std::to_string(c.damage) + " damage");
        BrevantGAmountDesc shield = Desc(c.shield, c.shield);
        // ShieldProtect writes the damage left over back into its argument, so it needs a
        // variable. Shield 4 against damage 10 leaves shield 0 and damage 6.
        float damage = c.damage;
        EXPECT_EQ(shield.ShieldProtect(damage), c.absorbed);
        EXPECT_FLOAT_EQ(shield.m_amount, c.shieldAfter);
        EXPECT_FLOAT_EQ(damage, c.damageAfter);
    }
}

TEST(BrevantGAmountDesc, DisplayAndPercentage) {
    struct Case {
        float amount, org;
        int display;
        float percent;
    };
    // The shown number rounds up, so 0.2 reads 1 and 3.01 reads 4: 0 appears just when nothing is
    // left. The share stays within 0 to 1 for negative and overfull amounts.
    const Case cases[] = {
        {0.2f, 10, 1, 0.02f}, {0, 10, 0, 0},          {-1, 10, 0, 0},
        {3, 10, 3, 0.3f},     {3.01f, 10, 4, 0.301f}, {150, 100, 150, 1}, // above full clamps to 1
        {10, -1, 10, 1}, // no full amount yet: anything left reads full
        {0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " of " + std::to_string(c.org));
        const BrevantGAmountDesc d = Desc(c.amount, c.org);
        EXPECT_EQ(d.GetDisplayAmount(), c.display);
        EXPECT_NEAR(d.GetAmountPercentage(), c.percent, 1e-6f);
        EXPECT_EQ(d.IsOutOfAmount(), c.amount <= 0.0f);
    }
}

TEST(BrevantGAmountDesc, NonFiniteInputIsLoggedAndIgnored) {
    // Has to exist before the calls below, as it is what holds their warnings for the last check.
    eng::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    BrevantGAmountDesc d = Desc(20, 20);
    EXPECT_FALSE(d.ReduceAmount(nan));
    d.AddAmount(std::numeric_limits<float>::infinity());
    d.ExcuateCard(nan);
    d.SetAmount(nan, true);
    // One check after all four calls is enough: a NaN or infinity that got in would not compare
    // equal to 20.
    EXPECT_FLOAT_EQ(d.m_amount, 20.0f);
    EXPECT_FLOAT_EQ(d.m_orgAmount, 20.0f);
    float damage = nan;
    EXPECT_FALSE(d.ShieldProtect(damage));
    // Bad damage comes back as 0, so the caller has no NaN to take off the health next.
    EXPECT_FLOAT_EQ(damage, 0.0f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "non-finite"));
}
