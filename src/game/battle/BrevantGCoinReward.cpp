/*
 * Takes a coin through three phases: a bouncing throw, a rest on the ground and the trip to its
 * holder. Spawn sets the values the later phases read, so it has to run before the first Update.
 * m_timeSinceLandOnGround picks the phase: at -1 UpdateInAir integrates the throw, and after
 * landing UpdateOnGround compares the engine clock with that time plus m_delayTimer. Collect ends
 * it by crediting the amount and destroying the entity.
 */
#include "game/battle/BrevantGCoinReward.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Input.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/art/BrevantGBattleArt.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGEffectLibrary.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "helpers/BrevantHMathHelper.h"
#include "taptic/Taptic.h"

namespace Brevant {
namespace {

using eng::kPi;
// Coins draw over units, effects and health bars so a tap target is never hidden.
constexpr int kCoinOrder = 70;

float Now() { return static_cast<float>(eng::Time::TimeSinceStart()); }

} // namespace

const eng::Prefab* BrevantGCoinReward::Template() {
    static const eng::Prefab* prefab = new eng::Prefab("CoinReward", [](eng::Entity& root) {
        BrevantGBattleArt::RegisterBattleSprites();
        auto& picture = root.AddComponent<eng::SpriteRenderer>();
        picture.SetSprite(BrevantGBattleArt::COIN);
        picture.sortingOrder = kCoinOrder;
        root.AddComponent<BrevantGCoinReward>();
    });
    return prefab;
}

void BrevantGCoinReward::Spawn(const glm::vec3& position, int amount, const glm::vec3& scale) {
    m_landCount = eng::Random::Range(0, 2) + 3;
    GetTransform().SetPosition(position);
    m_groundY = -0.35f - 1.25f * eng::Random::Value();

    glm::vec3 dir(0.0f);
    const float side = eng::Random::Value() * 0.35f;
    // The side part points towards the middle from either half, and a second part pulls left the
    // further out the coin starts: at x = 2 with side = 0.2 this gives -0.2 - 0.15 = -0.35.
    dir.x = (position.x <= 0.0f ? side : -side) - 0.15f * eng::Clamp01(std::fabs(position.x) - 0.5f);
    dir.y = 2.0f + eng::Random::Value();
    dir = glm::normalize(dir);
    m_vel = dir * 5.0f * (1.0f + 0.5f * eng::Random::Value());

    m_timeSinceLandOnGround = -1.0f;
    m_delayTimer = 2.0f + 4.0f * eng::Random::Value();
    m_amount = amount;
    m_orgScale = scale;
    GetTransform().SetLocalScale(scale);
    m_collected = false;

    if (BrevantGLevelManager* manager = BrevantGLevelManager::I())
        if (BrevantG2EffectHandler* effects = manager->m_effectHandler.Get())
            effects->PlayEffect(BrevantGEffectLibrary::Get(BrevantGEffectLibrary::COIN_DROP), position);
}

bool BrevantGCoinReward::IsFlying() const {
    return IsLandOnGround() && Now() - m_timeSinceLandOnGround - m_delayTimer >= 0.0f;
}

void BrevantGCoinReward::Update() {
    if (m_collected) return;
    // Real frame time: coins keep moving while the battle is paused or sped up.
    const float dt = eng::Time::DeltaTime();
    if (!IsLandOnGround())
        UpdateInAir(dt);
    else
        UpdateOnGround(dt, Now());
}

void BrevantGCoinReward::UpdateInAir(float dt) {
    glm::vec3 pos = GetTransform().Position();
    pos += m_vel * dt;
    m_vel += gravity * dt;
    // A coin thrown from below its ground line is still rising, so it does not count as landed
    // until it falls back.
    if (m_vel.y <= 0.0f && pos.y < m_groundY) {
        m_landCount -= 1;
        if (glm::length(m_vel) <= STOP_SPEED || m_landCount <= 0) {
            m_vel = glm::vec3(0.0f);
            m_timeSinceLandOnGround = Now();
        }
        pos.y = m_groundY;
        // After the last landing these work on a zero velocity; before that, a coin hitting at 4
        // down leaves at 2.2 up.
        m_vel.x *= 0.65f;
        m_vel.y = std::fabs(m_vel.y * 0.55f);
    }
    GetTransform().SetPosition(pos);
}

bool BrevantGCoinReward::TappedThisFrame() const {
    if (!eng::Input::PointerDownThisFrame()) return false;
    const glm::vec3 pointer = BrevantGLevelManager::GetMouseWP();
    const glm::vec3 coin = GetTransform().Position();
    return glm::length(glm::vec2(pointer.x - coin.x, pointer.y - coin.y)) <= TAP_RADIUS;
}

void BrevantGCoinReward::UpdateOnGround(float dt, float now) {
    eng::Transform& tr = GetTransform();
    const float e = now - m_timeSinceLandOnGround - m_delayTimer;
    if (e >= 0.0f) {
        // The target is the parent's origin, so the coin has to be a child of its holder. The step
        // argument starts at 0 and grows with e: at e = 0.4 and dt = 0.02 it is 0.2.
        const glm::vec3 local = tr.LocalPosition();
        tr.SetLocalPosition(local +
                            BrevantHMathHelper::StepToDesiredVector3(local, glm::vec3(0.0f), e * 25.0f * dt));
    } else {
        const BrevantGLevelManager* manager = BrevantGLevelManager::I();
        const bool waveOver = manager && manager->IsBattleEnd();
        const bool tapped = !waveOver && TappedThisFrame();
        if (tapped) Taptic::Light();
        // A coin that landed at 10 with a delay of 4 and is tapped at 11.5 gets a delay of 1.5, so
        // e is no longer negative in the next frame.
        if (waveOver || tapped) m_delayTimer = now - m_timeSinceLandOnGround; // fly from now on
    }
    // Tested in both cases, so a coin lying this close to the holder is credited without waiting
    // out its delay.
    if (glm::length(tr.LocalPosition()) < ARRIVE_DISTANCE) {
        Collect();
        return;
    }
    tr.SetLocalScale(m_orgScale * (1.0f + 0.05f * std::sin((now - m_timeSinceLandOnGround) * kPi)));
}

void BrevantGCoinReward::Collect() {
    // Set first, because Update returns early on it: the coins are not credited twice if it runs
    // again before the entity is gone.
    m_collected = true;
    BrevantGPlayerAmountManager::AddGameCurrency(static_cast<float>(m_amount), Currency::Coin);
    BrevantGPlayerAmountManager::CollectedCoins += m_amount;
    TAVIK::BrevantTAVIKAudioManager::Play("coin_added");
    BrevantGMissionHandler::AddAmount(MissionType::CollectCoins, m_amount);
    eng::Destroy(&GetEntity());
}

} // namespace Brevant
