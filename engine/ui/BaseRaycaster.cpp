#include "engine/ui/BaseRaycaster.h"

#include "engine/ui/EventSystem.h"

namespace eng {

void BaseRaycaster::OnEnable() {
    if (m_registerWithEventSystem && !m_registered) {
        EventSystem::RegisterRaycaster(this);
        m_registered = true;
    }
}

void BaseRaycaster::OnDisable() {
    if (m_registered) {
        EventSystem::UnregisterRaycaster(this);
        m_registered = false;
    }
}

void BaseRaycaster::SetRegisterWithEventSystem(bool value) {
    m_registerWithEventSystem = value;
    if (!IsActiveAndEnabled()) return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

} // namespace eng
