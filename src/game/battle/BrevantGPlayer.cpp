/*
 * Drives the hero through a wave: GameStart runs the intro that brings the castle under him and
 * has him jump on, Update then keeps his body on the castle, and OnGameWin or OnGameLose plays the
 * ending. The component's own entity marks his place on the field, while m_body is moved
 * separately for jumps and riding. m_isReady links the phases: it is set once he has landed and
 * cleared for the next start. Most sequence timing uses game time, so a paused battle holds it.
 */
#include "game/battle/BrevantGPlayer.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/common/WMath.h"
#include "game/battle/BrevantGCastle.h"
#include "game/battle/BrevantGCastleFlag.h"
#include "game/battle/BrevantGChestFlag.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

using Progress = BrevantGPlayerAmountManager;

namespace {

// Arc height per unit of jump distance: a jump of 5 units adds up to 6 units of height.
constexpr float kJumpHeightFactor = 1.2f;
// Units per second of game time; at the normal speed of 1.15 that is about 7.5 units per real
// second.
constexpr float kWalkSpeed = 6.5f;
constexpr float kStopBeforeCastle = 4.5f;
constexpr float kChestReach = 3.5f;
constexpr int kWinStars = 20;

// Zero while the battle is paused, which freezes each wait, jump and walk built on it without
// further checks.
float GameDelta() { return eng::Time::DeltaTime() * BrevantGLevelManager::GameSpeed(); }

bool BoardHasSlidAway() {
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    // Without a board there is nothing to wait for.
    if (!lm || !lm->Links().boardMovFactor) return true;
    // The intro starts once the board is a tenth of the way out, without waiting for the slide to
    // finish.
    return lm->Links().boardMovFactor() > 0.1f;
}

} // namespace

// ---- Lifecycle ----------------------------------------------------------------------------

void BrevantGPlayer::Awake() {
    if (eng::Entity* body = m_body.Get()) {
        if (!m_skel) m_skel = body->GetComponent<eng::SkeletonAnimation>();
        if (!m_sprite) m_sprite = body->GetComponent<eng::SpriteRenderer>();
    }
}

void BrevantGPlayer::Start() {
    if (m_castleFlag) m_castleFlag->Hide();
    if (m_chestFlag) m_chestFlag->Hide();
    PlayAnim(m_idleAnim, true);
}

// A listener id of -1 means none is registered, so repeated enabling cannot add a second one. The
// callback holds a Ref instead of a raw pointer, so it does nothing once the hero is gone.
void BrevantGPlayer::OnEnable() {
    eng::SkeletonAnimation* skel = m_skel.Get();
    if (!skel || m_completeListener >= 0) return;
    eng::Ref<BrevantGPlayer> self(this);
    m_completeListener = skel->State().AddCompleteListener([self](eng::TrackEntry& entry) {
        if (BrevantGPlayer* hero = self.Get()) hero->OnAnimComplete(entry.AnimationName(), entry.loop);
    });
}

void BrevantGPlayer::OnDisable() {
    if (m_completeListener < 0) return;
    if (eng::SkeletonAnimation* skel = m_skel.Get()) skel->State().RemoveListener(m_completeListener);
    m_completeListener = -1;
}

void BrevantGPlayer::Update() {
    // The sprite look keeps its own clock for one-shot animations.
    if (!m_skel && !m_currLoop && !m_currAnim.empty() && m_spriteAnimTime < kSpriteAnimDuration) {
        // This clock runs on real frame time. Completion normally starts the looping idle, which
        // ends the counting; if the castle is dead, the time stays at its limit and completion is
        // not reported again.
        m_spriteAnimTime += eng::Time::DeltaTime() * m_spriteAnimRate;
        if (m_spriteAnimTime >= kSpriteAnimDuration) OnAnimComplete(m_currAnim, false);
    }

    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    // Riding is limited to play after landing. Outside it the jump and ending sequences own the
    // body, and setting its position here would overwrite their movement.
    if (!m_isReady || !lm || !lm->IsPlaying()) return;
    // Ride the castle.
    const BrevantGCastle* castle = m_playerCastle.Get();
    eng::Entity* body = m_body.Get();
    if (castle && castle->m_playerMarker && body)
        body->GetTransform().SetPosition(castle->m_playerMarker->GetTransform().Position());
}

// ---- Animation ----------------------------------------------------------------------------

