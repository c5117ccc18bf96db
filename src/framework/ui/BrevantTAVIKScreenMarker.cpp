#include "framework/ui/BrevantTAVIKScreenMarker.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Brevant::TAVIK {

void BrevantTAVIKScreenMarker::Awake() {
    m_mainCamera = eng::Camera::Main();
    m_pos = GetTransform().Position();
}

void BrevantTAVIKScreenMarker::Start() {
    BrevantTAVIKMarker::Start();
    UpdateMarker();
}

void BrevantTAVIKScreenMarker::LateUpdate() {
    UpdateMarker();
    m_pos = GetTransform().Position();
}

void BrevantTAVIKScreenMarker::UpdateMarker() {
    // A camera made after the marker (or a replaced one) is picked up rather than left unpinned.
    if (!m_mainCamera) m_mainCamera = eng::Camera::Main();
    eng::Camera* camera = m_mainCamera.Get();
    if (!camera) {
        if (!m_warned) {
            eng::Log::Warning("BrevantTAVIKScreenMarker '" + GetEntity().Name() +
                              "' found no main camera; left where it is");
            m_warned = true;
        }
        return;
    }
    m_zOffest = -camera->GetTransform().Position().z;
    const float w = static_cast<float>(eng::Screen::Width());
    const float h = static_cast<float>(eng::Screen::Height());
    glm::vec2 screen{w * 0.5f, h};
    switch (marker) {
    case Marker::Top: screen = {w * 0.5f, h}; break;
    case Marker::Left: screen = {0.0f, h * 0.5f}; break;
    case Marker::Bottom: screen = {w * 0.5f, 0.0f}; break;
    case Marker::Right: screen = {w, h * 0.5f}; break;
    }
    GetTransform().SetPosition(camera->ScreenToWorldPoint(glm::vec3(screen, m_zOffest)));
}

} // namespace Brevant::TAVIK
