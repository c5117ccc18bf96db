#pragma once
// One of the two castles: the player's on the left, the opponent's on the right. It owns the
// units of its side (spawns them, keeps their list, runs their target checks, removes them at
// the end of a wave), wobbles when hit and reports its damage and death to the level manager.

#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"
#include "game/battle/BrevantGGameObjEnity.h"

namespace Brevant {

class BrevantGEnemy;

/// Subscribers of the unit-spawned event; a handler may unsubscribe (itself or others) while
/// the event is raised.
class BrevantGEnemySpawnEvent {
public:
    using Handler = std::function<void(BrevantGEnemy*)>;
    /// Adds a handler; returns its id for Unsubscribe.
    int Subscribe(Handler handler);
    /// Removes a handler (an unknown id is ignored).
    void Unsubscribe(int id);
    /// Calls every handler in subscription order.
    void Invoke(BrevantGEnemy* unit) const;
    int Count() const { return static_cast<int>(m_handlers.size()); }
    void Clear() { m_handlers.clear(); }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_nextId = 1;
};

class BrevantGCastle : public BrevantGGameObjEnity {
public:
    /// Tilt amplitude a hit adds, and the most it can reach.
    static constexpr float HIT_AMP_STEP = 2.5f;
    static constexpr float HIT_AMP_MAX = 7.5f;
    /// Damage the opponent castle takes before its first coin.
    static constexpr float FIRST_COIN_DAMAGE = 5.0f;

    /// Upper and lower bound of the spawn band; the top one also gives the player's spawn x and
    /// the depth of every spawn.
    eng::Ref<eng::Entity> m_spawnTopMarker;
    eng::Ref<eng::Entity> m_spawnBottomMarker;
    /// Where the hero stands on this castle.
    eng::Ref<eng::Entity> m_playerMarker;
    /// Living units of this side, in spawn order.
    std::vector<eng::Ref<BrevantGEnemy>> m_list;
    /// The other castle (set by the level manager).
    eng::Ref<BrevantGCastle> m_oppCastle;
    /// The visual part that tilts when hit.
    eng::Ref<eng::Entity> m_holder;
    glm::vec3 m_shakeDir{0.0f};
    float m_amp = 10.0f;
    /// Damage still needed before the next coin (opponent castle).
    float m_damageForCoin = FIRST_COIN_DAMAGE;

    /// Raised after every spawn with the new unit.
    static inline BrevantGEnemySpawnEvent OnEnemySpawn;

    /// The side must be known when the castle wakes (its health depends on it): pass it here
    /// (AddComponent<BrevantGCastle>(true)) or set m_isPlayer before activating the entity.
    explicit BrevantGCastle(bool isPlayer = false);

    /// Creates a unit of this side from a unit template, placed in the spawn band (player) or
    /// at the right screen edge (opponent); null (logged) for a template without a unit.
    BrevantGEnemy* SpawnEnemy(const eng::Prefab* enemyTemplate);
    /// The target check of every unit of this side, in list order.
    void CheckTarget();
    /// A target for a unit of the other side among this castle and its units, or null.
    BrevantGGameObjEnity* CheckTarget(BrevantGEnemy* unit);
    /// What holds back a soldier of the other side coming at this castle: the line it does not
    /// walk past (the right screen marker's x, when there is one) and this castle's body (when
    /// it has an enabled collider: its centre and radius).
    struct SoldierLimits {
        bool hasLine = false;
        float lineX = 0.0f;
        bool hasBody = false;
        glm::vec3 bodyCentre{0.0f};
        float bodyRadius = 0.0f;
    };
    /// Read once per pass of the other side's target checks, else afresh.
    SoldierLimits LimitsForSoldiers();
    /// Only the line, for a soldier with no castle to meet.
    static SoldierLimits LineLimits();
    /// The first unit of this side, in list order, within the look distance of `unit` (measured
    /// in x between their chests) that it can reach when `reachable` is set; null for none.
    BrevantGEnemy* FirstUnitInSight(BrevantGEnemy& unit, bool reachable);
    bool HaveEnemy() const { return !m_list.empty(); }
    /// Takes a unit out of the list (its death).
    void OnEnemyDeath(BrevantGEnemy* unit);
    /// Removes every unit of this side with its destroy effect.
    void OnBattleWin();
    /// Removes every unit of this side without effects.
    void NextWave();
    /// Player castle: health and full health from the progress store; the bar is refreshed.
    void UpdateCastleHealth();
    void SetOppCastle(BrevantGCastle* castle) { m_oppCastle = castle; }
    BrevantGCastle* GetOppCastle() const { return m_oppCastle.Get(); }

    bool TakeDamage(float damage) override;
    void OnGameStart() override;
    void OnDeath() override;

    // ---- Plain state for the driver -------------------------------------------------------
    /// Units of this side still alive.
    int UnitCount() const;
    float Amp() const { return m_amp; }

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Sequence DeathSequence();
    glm::vec3 SpawnPosition() const;
    void RemoveAll(bool withEffect);

    // This side's living units with their chests' x, noted as far down the list as the other
    // side's target checks have looked during one pass of them (which moves nothing and changes
    // no list), so no unit's place is read twice in a pass; unused outside a pass.
    struct Sighting {
        BrevantGEnemy* unit;
        float x;
    };
    std::vector<Sighting> m_sightings;
    std::size_t m_sightedUpTo = 0; // m_list entries looked at so far
    bool m_sighting = false;
    SoldierLimits m_limits;
    bool m_limitsTaken = false; // in this pass
    SoldierLimits ReadLimits();
    /// Notes the next living unit of the list; false when there is none.
    bool SightNext();

    /// Joins the engine's reset: a new run starts without spawn handlers.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
