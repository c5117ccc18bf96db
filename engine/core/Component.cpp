#include "engine/core/Component.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() {
    SequenceScheduler::StopAll(this);
    Scene::Current().Unregister(this);
}

namespace {

// The hooks each component type has no override of, by type. The defaults are private, so
// reaching one says something about the type, not the component: later components of the type
// are never listed for it.
std::unordered_map<const std::type_info*, std::uint8_t>& HooksLacked() {
    static auto* lacked = new std::unordered_map<const std::type_info*, std::uint8_t>();
    return *lacked;
}

} // namespace

void Component::LacksHook(std::uint8_t hook) {
    m_noHooks |= hook;
    HooksLacked()[&typeid(*this)] |= hook;
    Scene::Current().MarkHookless(this, hook);
}

std::uint8_t Component::HooksTypeLacks() const {
    const auto& lacked = HooksLacked();
    const auto it = lacked.find(&typeid(*this));
    return it == lacked.end() ? 0 : it->second;
}

void Component::Update() { LacksHook(kNoUpdate); }
void Component::LateUpdate() { LacksHook(kNoLateUpdate); }
void Component::FixedUpdate() { LacksHook(kNoFixedUpdate); }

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
