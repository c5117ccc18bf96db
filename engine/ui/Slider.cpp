#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

float Slider::ClampValue(float value) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::nearbyint(value);
    return value;
}

float Slider::Value() const { return ClampValue(m_value); }

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning("Slider '" + Name() + "': ignored a value that is not a number");
        return;
    }
    const float old = Value();
    m_value = ClampValue(value);
    UpdateVisuals();
    if (notify && m_value != old) onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    if (std::fabs(range) < 1e-12f) return 0.0f;
    return (Value() - minValue) / range;
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) normalized = 0.0f;
    SetValue(minValue + std::clamp(normalized, 0.0f, 1.0f) * (maxValue - minValue));
}

bool Slider::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(GetEntity()); }

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        const glm::vec2 lo(0.0f, 0.0f), hi(n, 1.0f);
        if (fill->AnchorMin() != lo || fill->AnchorMax() != hi) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const glm::vec2 lo(n, 0.0f), hi(n, 1.0f);
        if (handle->AnchorMin() != lo || handle->AnchorMax() != hi) handle->SetAnchors(lo, hi);
    }
    m_shownNormalized = n;
}

void Slider::OnEnable() { UpdateVisuals(); }

// Range or references may have been changed directly; keep fill and handle in step.
void Slider::LateUpdate() { UpdateVisuals(); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The area the value spans: where the fill (or the handle) moves.
    const RectTransform* area = nullptr;
    for (const RectTransform* part : {fillRect.Get(), handleRect.Get()}) {
        if (!part || area) continue;
        if (Entity* parent = part->GetEntity().Parent()) area = parent->GetComponent<RectTransform>();
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const UiRect rect = area->GetRect();
    if (rect.width <= 0.0f) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  eventData.pressEventCamera.Get(), local))
        return;
    SetNormalizedValue((local.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A slider follows the finger from the first pixel.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(eventData);
}

} // namespace eng
