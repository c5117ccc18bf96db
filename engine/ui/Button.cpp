#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { TransitionTo(CurrentState(), true); }

void Button::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    TransitionTo(State::Normal, true);
}

bool Button::IsInteractable() const { return interactable && m_groups.Of(GetEntity()); }

Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (m_pointerDown && m_pointerInside) return State::Pressed;
    if (m_pointerInside) return State::Highlighted;
    return State::Normal;
}

glm::vec4 Button::StateColor(State state) const {
    glm::vec4 c = colors.normalColor;
    switch (state) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
    }
    return c * colors.colorMultiplier;
}

void Button::TransitionTo(State state, bool instant) {
    m_state = state;
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>(); // a graphic added after the button
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const glm::vec4 target = StateColor(state);
    if (instant || colors.fadeDuration <= 0.0f) {
        g->tint = target;
        m_fadeLength = 0.0f;
        m_fadeTime = 0.0f;
        return;
    }
    m_fadeFrom = g->tint;
    m_fadeTo = target;
    m_fadeTime = 0.0f;
    m_fadeLength = colors.fadeDuration;
}

void Button::Update() {
    // Groups above may lock or unlock the button at any time.
    if (State s = CurrentState(); s != m_state) TransitionTo(s, false);
    if (m_fadeLength <= 0.0f) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    m_fadeTime += Time::DeltaTime(); // real frame time: a paused game still fades its buttons
    const float t = std::min(1.0f, m_fadeTime / m_fadeLength);
    g->tint = m_fadeFrom + (m_fadeTo - m_fadeFrom) * t;
    if (t >= 1.0f) m_fadeLength = 0.0f;
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    m_pointerDown = true;
    if (State s = CurrentState(); s != m_state) TransitionTo(s, false);
}

void Button::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    if (State s = CurrentState(); s != m_state) TransitionTo(s, false);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    if (State s = CurrentState(); s != m_state) TransitionTo(s, false);
}

void Button::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    if (State s = CurrentState(); s != m_state) TransitionTo(s, false);
}

} // namespace eng
