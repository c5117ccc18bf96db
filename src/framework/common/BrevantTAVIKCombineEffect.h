#pragma once
// One visual effect made of several particle systems that start and stop together. It can ride
// on another node (with an offset) and switches itself off once every system has finished, so a
// pool can tell a free instance by IsPlaying().

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "framework/common/BrevantTAVIKOnValidate.h"

namespace eng {
class ParticleSystem;
}

namespace Brevant::TAVIK {

class BrevantTAVIKCombineEffect : public BrevantTAVIKOnValidate {
public:
    /// Started and not yet finished or stopped.
    bool m_isPlaying = false;
    /// The particle systems of the effect (collected from this entity and below).
    std::vector<eng::Ref<eng::ParticleSystem>> m_particles;
    /// The node the effect rides on, or none.
    eng::Ref<eng::Entity> m_followObj;
    /// Offset from the followed node (or the world position when nothing is followed).
    glm::vec3 m_offsetPos{0.0f};

    /// Starts the effect at a world position, or riding on `follow` offset by `position`;
    /// ignored while playing.
    void Play(const glm::vec3& position, eng::Entity* follow);
    /// Starts the effect where it stands, following nothing; ignored while playing.
    void Play();
    /// Stops emitting (particles already out finish); with reset false, a stopped effect is
    /// left alone.
    void Stop(bool reset);
    /// True while started and not finished.
    bool IsPlaying() const { return m_isPlaying; }

    /// Re-collects the particle systems on this entity and below (the authoring refresh).
    void CollectParticles();
    /// True when any of its particle systems is still playing.
    bool AnyParticlePlaying() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void StartAll();
    void ResetEffect();
};

} // namespace Brevant::TAVIK
