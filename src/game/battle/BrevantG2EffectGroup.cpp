/*
 * Hands out effect instances from a pool so that a repeated effect need not be instantiated each
 * time. Awake gathers the effects already placed under the group, and the pooled plays then go
 * through GetEffect, which reuses an idle instance, makes one through NewInstance, or falls back
 * to the first. GetEffectInstance shares NewInstance but leaves its result out of m_effects, so
 * the pool never replays it.
 */
#include "game/battle/BrevantG2EffectGroup.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Brevant {

using TAVIK::BrevantTAVIKCombineEffect;

BrevantG2EffectGroup* BrevantG2EffectGroup::Create(const char* name, eng::Entity* parent,
                                                   const eng::Prefab* effectTemplate, int maxCount) {
    eng::Entity* entity = eng::Entity::Create(name ? name : "EffectGroup", parent);
    auto& group = entity->AddComponent<BrevantG2EffectGroup>();
    group.m_template = effectTemplate;
    group.m_maxCount = maxCount;
    return &group;
}

void BrevantG2EffectGroup::Awake() {
    if (OnValidate()) CollectEffects();
}

// Looks at direct children only, and rebuilds the list from scratch so that a repeated call adds
// no duplicates.
void BrevantG2EffectGroup::CollectEffects() {
    m_effects.clear();
    for (int i = 0; i < GetEntity().ChildCount(); ++i)
        if (auto* effect = GetEntity().Child(i)->GetComponent<BrevantTAVIKCombineEffect>())
            m_effects.emplace_back(effect);
}

BrevantTAVIKCombineEffect* BrevantG2EffectGroup::NewInstance(eng::Entity* parent) {
    if (!m_template || !m_template->Valid()) {
        eng::Log::Warning("BrevantG2EffectGroup '" + GetEntity().Name() + "': no effect template");
        return nullptr;
    }
    eng::Entity* instance = m_template->Instantiate(parent);
    if (!instance) return nullptr;
    auto* effect = instance->GetComponent<BrevantTAVIKCombineEffect>();
    if (!effect) {
        eng::Log::Warning("BrevantG2EffectGroup '" + GetEntity().Name() + "': template '" +
                          m_template->Name() + "' has no BrevantTAVIKCombineEffect");
        // Without the component the instance could never be played or pooled, so it is removed
        // rather than left under the parent.
        eng::Destroy(instance);
        return nullptr;
    }
    return effect;
}

// The purge must come first: the loop and the final front() use the references without a null
// check.
BrevantTAVIKCombineEffect* BrevantG2EffectGroup::GetEffect() {
    // Instances destroyed from outside leave the pool.
    m_effects.erase(std::remove_if(m_effects.begin(), m_effects.end(),
                                   [](const auto& e) { return !e || e->IsPendingDestroy(); }),
                    m_effects.end());
    for (const auto& effect : m_effects)
        if (!effect->IsPlaying()) return effect.Get();
    if (m_maxCount <= 0) m_maxCount = 1;
    // The test runs before the new instance is added: with m_maxCount 10, a pool of 10 busy
    // effects still gains an eleventh, and at 11 the first one is returned while still playing.
    if (static_cast<int>(m_effects.size()) <= m_maxCount) {
        if (BrevantTAVIKCombineEffect* effect = NewInstance(&GetEntity())) {
            m_effects.emplace_back(effect);
            return effect;
        }
        // If no instance could be made, a pool that has busy effects still serves its first one;
        // null comes back only when it has none.
        if (m_effects.empty()) return nullptr;
    }
    return m_effects.front().Get();
}

BrevantTAVIKCombineEffect* BrevantG2EffectGroup::PlayEffect(const glm::vec3& position, eng::Entity* follow) {
    BrevantTAVIKCombineEffect* effect = GetEffect();
    if (!effect) return nullptr;
    // GetEffect may return an effect that is still playing, so it is stopped before it starts at
    // the new place.
    effect->Stop(true);
    effect->Play(position, follow);
    return effect;
}

BrevantTAVIKCombineEffect* BrevantG2EffectGroup::Play(const glm::vec3& position, eng::Entity* follow) {
    return PlayEffect(position, follow);
}

BrevantTAVIKCombineEffect* BrevantG2EffectGroup::PlayEffect() {
    BrevantTAVIKCombineEffect* effect = GetEffect();
    if (!effect) return nullptr;
    effect->Stop(true);
    effect->Play();
    return effect;
}

BrevantTAVIKCombineEffect* BrevantG2EffectGroup::GetEffectInstance(eng::Entity* parent) {
    return NewInstance(parent);
}

} // namespace Brevant