void BrevantGPlayer::PlayAnim(const std::string& name, bool loop) {
    // Name, loop flag and clock are recorded even when no skeleton can play them, because the
    // sprite clock in Update works from these fields.
    m_currAnim = name;
    m_currLoop = loop;
    m_spriteAnimTime = 0.0f;
    if (eng::SkeletonAnimation* skel = m_skel.Get(); skel && skel->HasSkeleton())
        skel->SetAnimation(0, name, loop);
}

void BrevantGPlayer::OnAnimComplete(const std::string& name, bool loop) {
    (void)name;
    // Looping animations also report completion on each pass; reacting to them would restart idle
    // every time round.
    if (loop) return;
    const BrevantGCastle* castle = m_playerCastle.Get();
    // With the castle dead the hero keeps his last pose, so the die animation is not replaced by
    // idle.
    if (castle && castle->IsDeath()) return;
    PlayAnim(m_idleAnim, true);
}

// Writes to the same place AnimRate reads from, so a caller can save the rate, change it and put
// it back with or without a skeleton.
void BrevantGPlayer::SetAnimRate(float rate) {
    if (eng::SkeletonAnimation* skel = m_skel.Get())
        skel->timeScale = rate;
    else
        m_spriteAnimRate = rate;
}

float BrevantGPlayer::AnimRate() const {
    if (const eng::SkeletonAnimation* skel = m_skel.Get()) return skel->timeScale;
    return m_spriteAnimRate;
}

// Plays a random attack once; OnAnimComplete then brings idle back. An empty list leaves the
// current animation running.
void BrevantGPlayer::Attack() {
    if (m_attackAnims.empty()) return;
    const int i = eng::Random::Range(0, static_cast<int>(m_attackAnims.size()));
    PlayAnim(m_attackAnims[static_cast<std::size_t>(i)], false);
}

// Converts a world point to the space of the hero's local x, so castle and chest positions can be
// compared with his own. WorldX goes the other way for placing the flags.
float BrevantGPlayer::FieldX(const glm::vec3& world) const {
    const eng::Transform* field = GetTransform().Parent();
    return field ? field->InverseTransformPoint(world).x : world.x;
}

float BrevantGPlayer::WorldX(float fieldX) const {
    const eng::Transform* field = GetTransform().Parent();
    return field ? field->TransformPoint({fieldX, 0.0f, 0.0f}).x : fieldX;
}

// During jumps and rides the body is away from this entity, so its position is the one where the
// hero is seen.
glm::vec3 BrevantGPlayer::BodyPosition() const {
    if (const eng::Entity* body = m_body.Get()) return body->GetTransform().Position();
    return GetTransform().Position();
}

// ---- Waves --------------------------------------------------------------------------------

void BrevantGPlayer::GameStart() {
    // The castle is told of the start only when the hero is not already on it, so this test has to
    // come before the flag is cleared.
    if (!m_isReady && m_playerCastle) m_playerCastle->OnGameStart();
    m_isReady = false;
    // A second start would otherwise leave two intros moving the same castle and body.
    StopAllSequences();
    StartSequence(GameStartSequence());
}

void BrevantGPlayer::NextWave() {
    PlayAnim(m_idleAnim, true);
    // Clearing the flag makes the next GameStart notify the castle again.
    m_isReady = false;
    if (m_playerCastle) m_playerCastle->NextWave();
    if (m_oppCastle) m_oppCastle->NextWave();
}

// Counts down in game time: 0.75 lasts about 0.65 real seconds at speed 1.15 and about 0.41 at
// 1.84. Zero or less returns without waiting a frame.
eng::Sequence BrevantGPlayer::WaitGameTime(float seconds) {
    float left = seconds;
    while (left > 0.0f) {
        co_await eng::NextFrame();
        left -= GameDelta();
    }
}

// Moves the body to a target in its parent's space over one second of game time. The sine term is
// zero at both ends, so the arc leaves from and lands on the straight path. Without a body it ends
// at once, and the caller goes on.
eng::Sequence BrevantGPlayer::JumpBody(glm::vec3 target) {
    eng::Entity* body = m_body.Get();
    if (!body) co_return;
    eng::Ref<eng::Entity> bodyRef(body);
    const glm::vec3 start = body->GetTransform().LocalPosition();
    const float height = kJumpHeightFactor * glm::length(target - start);
    float t = 0.0f;
    while (true) {
        t += GameDelta();
        const float s = WMath::SmoothStep(t);
        if (eng::Entity* b = bodyRef.Get())
            b->GetTransform().SetLocalPosition(glm::mix(start, target, s) +
                                               glm::vec3(0.0f, 1.0f, 0.0f) * height * std::sin(s * eng::kPi));
        if (t >= 1.0f) break;
        co_await eng::NextFrame();
    }
    // Sets the exact landing point, whatever the last frame's overshoot of t.
    if (eng::Entity* b = bodyRef.Get()) b->GetTransform().SetLocalPosition(target);
}

