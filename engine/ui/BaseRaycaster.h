#pragma once
// Something the EventSystem asks "what is under this point?". Registers with the EventSystem
// while enabled, unless a scene-wide raycaster that asks the others itself turns that off.

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Camera;

class BaseRaycaster : public Component {
public:
    /// Appends the hits at eventData.position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// The camera the hits are seen through (null for overlay).
    virtual Camera* EventCamera() const { return nullptr; }
    /// Priority among raycasters of different modules (higher first).
    virtual int SortOrderPriority() const { return INT_MIN; }
    /// Tie-break after SortOrderPriority (higher first).
    virtual int RenderOrderPriority() const { return INT_MIN; }

    /// True while the EventSystem asks this raycaster.
    bool IsRegistered() const { return m_registered; }
    /// Whether OnEnable registers with the EventSystem (takes effect at once while enabled).
    void SetRegisterWithEventSystem(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool m_registerWithEventSystem = true;

private:
    bool m_registered = false;
};

} // namespace eng
