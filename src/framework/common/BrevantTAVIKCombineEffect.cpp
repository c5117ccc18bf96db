#include "framework/common/BrevantTAVIKCombineEffect.h"

#include "engine/anim/ParticleSystem.h"

namespace Brevant::TAVIK {

void BrevantTAVIKCombineEffect::Awake() {
    if (OnValidate()) CollectParticles();
}

void BrevantTAVIKCombineEffect::CollectParticles() {
    m_particles.clear();
    for (eng::ParticleSystem* system : GetEntity().GetComponentsInChildren<eng::ParticleSystem>(true))
        m_particles.emplace_back(system);
}

bool BrevantTAVIKCombineEffect::AnyParticlePlaying() const {
    for (const auto& system : m_particles)
        if (system && system->IsPlaying()) return true;
    return false;
}

void BrevantTAVIKCombineEffect::Play(const glm::vec3& position, eng::Entity* follow) {
    if (m_isPlaying) return;
    m_followObj = follow;
    m_offsetPos = position;
    GetTransform().SetPosition(follow ? follow->GetTransform().Position() + m_offsetPos : position);
    StartAll();
}

void BrevantTAVIKCombineEffect::Play() {
    if (m_isPlaying) return;
    m_followObj.Reset();
    m_offsetPos = glm::vec3(0.0f);
    StartAll();
}

void BrevantTAVIKCombineEffect::StartAll() {
    GetEntity().SetActive(true);
    m_isPlaying = true;
    for (const auto& system : m_particles)
        if (system) system->Play(false);
}

void BrevantTAVIKCombineEffect::Stop(bool reset) {
    if (!m_isPlaying && !reset) return;
    m_isPlaying = false;
    for (const auto& system : m_particles)
        if (system) system->Stop(false);
}

void BrevantTAVIKCombineEffect::ResetEffect() {
    m_followObj.Reset();
    m_isPlaying = false;
    for (const auto& system : m_particles)
        if (system) system->Clear(false);
    GetEntity().SetActive(false);
}

void BrevantTAVIKCombineEffect::Update() {
    if (!AnyParticlePlaying()) {
        ResetEffect();
        return;
    }
    if (eng::Entity* follow = m_followObj.Get())
        GetTransform().SetPosition(follow->GetTransform().Position() + m_offsetPos);
}

} // namespace Brevant::TAVIK
