/*
 * Runs one side of the battle: it spawns units into m_list, lets them look for targets, and clears
 * them out when the wave ends. In a target check the units of one castle question the other, so
 * the notes that speed up the search are kept on the castle being looked at and hold only between
 * the start and end of that pass. Damage feeds the health, the coin countdown and the wobble, and
 * is then passed on to the level manager. Units are held by references that can go empty, so walks
 * over the list test each entry.
 */
#include "game/battle/BrevantGCastle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"

namespace Brevant {

const eng::StaticReset BrevantGCastle::s_reset("BrevantGCastle", [] { OnEnemySpawn.Clear(); });

// ---- Unit-spawned event ---------------------------------------------------------------------

int BrevantGEnemySpawnEvent::Subscribe(Handler handler) {
    // An empty std::function would throw when called. Real ids start at 1, so passing -1 to
    // Unsubscribe removes nothing.
    if (!handler) return -1;
    const int id = m_nextId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void BrevantGEnemySpawnEvent::Unsubscribe(int id) {
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [id](const auto& h) { return h.first == id; }),
        m_handlers.end());
}

void BrevantGEnemySpawnEvent::Invoke(BrevantGEnemy* unit) const {
    // A copy, so a handler may (un)subscribe while it runs.
    const auto handlers = m_handlers;
    // Because of the copy, a handler removed during the call can still run this time, and one
    // added waits for the next spawn.
    for (const auto& h : handlers) h.second(unit);
}

// ---- Castle ---------------------------------------------------------------------------------

namespace {

BrevantG2EffectHandler* Effects() {
    BrevantGLevelManager* lm = BrevantGLevelManager::I();
    return lm ? lm->m_effectHandler.Get() : nullptr;
}

} // namespace

BrevantGCastle::BrevantGCastle(bool isPlayer) {
    m_type = Type::Castle;
    m_isPlayer = isPlayer;
    // A castle's card carries no HP, or it would replace the castle's health at creation.
    m_info.ResetMe();
}

void BrevantGCastle::Awake() {
    // The opponent's health grows with the battle index: index 0 gives 500, index 2 gives 1000.
    const float health =
        m_isPlayer ? static_cast<float>(BrevantGPlayerAmountManager::Health())
                   : 500.0f + 250.0f * static_cast<float>(BrevantGPlayerAmountManager::CurrBattleIndex());
    m_healthDesc.SetAmount(health, true);
    BrevantGGameObjEnity::Awake();
}

void BrevantGCastle::OnGameStart() {
    if (m_isPlayer) UpdateCastleHealth();
}

void BrevantGCastle::UpdateCastleHealth() {
    if (!m_isPlayer) return;
    m_healthDesc.SetAmount(static_cast<float>(BrevantGPlayerAmountManager::Health()), true);
    if (auto* bar = m_healthBar.Get()) bar->UpdateAmount();
}

// Validates the template first, then completes the unit before anyone hears of it: owner, side,
// collision and scale are set and the unit is in m_list by the time the spawn handlers run.
BrevantGEnemy* BrevantGCastle::SpawnEnemy(const eng::Prefab* enemyTemplate) {
    if (!enemyTemplate || !enemyTemplate->Valid() || !enemyTemplate->Prototype<BrevantGEnemy>()) {
        eng::Log::Warning(eng::Format("{0}: no unit template to spawn", GetEntity().Name()));
        return nullptr;
    }
    eng::Entity* entity = enemyTemplate->Instantiate(SpawnPosition());
    auto* unit = entity ? entity->GetComponent<BrevantGEnemy>() : nullptr;
    if (!unit) {
        eng::Log::Warning(
            eng::Format("{0}: template {1} made no unit", GetEntity().Name(), enemyTemplate->Name()));
        // The instance exists even though it has no unit component, so it is destroyed here or it
        // would stay in the scene with no list entry to remove it by.
        if (entity) eng::Destroy(entity);
        return nullptr;
    }
    unit->SetOwned(this);
    unit->SetPlayer(m_isPlayer);
    // Soldiers walk out through their own castle.
    if (auto* mine = GetCollider(); mine && unit->GetCollider())
        eng::Physics2D::IgnoreCollision(mine, unit->GetCollider(), true);
    entity->GetTransform().SetLocalScale(GetEnemyScale());
    m_list.emplace_back(unit);
    OnEnemySpawn.Invoke(unit);
    return unit;
}

