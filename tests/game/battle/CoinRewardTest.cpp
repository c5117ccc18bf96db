// Coin pickups: the throw, the bounce rules, the wait on the ground, a tap or the wave's end
// cutting it short, and the credit that comes on arrival at the coin holder and not before.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/battle/BattleFxFixture.h"
#include "game/battle/BrevantGCoinReward.h"

namespace {

using Brevant::BrevantGCoinReward;
using Brevant::BrevantGLevelManager;
using Brevant::GameStatus;
using PA = Brevant::BrevantGPlayerAmountManager;

// Each test works on coins that are children of one holder entity. A coin's LocalPosition is
// therefore its offset from the holder, and the length of that offset is the distance it still has
// to fly.
class CoinRewardTest : public battle_fx_test::BattleFxTest {
protected:
    void SetUp() override {
        BattleFxTest::SetUp();
        m_holder = eng::Entity::Create("CoinHolder");
        // Off the origin, so that world and local positions differ and mixing up the two shows in
        // the checks.
        m_holder->GetTransform().SetPosition({2.0f, 3.5f, 0.0f});
    }

    // Gives a copy of the template without calling Spawn, for a test that writes velocity, ground
    // line and land count by hand.
    BrevantGCoinReward* MakeCoin() {
        eng::Entity* e = BrevantGCoinReward::Template()->Instantiate(m_holder);
        return e->GetComponent<BrevantGCoinReward>();
    }

    // Throws a coin from the world position at. The amount is what the coin credits when it
    // reaches the holder.
    BrevantGCoinReward* SpawnCoin(glm::vec3 at, int amount = 5) {
        BrevantGCoinReward* coin = MakeCoin();
        coin->Spawn(at, amount, glm::vec3(1.0f));
        return coin;
    }

    // Steps until the coin has landed; fails the test when it never does.
    void Land(BrevantGCoinReward* coin) {
        // StepUntil gives a negative number when the condition does not come true within the given
        // steps; 600 steps are ten seconds of game time at 60 steps a second.
        ASSERT_GE(StepUntil([coin] { return coin->IsLandOnGround(); }, 600), 0) << "never landed";
    }

