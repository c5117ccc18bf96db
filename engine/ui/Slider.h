#pragma once
// A horizontal value slider: value in [minValue, maxValue]; the fill rect's anchorMax.x and the
// handle's anchors follow the normalized value; pressing or dragging on it sets the value.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values snap to integers.
    bool wholeNumbers = false;
    bool interactable = true;
    /// Stretched from the left of its parent to the value.
    Ref<RectTransform> fillRect;
    /// Placed at the value along its parent.
    Ref<RectTransform> handleRect;
    /// Called with the new value whenever it changes.
    UiEvent<float> onValueChanged;

    /// The value, clamped to the range (and rounded for wholeNumbers).
    float Value() const;
    /// Sets the value (clamped, rounded); notifies listeners when it changed.
    void SetValue(float value);
    /// Sets the value without notifying listeners.
    void SetValueWithoutNotify(float value);
    /// The value mapped to 0..1 over the range (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    /// Own flag and every CanvasGroup up the tree.
    bool IsInteractable() const;
    /// Moves fill and handle to the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    /// Sets the value from a screen point along the fill or handle area.
    void SetFromPointer(const PointerEventData& eventData);

    float m_value = 0.0f;
    float m_shownNormalized = -1.0f; // what fill and handle show
};

} // namespace eng
