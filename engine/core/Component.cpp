#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() {
    SequenceScheduler::StopAll(this);
    Scene::Current().Unregister(this);
}

void Component::Update() {
    m_noHooks |= kNoUpdate;
    Scene::Current().MarkHookless(this, kNoUpdate);
}
void Component::LateUpdate() {
    m_noHooks |= kNoLateUpdate;
    Scene::Current().MarkHookless(this, kNoLateUpdate);
}
void Component::FixedUpdate() {
    m_noHooks |= kNoFixedUpdate;
    Scene::Current().MarkHookless(this, kNoFixedUpdate);
}

void Component::SetLive(bool live) {
    m_live = live;
    Scene::Current().MarkLive(this, live);
}

Transform& Component::GetTransform() const { return m_entity->GetTransform(); }

const std::string& Component::Name() const { return m_entity->Name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    ++s_enabledVersions;
    if (!m_entity || !m_entity->ActiveInHierarchy()) return;
    if (enabled && !m_live && !IsPendingDestroy()) {
        if (!m_awoken) {
            m_awoken = true;
            Awake();
        }
        SetLive(true);
        OnEnable();
    } else if (!enabled && m_live) {
        SetLive(false);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_entity && m_entity->ActiveInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!m_entity || !m_entity->ActiveInHierarchy()) {
        Log::Warning("A sequence could not start: entity '" + (m_entity ? m_entity->Name() : "") +
                     "' is inactive");
        return {};
    }
    return SequenceScheduler::Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { SequenceScheduler::Stop(handle); }

void Component::StopAllSequences() { SequenceScheduler::StopAll(this); }

} // namespace eng