// Missing markers narrow the band instead of failing: without the bottom one, units spawn at the
// top marker's height, and with neither, at the castle's own position.
glm::vec3 BrevantGCastle::SpawnPosition() const {
    const eng::Entity* top = m_spawnTopMarker.Get();
    const eng::Entity* bottom = m_spawnBottomMarker.Get();
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 topPos = top ? top->GetTransform().Position() : own;
    const glm::vec3 bottomPos = bottom ? bottom->GetTransform().Position() : topPos;

    float x = topPos.x;
    if (!m_isPlayer) {
        // Opponents walk in from the right edge of the screen, not from their castle.
        if (const eng::Camera* camera = eng::Camera::Main()) {
            const glm::vec3 edge(static_cast<float>(eng::Screen::Width()),
                                 0.5f * static_cast<float>(eng::Screen::Height()), 0.0f);
            x = camera->ScreenToWorldPoint(edge).x;
        }
    }
    // Scatters units up to 0.2 to the left, so that those spawned together do not share one x.
    x -= 0.2f * eng::Random::Value();
    const float y = eng::Lerp(bottomPos.y, topPos.y, eng::Random::Value());
    return glm::vec3(x, y, topPos.z);
}

void BrevantGCastle::CheckTarget() {
    // Every unit here looks over the same opponents standing in the same places: each place is
    // read once for all of them, not once per unit that looks.
    BrevantGCastle* opp = GetOppCastle();
    // The notes are emptied at the start of a pass because they hold raw pointers and positions
    // from the last one, which may be gone or out of date by now.
    if (opp) {
        opp->m_sightings.clear();
        opp->m_sightedUpTo = 0;
        opp->m_limitsTaken = false;
        opp->m_sighting = true;
    }
    // A target check only reads the lists; by index, so even a change could not break the walk.
    for (std::size_t i = 0; i < m_list.size(); ++i)
        if (BrevantGEnemy* unit = m_list[i].Get()) unit->CheckTarget();
    // From here on, searches read the live list again rather than the notes.
    if (opp) opp->m_sighting = false;
}

BrevantGCastle::SoldierLimits BrevantGCastle::LineLimits() {
    SoldierLimits limits;
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I())
        if (const eng::Entity* marker = lm->m_rightScreenMarker.Get()) {
            limits.hasLine = true;
            limits.lineX = marker->GetTransform().Position().x;
        }
    return limits;
}

BrevantGCastle::SoldierLimits BrevantGCastle::ReadLimits() {
    SoldierLimits limits = LineLimits();
    const eng::CircleCollider2D* body = GetCollider();
    if (body && body->IsActiveAndEnabled()) {
        limits.hasBody = true;
        limits.bodyCentre = body->GetTransform().TransformPoint(glm::vec3(body->Offset(), 0.0f));
        limits.bodyRadius = body->WorldRadius();
    }
    return limits;
}

// Within a pass the first caller pays for the reading and later callers get the stored copy; if
// nobody asks, nothing is read.
BrevantGCastle::SoldierLimits BrevantGCastle::LimitsForSoldiers() {
    if (!m_sighting) return ReadLimits();
    if (!m_limitsTaken) {
        m_limits = ReadLimits();
        m_limitsTaken = true;
    }
    return m_limits;
}

bool BrevantGCastle::SightNext() {
    // m_sightedUpTo counts list entries, empty ones included, while m_sightings holds only living
    // units. For a list of A, empty, B, two calls leave the counter at 3 and two notes.
    for (; m_sightedUpTo < m_list.size(); ++m_sightedUpTo)
        if (BrevantGEnemy* unit = m_list[m_sightedUpTo].Get()) {
            m_sightings.push_back({unit, unit->GetChestTM()->GetTransform().Position().x});
            // The return skips the loop's own increment; without this line the same unit would be
            // noted again on the next call.
            ++m_sightedUpTo;
            return true;
        }
    return false;
}

// Picks by list order, not by nearness. With the looker at x = 2 and a look distance of 3, units
// at 6, 4 and 3 give the one at 4: the first is 4 away, the second 2, and the third is not
// examined.
BrevantGEnemy* BrevantGCastle::FirstUnitInSight(BrevantGEnemy& unit, bool reachable) {
    const float look = unit.m_lookAtDistance;
    if (m_sighting) {
        float x = 0.0f;
        for (std::size_t i = 0;; ++i) {
            // Notes left by earlier lookers are used first, and the list is read further only when
            // this unit needs more of them.
            if (i == m_sightings.size() && !SightNext()) return nullptr;
            const Sighting s = m_sightings[i];
            // Read only once there is someone to measure against.
            if (i == 0) x = unit.GetChestTM()->GetTransform().Position().x;
            if (std::fabs(s.x - x) <= look && (!reachable || unit.CanReach(s.unit))) return s.unit;
        }
    }
    // Outside a pass the positions may have changed since the notes were made, so distances are
    // measured live.
    for (const auto& ref : m_list) {
        BrevantGEnemy* mine = ref.Get();
        if (mine && mine->GetXDistance(&unit) <= look && (!reachable || unit.CanReach(mine))) return mine;
    }
    return nullptr;
}