// The order matters: the castle must be in place before the opponent and flags are measured from
// it, and the jump target is read only after that.
eng::Sequence BrevantGPlayer::GameStartSequence() {
    co_await eng::WaitUntil([] { return BoardHasSlidAway(); });

    // Slide the castle under the hero.
    if (BrevantGCastle* castle = m_playerCastle.Get()) {
        eng::Ref<BrevantGCastle> castleRef(castle);
        const glm::vec3 start = castle->GetTransform().LocalPosition();
        glm::vec3 end = start;
        const float markerX = m_castleMarker ? m_castleMarker->GetTransform().LocalPosition().x : 0.0f;
        // With the hero at x -3 and a marker offset of 1, the castle slides to -4. Only x changes;
        // the slide takes a third of a second of game time.
        end.x = GetTransform().LocalPosition().x - markerX;
        float t = 0.0f;
        while (true) {
            t += 3.0f * GameDelta();
            if (BrevantGCastle* c = castleRef.Get())
                c->GetTransform().SetLocalPosition(glm::mix(start, end, WMath::SmoothStep(t)));
            if (t >= 1.0f) break;
            co_await eng::NextFrame();
        }
    }

    // The opponent castle stands further off when a chest lies on the way.
    const bool chestWave = Progress::IsChestWave();
    const float c = chestWave ? 30.0f : 20.0f;
    if (m_playerCastle && m_oppCastle) {
        // With the player castle at x -4, a chest wave puts the opponent at 26, the chest halfway
        // at 11 and the castle flag at 25. A plain wave puts the opponent at 16 and the flag at
        // 15. The flags take world x, hence WorldX.
        m_oppCastle->GetTransform().SetLocalPosition(m_playerCastle->GetTransform().LocalPosition() +
                                                     glm::vec3(c, 0.0f, 0.0f));
        const float oppX = m_oppCastle->GetTransform().LocalPosition().x;
        if (chestWave && m_chestFlag) m_chestFlag->SetXPos(WorldX(oppX - c / 2.0f));
        if (m_castleFlag) m_castleFlag->SetXPos(WorldX(oppX - 1.0f));
    }

    co_await WaitGameTime(0.1f);

    // Jump onto the castle.
    if (m_castleMarker && m_playerCastle && m_playerCastle->m_playerMarker)
        m_castleMarker->GetTransform().SetPosition(m_playerCastle->m_playerMarker->GetTransform().Position());
    // The marker has just been moved to the castle's standing point, so its local position now
    // serves as the landing point. JumpBody reads it in the body's parent space, so marker and
    // body must share that space.
    const glm::vec3 landing =
        m_castleMarker ? m_castleMarker->GetTransform().LocalPosition() : glm::vec3(0.0f);
    co_await JumpBody(landing);

    // Set only after landing, because from here Update may pin the body to the castle.
    m_isReady = true;
    if (m_castleFlag) m_castleFlag->ShowOppFlag();
    if (chestWave && m_chestFlag) m_chestFlag->ShowChest();
}

// ---- Endings ------------------------------------------------------------------------------

