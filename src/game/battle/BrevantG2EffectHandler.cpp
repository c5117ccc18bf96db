/*
 * Plays battle effects along two paths. Create builds a child group for each recurring kind, and
 * the named play methods pass theirs to PlayGroup, which leaves the choice of instance to the
 * group. PlayEffect bypasses the groups: it instantiates any given template under the handler,
 * plays it once and records it in m_oneShots. Update later destroys the finished ones, so
 * one-shots pile up if it does not run.
 */
#include "game/battle/BrevantG2EffectHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/battle/BrevantGEffectLibrary.h"

namespace Brevant {

using TAVIK::BrevantTAVIKCombineEffect;

BrevantG2EffectHandler* BrevantG2EffectHandler::Create(eng::Entity* parent) {
    eng::Entity* entity = eng::Entity::Create("EffectHandler", parent);
    auto& handler = entity->AddComponent<BrevantG2EffectHandler>();
    // Each group gets its own entity under the handler, which makes its pooled instances
    // grandchildren of the handler.
    auto group = [entity](const char* name, const char* effect) {
        return eng::Ref<BrevantG2EffectGroup>(
            BrevantG2EffectGroup::Create(name, entity, BrevantGEffectLibrary::Get(effect)));
    };
    handler.m_enemyDestroyEffect = group("EnemyDestroyEffect", BrevantGEffectLibrary::ENEMY_DESTROY);
    handler.m_castleDestroyEffect = group("CastleDestroyEffect", BrevantGEffectLibrary::CASTLE_DESTROY);
    handler.m_spawnEnemyEffect = group("SpawnEnemyEffect", BrevantGEffectLibrary::SPAWN_ENEMY);
    handler.m_spawnHealthEffect = group("SpawnHealthEffect", BrevantGEffectLibrary::SPAWN_HEALTH);
    handler.m_spawnShieldEffect = group("SpawnShieldEffect", BrevantGEffectLibrary::SPAWN_SHIELD);
    handler.m_eSkillAttackEffect = group("SkillAttackEffect", BrevantGEffectLibrary::SKILL_ATTACK);
    handler.m_eSkillShieldEffect = group("SkillShieldEffect", BrevantGEffectLibrary::SKILL_SHIELD);
    handler.m_shapeUpgradeEffect = group("ShapeUpgradeEffect", BrevantGEffectLibrary::SHAPE_UPGRADE);
    return &handler;
}

// Only an empty group reference is reported here; a group without a usable template logs that
// itself when it needs a new instance. The label serves the log text alone.
void BrevantG2EffectHandler::PlayGroup(const eng::Ref<BrevantG2EffectGroup>& group, const glm::vec3& position,
                                       eng::Entity* follow, const char* what) {
    if (BrevantG2EffectGroup* g = group.Get()) {
        g->PlayEffect(position, follow);
        return;
    }
    eng::Log::Warning(std::string("BrevantG2EffectHandler: no ") + what + " effect group");
}

// This method and the similar ones below differ only in the group they pass and the label used in
// the warning. The effect that was played is not returned to the caller.
void BrevantG2EffectHandler::PlayEnemyDestroyEffect(const glm::vec3& position, eng::Entity* follow) {
    PlayGroup(m_enemyDestroyEffect, position, follow, "enemy destroy");
}

void BrevantG2EffectHandler::PlayCastleExEffect(const glm::vec3& position, eng::Entity* follow) {
    PlayGroup(m_castleDestroyEffect, position, follow, "castle destroy");
}

void BrevantG2EffectHandler::PlaySpawnEnemyEffect(const glm::vec3& position, eng::Entity* follow) {
    PlayGroup(m_spawnEnemyEffect, position, follow, "spawn enemy");
}

void BrevantG2EffectHandler::PlaySpawnHealthEffect(const glm::vec3& position, eng::Entity* follow) {
    PlayGroup(m_spawnHealthEffect, position, follow, "spawn health");
}

void BrevantG2EffectHandler::PlaySpawnShieldEffect(const glm::vec3& position, eng::Entity* follow) {
    PlayGroup(m_spawnShieldEffect, position, follow, "spawn shield");
}

void BrevantG2EffectHandler::PlayShapeUpgradeEffect(const glm::vec3& position, eng::Entity* follow) {
    PlayGroup(m_shapeUpgradeEffect, position, follow, "shape upgrade");
}

// Every early return comes before the effect is recorded, so a failed call changes neither
// m_oneShots nor the played count.
BrevantTAVIKCombineEffect* BrevantG2EffectHandler::PlayEffect(const eng::Prefab* effectTemplate,
                                                              const glm::vec3& position) {
    if (!effectTemplate || !effectTemplate->Valid()) {
        eng::Log::Warning("BrevantG2EffectHandler: PlayEffect without an effect template");
        return nullptr;
    }
    eng::Entity* instance = effectTemplate->Instantiate(&GetEntity());
    if (!instance) return nullptr;
    auto* effect = instance->GetComponent<BrevantTAVIKCombineEffect>();
    if (!effect) {
        eng::Log::Warning("BrevantG2EffectHandler: template '" + effectTemplate->Name() +
                          "' has no BrevantTAVIKCombineEffect");
        // The instance is already in the scene at this point and is not in m_oneShots, so Update
        // would never remove it.
        eng::Destroy(instance);
        return nullptr;
    }
    instance->SetName(effectTemplate->Name());
    effect->Stop(true);
    effect->Play(position, nullptr);
    m_oneShots.emplace_back(effect);
    // Counts up only. After three plays of which two have been released, OneShotPlayedCount gives
    // 3 and OneShotCount gives 1.
    ++m_oneShotsPlayed;
    return effect;
}

// Skips entries whose effect is gone or already marked for destruction, since those can stay in
// the list until the next Update.
int BrevantG2EffectHandler::OneShotCount() const {
    return static_cast<int>(std::count_if(m_oneShots.begin(), m_oneShots.end(),
                                          [](const auto& e) { return e && !e->IsPendingDestroy(); }));
}

void BrevantG2EffectHandler::Update() {
    // A finished one-shot has switched itself off; it is never played again, so it goes.
    for (auto& effect : m_oneShots) {
        BrevantTAVIKCombineEffect* e = effect.Get();
        // Both conditions are needed: an effect that is not playing but whose entity is still
        // active is kept.
        if (e && !e->IsPlaying() && !e->GetEntity().ActiveSelf()) {
            eng::Destroy(&e->GetEntity());
            // The entry is only emptied here, because erasing it would upset the running loop; the
            // pass below then removes it along with references whose effect was destroyed
            // elsewhere.
            effect.Reset();
        }
    }
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(), [](const auto& e) { return !e; }),
                     m_oneShots.end());
}

} // namespace Brevant
