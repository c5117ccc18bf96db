#include "framework/ui/BrevantTAVIKMoverBase.h"

#include "engine/core/Entity.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Brevant::TAVIK {

namespace {
// The delay timer runs this much faster than the smoothing time suggests, so authored delays
// stay short on screen.
constexpr float kDelaySpeed = 2.5f;
} // namespace

void BrevantTAVIKMoverBase::SetIn() {
    eng::Entity& entity = GetEntity();
    if (entity.ActiveSelf()) entity.SetActive(false);
    entity.SetActive(true);
}

void BrevantTAVIKMoverBase::SetIn2() {
    m_desiredFactor = 1.0f;
    GetEntity().SetActive(true);
}

void BrevantTAVIKMoverBase::SetOut() { m_desiredFactor = 0.0f; }

bool BrevantTAVIKMoverBase::IsMovingOut() const { return m_desiredFactor <= 0.001f; }

bool BrevantTAVIKMoverBase::IsDone() const { return m_factor >= 0.975f && !IsMovingOut(); }

void BrevantTAVIKMoverBase::OnEnable() {
    if (m_firstTime) {
        RecordHome();
        m_firstTime = false;
    }
    m_timer = -m_delayTimer;
    ResetExtraOffset();
    WritePosition(m_orgPos + OutOffset());
    m_factor = 0.0f;
    m_desiredFactor = 1.0f;
}

void BrevantTAVIKMoverBase::Update() {
    const float dt = eng::Time::DeltaTime();
    if (m_timer >= 0.0f)
        m_factor = eng::SmoothDamp(m_factor, m_desiredFactor, m_factorVel, m_speedFactor, eng::kInfinity, dt);
    WritePose(m_factor);
    m_timer += TimerStep(dt);
    if (m_desiredFactor <= 0.001f && m_factor <= 0.01f) GetEntity().SetActive(false);
}

void BrevantTAVIKMoverBase::RecordHome() { m_orgPos = GetTransform().LocalPosition(); }

void BrevantTAVIKMoverBase::WritePosition(const glm::vec3& position) {
    GetTransform().SetLocalPosition(position);
}

void BrevantTAVIKMoverBase::WritePose(float f) {
    WritePosition(m_orgPos + ExtraOffset() + (1.0f - f) * OutOffset());
}

float BrevantTAVIKMoverBase::TimerStep(float deltaTime) const {
    return deltaTime * m_speedFactor * kDelaySpeed;
}

} // namespace Brevant::TAVIK
