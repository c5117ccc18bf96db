#pragma once
// A coin pickup: thrown up where coins were earned, it bounces a few times, lies on the ground
// for a moment (a tap on it or the end of the wave cuts that short), then flies to the coin
// holder, whose position the HUD keeps on its coin counter. The coins are credited when it
// arrives, never before.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace Brevant {

class BrevantGCoinReward : public eng::Component {
public:
    /// Distance to the holder (local) below which a flying coin has arrived.
    static constexpr float ARRIVE_DISTANCE = 0.25f;
    /// World distance from a press within which a lying coin counts as tapped.
    static constexpr float TAP_RADIUS = 0.5f;
    /// A landing at this speed or slower stops the bounces.
    static constexpr float STOP_SPEED = 0.5f;

    /// Acceleration in the air.
    glm::vec3 gravity{0.0f, -9.81f * 2.0f, 0.0f};
    /// World y where it lands.
    float m_groundY = -1.0f;
    /// Velocity in the air.
    glm::vec3 m_vel{0.0f};
    /// Bounces left.
    int m_landCount = 0;
    /// Engine time of landing; -1 while in the air.
    float m_timeSinceLandOnGround = -1.0f;
    /// Seconds it lies on the ground before flying to the holder.
    float m_delayTimer = 0.0f;
    /// Coins it is worth.
    int m_amount = 1;
    /// Its scale at spawn.
    glm::vec3 m_orgScale{1.0f};

    /// Throws it up from a world position with an amount and a scale.
    void Spawn(const glm::vec3& position, int amount, const glm::vec3& scale);
    /// True once it came to rest (it may already be flying to the holder).
    bool IsLandOnGround() const { return m_timeSinceLandOnGround >= 0.0f; }
    /// Engine time of landing, -1 while in the air.
    float GetTimeSinceLandOnGround() const { return m_timeSinceLandOnGround; }
    int GetAmount() const { return m_amount; }
    /// True once its ground delay is over and it flies to the holder.
    bool IsFlying() const;

    /// The coin pickup template: a coin picture, a sparkle burst and this component. Kept for
    /// the process.
    static const eng::Prefab* Template();

protected:
    void Update() override;

private:
    void UpdateInAir(float dt);
    void UpdateOnGround(float dt, float now);
    bool TappedThisFrame() const;
    void Collect();

    bool m_collected = false;
};

} // namespace Brevant
