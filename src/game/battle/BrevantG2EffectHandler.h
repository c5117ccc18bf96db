#pragma once
// The battle scene's effects: one pool per recurring kind (unit and castle destruction, spawns,
// skills, shape upgrades) and one-shot effects played from any template (hits, explosions).

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "game/battle/BrevantG2EffectGroup.h"

namespace Brevant {

class BrevantG2EffectHandler : public eng::Component {
public:
    eng::Ref<BrevantG2EffectGroup> m_enemyDestroyEffect;
    eng::Ref<BrevantG2EffectGroup> m_castleDestroyEffect;
    eng::Ref<BrevantG2EffectGroup> m_spawnEnemyEffect;
    eng::Ref<BrevantG2EffectGroup> m_spawnHealthEffect;
    eng::Ref<BrevantG2EffectGroup> m_spawnShieldEffect;
    eng::Ref<BrevantG2EffectGroup> m_eSkillAttackEffect;
    eng::Ref<BrevantG2EffectGroup> m_eSkillShieldEffect;
    eng::Ref<BrevantG2EffectGroup> m_shapeUpgradeEffect;

    /// Each plays its pool's effect at a world position (or riding on `follow`).
    void PlayEnemyDestroyEffect(const glm::vec3& position, eng::Entity* follow = nullptr);
    void PlayCastleExEffect(const glm::vec3& position, eng::Entity* follow = nullptr);
    void PlaySpawnEnemyEffect(const glm::vec3& position, eng::Entity* follow = nullptr);
    void PlaySpawnHealthEffect(const glm::vec3& position, eng::Entity* follow = nullptr);
    void PlaySpawnShieldEffect(const glm::vec3& position, eng::Entity* follow = nullptr);
    void PlayShapeUpgradeEffect(const glm::vec3& position, eng::Entity* follow = nullptr);

    /// A new, never reused instance of `effectTemplate` under the handler, named as the
    /// template and played at the world position; null (logged) without a usable template.
    TAVIK::BrevantTAVIKCombineEffect* PlayEffect(const eng::Prefab* effectTemplate,
                                                 const glm::vec3& position);
    /// One-shot instances made by PlayEffect that are still alive (finished ones are released).
    int OneShotCount() const;
    /// One-shot effects played by PlayEffect since the handler was made.
    int OneShotPlayedCount() const { return m_oneShotsPlayed; }

    /// Builds a handler under `parent` with the eight pools filled from BrevantGEffectLibrary.
    static BrevantG2EffectHandler* Create(eng::Entity* parent);

protected:
    void Update() override;

private:
    static void PlayGroup(const eng::Ref<BrevantG2EffectGroup>& group, const glm::vec3& position,
                          eng::Entity* follow, const char* what);

    // One-shots are released once they have finished (they are never reused).
    std::vector<eng::Ref<TAVIK::BrevantTAVIKCombineEffect>> m_oneShots;
    int m_oneShotsPlayed = 0;
};

} // namespace Brevant