    // Parent of each coin the helpers make. The wave-end test also hands it to the level manager
    // and waits for its child count to reach zero.
    eng::Entity* m_holder = nullptr;
};

TEST_F(CoinRewardTest, SpawnDrawsItsThrowFromTheStatedRanges) {
    // Positions on both sides, inside and beyond the ±0.5 band where the inward pull starts.
    for (float x : {-3.0f, -0.4f, 0.0f, 0.3f, 0.5f, 2.5f}) {
        SCOPED_TRACE("x = " + std::to_string(x));
        // Zero inside the ±0.5 band, then growing with the distance up to a cap of 0.15. At x =
        // 2.5 the excess of 2.0 is cut to 1, so the full 0.15 applies.
        const float pull = 0.15f * std::min(1.0f, std::max(0.0f, std::fabs(x) - 0.5f));
        // The sideways range depends on the side of the start, and x = 0 counts as left. At x =
        // 2.5 it runs from -0.35 - 0.15 = -0.5 to 0 - 0.15 = -0.15.
        const float lo = (x <= 0.0f ? 0.0f : -0.35f) - pull;
        const float hi = (x <= 0.0f ? 0.35f : 0.0f) - pull;
        std::set<int> bounces;
        for (int i = 0; i < 40; ++i) {
            BrevantGCoinReward* coin = SpawnCoin({x, 1.0f, 0.0f}, 7);
            bounces.insert(coin->m_landCount);
            EXPECT_LT(glm::length(coin->GetTransform().Position() - glm::vec3(x, 1.0f, 0.0f)), 1e-5f);
            EXPECT_GE(coin->m_groundY, -1.6f - 1e-5f);
            EXPECT_LE(coin->m_groundY, -0.35f);
            EXPECT_GE(coin->m_delayTimer, 2.0f);
            EXPECT_LE(coin->m_delayTimer, 6.0f);
            const float speed = glm::length(coin->m_vel);
            EXPECT_GE(speed, 5.0f - 1e-4f);
            EXPECT_LE(speed, 7.5f + 1e-4f);
            EXPECT_EQ(coin->m_vel.z, 0.0f);
            ASSERT_GT(coin->m_vel.y, 0.0f);
            // The direction was (dx, 2..3) before normalizing.
            const float slope = coin->m_vel.x / coin->m_vel.y;
            // Dividing x by y cancels the normalizing, so the slope is dx over something from 2 to
            // 3. Which divisor gives the extreme depends on the sign, hence the min and max: at x
            // = 2.5 the bounds are -0.5 / 2 = -0.25 and -0.15 / 3 = -0.05.
            EXPECT_GE(slope, std::min(lo / 2.0f, lo / 3.0f) - 1e-5f);
            EXPECT_LE(slope, std::max(hi / 2.0f, hi / 3.0f) + 1e-5f);
            EXPECT_FALSE(coin->IsLandOnGround());
            // -1 stands for "has not landed yet".
            EXPECT_EQ(coin->GetTimeSinceLandOnGround(), -1.0f);
            EXPECT_EQ(coin->GetAmount(), 7);
            eng::Destroy(&coin->GetEntity());
        }
        // Both counts must turn up among the 40 throws from this position, and no other.
        EXPECT_EQ(bounces, (std::set<int>{3, 4}));
        Step();
    }
}

// Sets the coin's state by hand and takes a single step, so each row shows one contact with a
// known speed. Each contact takes one off the land count, whether the coin bounces or stops.
TEST_F(CoinRewardTest, TouchingTheGroundBouncesOrStopsByTheRules) {
    struct Case {
        const char* name;
        glm::vec3 vel;
        float startAbove; // start height over the ground line
        int landCount;
        bool lands;
        glm::vec3 velAfter;
        int landCountAfter;
    };
    // In the bounce row x keeps 0.65 of its speed (2 to 1.3), while y turns round and keeps 0.55
    // of it (-6 to 3.3). A stop clears the whole velocity, sideways part included.
    const Case cases[] = {
        {"slow landing stops at once", {0.2f, -0.3f, 0.0f}, 0.001f, 3, true, {0, 0, 0}, 2},
        {"a speed of exactly 0.5 stops", {0.0f, -0.5f, 0.0f}, 0.001f, 3, true, {0, 0, 0}, 2},
        {"fast landing bounces", {2.0f, -6.0f, 0.0f}, 0.001f, 3, false, {1.3f, 3.3f, 0.0f}, 2},
        {"the last bounce lands whatever the speed", {2.0f, -6.0f, 0.0f}, 0.001f, 1, true, {0, 0, 0}, 0},
        {"rising below the line is no landing", {0.0f, 3.0f, 0.0f}, -0.1f, 3, false, {0.0f, 3.0f, 0.0f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrevantGCoinReward* coin = MakeCoin();
        coin->gravity = glm::vec3(0.0f); // only the ground acts
        coin->m_groundY = -1.0f;
        coin->m_vel = c.vel;
        coin->m_landCount = c.landCount;
        // Long enough that a coin which lands in this step does not leave for the holder as well.
        coin->m_delayTimer = 10.0f;
        // A start 0.001 over the line is crossed in one step even by the slowest row: 0.3 / 60 =
        // 0.005.
        coin->GetTransform().SetPosition({0.5f, -1.0f + c.startAbove, 0.0f});
        Step();
        EXPECT_EQ(coin->IsLandOnGround(), c.lands);
        EXPECT_NEAR(coin->m_vel.x, c.velAfter.x, 1e-5f);
        EXPECT_NEAR(coin->m_vel.y, c.velAfter.y, 1e-5f);
        EXPECT_EQ(coin->m_landCount, c.landCountAfter);
        // A coin that touched down is set onto the line. The rising one must not be: it climbs
        // from -1.1 to about -1.05 and stays below the line.
        if (c.startAbove > 0.0f) {
            EXPECT_NEAR(coin->GetTransform().Position().y, -1.0f, 1e-5f);
        } else {
            EXPECT_GT(coin->GetTransform().Position().y, -1.0f - 0.1f);
        }
        eng::Destroy(&coin->GetEntity());
        Step();
    }
}

TEST_F(CoinRewardTest, AThrownCoinBouncesAFewTimesAndRestsOnItsGroundLine) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        BrevantGCoinReward* coin = SpawnCoin({-1.0f + 0.4f * static_cast<float>(i), 0.5f, 0.0f});
        // Read right after the throw, because the count goes down with each contact.
        const int allowed = coin->m_landCount;
        const float ground = coin->m_groundY;
        int bounces = 0;
        float lowest = 1e9f;
        bool falling = false;
        for (int f = 0; f < 600 && !coin->IsLandOnGround(); ++f) {
            Step();
            lowest = std::min(lowest, coin->GetTransform().Position().y);
            // A bounce is a step that ends rising after one that ended falling. The throw itself
            // starts upwards with falling still false, so it is not counted.
            if (falling && coin->m_vel.y > 0.0f) ++bounces;
            falling = coin->m_vel.y <= 0.0f;
        }
        ASSERT_TRUE(coin->IsLandOnGround());
        // Strictly less, since the last allowed contact lands the coin: a land count of 3 leaves
        // room for two bounces at most.
        EXPECT_LT(bounces, allowed);
        // World positions pass through the holder's transform: a hair of rounding.
        EXPECT_GE(lowest, ground - 1e-5f);
        EXPECT_NEAR(coin->GetTransform().Position().y, ground, 1e-5f);
        EXPECT_EQ(coin->m_vel, glm::vec3(0.0f));
        // Despite its name the value is the moment of landing on the game clock, not the time
        // passed since. Straight after the landing step it equals the current time.
        EXPECT_NEAR(coin->GetTimeSinceLandOnGround(), static_cast<float>(eng::Time::TimeSinceStart()), 1e-3f);
        eng::Destroy(&coin->GetEntity());
        Step();
    }
}

TEST_F(CoinRewardTest, ALyingCoinWaitsItsDelayThenFliesAndIsCreditedOnlyOnArrival) {
    BrevantGCoinReward* coin = SpawnCoin({-0.5f, 0.0f, 0.0f}, 5);
    Land(coin);
    const glm::vec3 resting = coin->GetTransform().LocalPosition();
    // Landing moment plus delay gives the clock time at which the coin may leave.
    const float waitUntil = coin->GetTimeSinceLandOnGround() + coin->m_delayTimer;
    // Stops 0.05 s, three steps, before the deadline, so rounding cannot make the coin leave
    // inside the loop.
    while (static_cast<float>(eng::Time::TimeSinceStart()) + 0.05f < waitUntil) {
        Step();
        ASSERT_FALSE(coin->IsFlying());
        ASSERT_EQ(coin->GetTransform().LocalPosition(), resting);
    }
    // The coin is destroyed on arrival, so the raw pointer must not be used from here on; the Ref
    // turns false instead.
    eng::Ref<BrevantGCoinReward> ref(coin);
    int frames = 0;
    float lastDistance = glm::length(resting);
    while (ref && frames < 600) {
        // Checked before each step while the coin still exists, so a credit even one step ahead of
        // its removal fails here.
        EXPECT_EQ(Coins(), 0.0f) << "credited before arrival";
        EXPECT_EQ(PA::CollectedCoins, 0);
        Step();
        ++frames;
        if (ref && ref->IsFlying()) {
            const float d = glm::length(ref->GetTransform().LocalPosition());
            EXPECT_LE(d, lastDistance + 1e-5f) << "flies towards the holder";
            lastDistance = d;
        }
    }
    ASSERT_FALSE(ref) << "never arrived";
    EXPECT_EQ(Coins(), 5.0f);
    EXPECT_EQ(PA::CollectedCoins, 5);
    Step(30);
    EXPECT_EQ(Coins(), 5.0f) << "credited once";
}

// The coin's delay is at least two seconds, so a flight after this single step can come only from
// the tap. The offsets lie on both sides of the 0.5 reach.
TEST_F(CoinRewardTest, ATapOnALyingCoinSendsItAtOnceAndOnlyWithinReach) {
    struct Case {
        const char* name;
        float offset;
        bool flies;
    };
    for (const Case& c : {Case{"on the coin", 0.0f, true}, Case{"within 0.5", 0.45f, true},
                          Case{"beyond 0.5", 0.6f, false}}) {
        SCOPED_TRACE(c.name);
        BrevantGCoinReward* coin = SpawnCoin({0.0f, 0.0f, 0.0f});
        Land(coin);
        TapWorld(coin->GetTransform().Position() + glm::vec3(c.offset, 0.0f, 0.0f));
        Step();
        EXPECT_EQ(coin->IsFlying(), c.flies);
        eng::Destroy(&coin->GetEntity());
        Step();
    }
}

TEST_F(CoinRewardTest, ATappedCoinArrivesLongBeforeItsDelayAndATapInTheAirDoesNothing) {
    BrevantGCoinReward* coin = SpawnCoin({0.0f, 0.0f, 0.0f}, 2);
    // The coin must not remember this tap, or it would already be flying at the check after
    // landing.
    TapWorld(coin->GetTransform().Position()); // still in the air: ignored
    Land(coin);
    EXPECT_FALSE(coin->IsFlying());
    const float delay = coin->m_delayTimer;
    eng::Ref<BrevantGCoinReward> ref(coin);
    TapWorld(coin->GetTransform().Position());
    const int frames = StepUntil([&ref] { return !ref; }, 600);
    ASSERT_GE(frames, 0);
    // Converts steps to seconds at 60 a second. Waiting, if the tap were ignored, would take at
    // least the whole delay.
    EXPECT_LT(static_cast<float>(frames) / 60.0f, delay);
    EXPECT_EQ(Coins(), 2.0f);
    EXPECT_EQ(PA::CollectedCoins, 2);
}

TEST_F(CoinRewardTest, AtTheWaveEndEveryLyingCoinFliesAtOnce) {
    eng::Entity* manager = eng::Entity::Create("LevelManager");
    // Kept inactive until the holder is assigned, so the field is already set when activation
    // starts the manager.
    manager->SetActive(false);
    auto& level = manager->AddComponent<BrevantGLevelManager>();
    level.m_coinRewardHolder = m_holder;
    {
        eng::LogCapture noCastles; // only the coins matter here
        manager->SetActive(true);
    }
    Step();
    std::vector<eng::Ref<BrevantGCoinReward>> coins;
    for (float x : {-1.5f, 0.0f, 1.2f}) coins.emplace_back(SpawnCoin({x, 0.5f, 0.0f}, 3));
    ASSERT_GE(StepUntil(
                  [&] {
                      for (auto& c : coins)
                          if (!c->IsLandOnGround()) return false;
                      return true;
                  },
                  600),
              0);
    Step();
    for (auto& c : coins) EXPECT_FALSE(c->IsFlying()) << "still waiting during play";
    // Written directly, so the coins meet the end of the wave without a battle being played.
    level.m_gameStatus = GameStatus::EndBattle;
    Step();
    for (auto& c : coins) EXPECT_TRUE(c->IsFlying());
    // An empty holder means that each coin has arrived and is gone; three coins of 3 make the 9
    // credited.
    ASSERT_GE(StepUntil([&] { return m_holder->ChildCount() == 0; }, 120), 0);
    EXPECT_EQ(Coins(), 9.0f);
    EXPECT_EQ(PA::CollectedCoins, 9);
}

} // namespace
