#include "game/grid/BrevantGShapeAnimHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/common/WMath.h"
#include "game/grid/BrevantGirdShape.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

using Audio = TAVIK::BrevantTAVIKAudioManager;

// r of the effects: a fresh uniform draw at each use.
float R() { return eng::Random::Range(0.0f, 1.0f); }

float Dt() { return eng::Time::DeltaTime(); }

} // namespace

void BrevantGShapeAnimHelper::SetOwned(BrevantGirdShape* t) { m_owned = t; }

void BrevantGShapeAnimHelper::SetUniformScale(float s) { GetTransform().SetLocalScale(glm::vec3(s)); }

void BrevantGShapeAnimHelper::SetRotationZ(float degrees) {
    GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
}

void BrevantGShapeAnimHelper::MergeEffect() { StartSequence(MergeSeq()); }

eng::Sequence BrevantGShapeAnimHelper::MergeSeq() {
    m_isInMotion = true;
    float timer = 0.0f;
    while (timer < 1.0f) {
        SetUniformScale(WMath::ScaleHandler2(true, timer, 0.35f));
        timer += Dt();
        co_await eng::NextFrame();
    }
    SetUniformScale(1.0f);
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::InitEffect() {
    StopAllSequences();
    StartSequence(InitSeq());
}

eng::Sequence BrevantGShapeAnimHelper::InitSeq() {
    m_isInMotion = true;
    SetUniformScale(MIN_SCALE);
    co_await eng::WaitUntil([this] { return static_cast<bool>(m_owned); });
    co_await eng::EndOfFrame();
    co_await eng::Seconds(0.25f);
    float timer = -0.5f * R();
    co_await eng::EndOfFrame();
    while (timer < 1.0f) {
        SetUniformScale(std::max(WMath::ScaleHandler2(true, timer, 0.35f), MIN_SCALE));
        timer += Dt();
        co_await eng::NextFrame();
    }
    SetUniformScale(1.0f);
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::StartEffect() { StartSequence(StartSeq()); }

eng::Sequence BrevantGShapeAnimHelper::StartSeq() {
    m_isInMotion = true;
    SetUniformScale(0.0f);
    co_await eng::Seconds(R() * 0.35f);
    const float direction = R() - 0.5f >= 0.0f ? 1.0f : -1.0f;
    float timer = 0.0f;
    while (timer < 1.0f) {
        const float s = WMath::SmoothStep(timer);
        SetUniformScale(s);
        SetRotationZ(direction * s * 1080.0f);
        timer += 2.0f * Dt();
        co_await eng::NextFrame();
    }
    SetUniformScale(1.0f);
    SetRotationZ(0.0f);
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::MaginStartEffect() {
    StopAllSequences();
    StartSequence(MaginStartSeq());
}

eng::Sequence BrevantGShapeAnimHelper::MaginStartSeq() {
    m_isInMotion = true;
    const glm::vec3 from(0.0f, 500.0f, 0.0f);
    GetTransform().SetLocalPosition(from);
    float t = 0.0f;
    while (true) {
        t += 4.0f * Dt();
        GetTransform().SetLocalPosition(from * WMath::SmoothStep(1.0f - t));
        if (t >= 1.0f) break;
        co_await eng::NextFrame();
    }
    DropEffect(0.0f);
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::Swap(BrevantGirdShape* t) {
    if (!t) return;
    GetTransform().SetPosition(t->GetPos());
    StartSequence(SwapSeq(GetTransform().LocalPosition()));
}

eng::Sequence BrevantGShapeAnimHelper::SwapSeq(glm::vec3 from) {
    m_isInMotion = true;
    float t = 0.0f;
    const float speed = 0.8f + 0.2f * R();
    while (true) {
        t += 4.0f * Dt() * speed;
        GetTransform().SetLocalPosition(from * WMath::SmoothStep(1.0f - t));
        if (t >= 1.0f) break;
        co_await eng::NextFrame();
    }
    DropEffect(0.0f);
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::SelectEffect() { StartSequence(SelectSeq()); }

eng::Sequence BrevantGShapeAnimHelper::SelectSeq() {
    m_isInMotion = true;
    float timer = 0.0f;
    while (timer < SELECT_TIME) {
        SetUniformScale(1.0f + 0.6f * WMath::SmoothStep(timer / SELECT_TIME));
        timer += Dt();
        co_await eng::NextFrame();
    }
    co_await eng::EndOfFrame();
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::DropEffect(float delay) { StartSequence(DropSeq(delay)); }

eng::Sequence BrevantGShapeAnimHelper::DropSeq(float delay) {
    if (delay > 0.0f) co_await eng::Seconds(delay);
    Audio::PlayRandom("Drop", 10, 0.5f + 0.1f * R());
    float timer = 0.0f;
    while (true) {
        timer = std::min(timer + 7.0f * Dt(), 1.0f);
        const float k = 0.2f * std::sin(WMath::PIf * timer);
        GetTransform().SetLocalScale(glm::vec3(1.0f + k, 1.0f - k, 1.0f));
        GetTransform().SetLocalPosition(glm::vec3(0.0f, -85.0f * k, 0.0f));
        if (timer >= 1.0f) break;
        co_await eng::NextFrame();
    }
    SetUniformScale(1.0f);
    GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

void BrevantGShapeAnimHelper::HideEffect() { StartSequence(HideSeq()); }

eng::Sequence BrevantGShapeAnimHelper::HideSeq() {
    m_isInMotion = true;
    co_await eng::Seconds(R() * 0.25f);
    const float direction = R() - 0.5f >= 0.0f ? 1.0f : -1.0f;
    const glm::vec3 from = GetTransform().LocalScale();
    float timer = 0.0f;
    while (timer < 1.0f) {
        const float u = 1.0f - WMath::SmoothStep(timer);
        GetTransform().SetLocalScale(from * u / 0.8f);
        SetRotationZ(direction * u * 360.0f);
        timer += 3.0f * Dt();
        co_await eng::NextFrame();
    }
    SetUniformScale(0.0f);
    SetRotationZ(0.0f);
    m_isInMotion = false;
}

void BrevantGShapeAnimHelper::ClickWrongEffect() {
    Taptic::Failure();
    StartSequence(WrongSeq(0.0f));
}

void BrevantGShapeAnimHelper::GameOver() { StartSequence(WrongSeq(R() * 0.25f)); }

eng::Sequence BrevantGShapeAnimHelper::WrongSeq(float delay) {
    if (delay > 0.0f) co_await eng::Seconds(delay);
    float t = 0.0f;
    while (t <= 1.0f) {
        SetRotationZ((1.0f - t) * 17.5f * std::sin(9.0f * WMath::PIf * t));
        t += Dt();
        co_await eng::NextFrame();
    }
    SetRotationZ(0.0f);
}

void BrevantGShapeAnimHelper::FinishEffect(float delayTimer) {
    StopAllSequences();
    StartSequence(FinishSeq(delayTimer));
}

eng::Sequence BrevantGShapeAnimHelper::FinishSeq(float delay) {
    if (delay > 0.0f) co_await eng::Seconds(delay);
    while (true) co_await eng::Seconds(eng::Random::Range(0.5f, 0.85f));
}

void BrevantGShapeAnimHelper::FinishEffect2(float delayTimer) {
    StopAllSequences();
    StartSequence(Finish2Seq(delayTimer));
}

eng::Sequence BrevantGShapeAnimHelper::Finish2Seq(float delay) {
    m_isInMotion = true;
    if (delay > 0.0f) co_await eng::Seconds(delay);
    Audio::Play("ObjMove");
    const eng::Ref<BrevantGirdShape> owner = m_owned;
    const glm::vec3 from = owner ? owner->GetTransform().LocalPosition() : glm::vec3(0.0f);
    const float height = 1.0f + 0.5f * R();
    const float speed = 1.0f + 0.1f * R();
    float t = 0.0f;
    while (t < 1.0f) {
        const float s = WMath::SmoothStep(t);
        if (BrevantGirdShape* o = owner.Get())
            o->GetTransform().SetLocalPosition(from + glm::vec3(0.0f, s * height, 0.0f));
        SetUniformScale(1.0f + 0.75f * s);
        t += 5.0f * Dt() * speed;
        co_await eng::NextFrame();
    }
    m_isInMotion = false;
}

} // namespace Brevant