eng::Sequence BrevantGPlayer::OnGameWin(eng::Ref<eng::Entity> oppCastle) {
    // Local zero is the hero's own entity: the body comes down to it first, and the walk then
    // moves the entity with the body on it. The battle must have left play by now, or Update would
    // pull the body back to the castle.
    co_await JumpBody(glm::vec3(0.0f));
    co_await WaitGameTime(0.1f);

    const float goal =
        (oppCastle ? FieldX(oppCastle->GetTransform().Position()) : GetTransform().LocalPosition().x) -
        kStopBeforeCastle;
    // The walk plays at twice the current rate; the old rate is kept to be restored on arrival.
    const float prevRate = AnimRate();
    SetAnimRate(2.0f * prevRate);
    PlayAnim(m_walkAnim, true);

    bool chestRewarded = false;
    while (GetTransform().LocalPosition().x < goal) {
        BrevantGChestFlag* chest = m_chestFlag.Get();
        const float x = GetTransform().LocalPosition().x;
        // Only a chest that is showing counts, and only once per walk. A chest at field x 11 stops
        // the hero from x 7.5 on.
        if (chest && chest->GetEntity().ActiveInHierarchy() && !chestRewarded &&
            x >= FieldX(chest->GetTransform().Position()) - kChestReach) {
            chestRewarded = true;
            bool shown = false;
            co_await WaitGameTime(1.0f);
            if (BrevantGLevelManager* lm = BrevantGLevelManager::I()) {
                // The wave has already moved on: 3 follows the first chest wave.
                const std::vector<int>& rewards =
                    Progress::WaveIndex() == 3 ? lm->m_wave1Rewards : lm->m_wave2Rewards;
                const BrevantGBattleLinks& links = lm->Links();
                shown = links.showReward && links.showReward(rewards, true);
                // The manager is looked up on each poll instead of captured, so the wait also ends
                // if it disappears while the menu is open.
                co_await eng::WaitWhile([] {
                    const BrevantGLevelManager* m = BrevantGLevelManager::I();
                    return m && m->Links().menuEnabled && m->Links().menuEnabled(BrevantGBattleMenu::Reward);
                });
            }
            // Only a chest whose reward menu opened (and so paid) is spent; without one it
            // waits for the next visit.
            if (shown)
                Progress::SetChestWaveCollected(Progress::CurrBattleIndex(), Progress::WaveIndex() - 1);
            // The chest is fetched again because it may have been destroyed during the waits. It
            // shrinks away whether or not the reward opened.
            if (BrevantGChestFlag* ch = m_chestFlag.Get()) ch->HideByScale();
        } else {
            glm::vec3 p = GetTransform().LocalPosition();
            // The step is zero while paused, so the hero stands still and the loop simply keeps
            // waiting.
            p.x += WMath::StepToDesiredValue(p.x, goal, kWalkSpeed * GameDelta());
            GetTransform().SetLocalPosition(p);
        }
        co_await eng::NextFrame();
    }

    glm::vec3 p = GetTransform().LocalPosition();
    p.x = goal;
    GetTransform().SetLocalPosition(p);
    // Restored before the win animation, which would otherwise run at the walk's doubled rate.
    SetAnimRate(prevRate);
    PlayAnim(m_winAnim, false);
    co_await WaitGameTime(0.75f);

    if (m_castleFlag) m_castleFlag->ShowWinFlag();
    co_await WaitGameTime(0.5f);

    TAVIK::BrevantTAVIKAudioManager::PlayBigCoin(5);
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    const eng::Camera* cam = eng::Camera::Main();
    if (lm && lm->Links().collectCurrency && cam) {
        // The stars start from the castle flag, or from the hero when there is no flag.
        const glm::vec3 flagPos =
            m_castleFlag ? m_castleFlag->GetTransform().Position() : GetTransform().Position();
        const glm::vec3 screen = cam->WorldToScreenPoint(flagPos);
        const float w = static_cast<float>(eng::Screen::Width());
        const float h = static_cast<float>(eng::Screen::Height());
        for (int i = 0; i < kWinStars; ++i) {
            // Scatters the icons by up to a tenth of the width and a twentieth of the height each
            // way: 108 and 96 pixels on a 1080 by 1920 screen.
            const glm::vec2 offset(eng::Random::Range(-0.1f, 0.1f) * w,
                                   eng::Random::Range(-0.05f, 0.05f) * h);
            // Each call carries one star, so the full payout is kWinStars separate icons.
            lm->Links().collectCurrency(Currency::Star, 1, glm::vec2(screen) + offset);
        }
    }
    co_await WaitGameTime(0.5f);
}

eng::Sequence BrevantGPlayer::OnGameLose() {
    if (m_playerCastle) m_playerCastle->OnBattleWin();

    if (eng::Entity* body = m_body.Get()) {
        eng::Ref<eng::Entity> bodyRef(body);
        const glm::vec3 start = body->GetTransform().LocalPosition();
        float t = 0.0f;
        while (true) {
            if (eng::Entity* b = bodyRef.Get())
                b->GetTransform().SetLocalPosition(glm::mix(start, glm::vec3(0.0f), eng::Clamp01(t)));
            // Real frame time: the fall is not slowed by a paused battle.
            t += eng::Time::DeltaTime() * (3.0f + eng::Clamp01(t));
            // The rate grows from 3 to 4 per second as t rises, so the fall speeds up and lasts
            // about 0.29 real seconds. The loop leaves before drawing t = 1, and the line after it
            // sets the final position.
            if (t >= 1.0f) break;
            co_await eng::NextFrame();
        }
        if (eng::Entity* b = bodyRef.Get()) b->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }

    PlayAnim(m_dieAnim, false);
    // Unlike the fall, this pause runs on game time and gives the die animation a moment before
    // the caller continues.
    co_await WaitGameTime(0.75f);
}

} // namespace Brevant