// Units come before the castle. The castle itself is a target for a gun carrier within its look
// distance, and for other units only once they overlap it.
BrevantGGameObjEnity* BrevantGCastle::CheckTarget(BrevantGEnemy* unit) {
    if (!unit) return nullptr;
    if (BrevantGEnemy* mine = FirstUnitInSight(*unit, false)) return mine;
    if (unit->m_haveGun && GetXDistance(unit) <= unit->m_lookAtDistance) return this;
    return IsOverlap(unit) ? this : nullptr;
}

// Clears out empty references along with the dead unit, and keeps the order of the rest, which the
// target search depends on.
void BrevantGCastle::OnEnemyDeath(BrevantGEnemy* unit) {
    m_list.erase(std::remove_if(m_list.begin(), m_list.end(),
                                [unit](const eng::Ref<BrevantGEnemy>& r) { return !r || r.Get() == unit; }),
                 m_list.end());
}

void BrevantGCastle::OnBattleWin() { RemoveAll(true); }

void BrevantGCastle::NextWave() { RemoveAll(false); }

void BrevantGCastle::RemoveAll(bool withEffect) {
    // The list is emptied before anything is destroyed, so code that reacts to a removal cannot
    // change the vector being walked. The clear is needed because a moved-from vector has no
    // guaranteed content.
    auto units = std::move(m_list);
    m_list.clear();
    BrevantG2EffectHandler* effects = withEffect ? Effects() : nullptr;
    for (const auto& ref : units) {
        BrevantGEnemy* unit = ref.Get();
        if (!unit) continue;
        if (effects) effects->PlayEnemyDestroyEffect(unit->GetTransform().Position());
        eng::Destroy(&unit->GetEntity());
    }
}

// Counts only references that still lead to a unit, so the result can be lower than the list's
// size.
int BrevantGCastle::UnitCount() const {
    int n = 0;
    for (const auto& ref : m_list)
        if (ref) ++n;
    return n;
}

bool BrevantGCastle::TakeDamage(float damage) {
    if (IsDeath()) return false;
    // A shot still in the air when the wave ended must not break a castle the battle has left:
    // the wave is decided, and the next one is fought at the same castle.
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I(); lm && lm->IsBattleEnd()) return false;
    const bool killed = BrevantGGameObjEnity::TakeDamage(damage);
    // A NaN or infinite value would spoil the countdown for good, and a negative one would raise
    // it. A hit of 2 on a fresh countdown of 5 leaves 3.
    if (std::isfinite(damage) && damage > 0.0f) m_damageForCoin -= damage;
    m_timeSinceBotAttack = 1.0f;
    glm::vec3 dir(eng::Random::Range(-10.0f, 10.0f), 0.0f, eng::Random::Range(-10.0f, 10.0f));
    const float length = glm::length(dir);
    // Scales the random tilt axis to length 1, so that m_amp alone sets the angle; a vector too
    // short to divide by gives no tilt.
    m_shakeDir = length > 0.00001f ? dir / length : glm::vec3(0.0f);
    // Quick hits build on each other up to the cap: 2.5, 5, 7.5, then no further, less the little
    // that fades in between.
    m_amp = std::min(m_amp + HIT_AMP_STEP, HIT_AMP_MAX);
    if (BrevantGLevelManager* lm = BrevantGLevelManager::I()) lm->OnCastleDamage(this);
    return killed;
}

void BrevantGCastle::Update() {
    if (m_healthDesc.m_amount <= 0.0f) return;
    // Real frame time: a hit wobbles the castle for about a third of a second at any speed.
    const float dt = eng::Time::DeltaTime();
    if (m_timeSinceBotAttack > 0.0f) {
        // The timer falls from 1 to 0 and drives one full sine swing. Stopping at exactly 0 makes
        // the last angle 0, so the castle ends upright.
        m_timeSinceBotAttack = std::max(0.0f, m_timeSinceBotAttack - 3.0f * dt);
        if (eng::Entity* holder = m_holder.Get()) {
            const float angle = m_amp * std::sin(2.0f * eng::kPi * m_timeSinceBotAttack);
            holder->GetTransform().SetLocalEulerAngles(angle * m_shakeDir);
        }
        m_amp -= dt;
        if (m_amp < 0.0f) m_amp = 0.0f;
    } else {
        m_amp = 0.0f;
    }
}

void BrevantGCastle::OnDeath() {
    StartSequence(DeathSequence());
    if (BrevantGLevelManager* lm = BrevantGLevelManager::I()) lm->OnCastleDeath(this);
}

eng::Sequence BrevantGCastle::DeathSequence() {
    // Keeps the castle active for the rest of the frame, so the level manager's OnCastleDeath call
    // still meets an active entity.
    co_await eng::EndOfFrame();
    if (BrevantG2EffectHandler* effects = Effects())
        effects->PlayCastleExEffect(GetChestTM()->GetTransform().Position());
    GetEntity().SetActive(false);
}

} // namespace Brevant
