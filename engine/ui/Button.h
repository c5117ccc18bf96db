#pragma once
// A clickable UI element: tints its target graphic by state (normal, highlighted, pressed,
// disabled), fading over real frame time, and invokes onClick on a click while interactable.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace eng {

/// The tints of a button's states and the fade between them.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    /// The button's own switch (CanvasGroups above can also lock it).
    bool interactable = true;
    /// The graphic the tint goes on (the Graphic on the same entity when left empty).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    UiEvent<> onClick;

    /// Own flag and every CanvasGroup up the tree.
    bool IsInteractable() const;
    /// The state the tint currently heads for.
    State CurrentState() const;
    /// Invokes onClick as a click would (only when active and interactable).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    glm::vec4 StateColor(State state) const;
    /// Starts heading for the state's tint (at once when instant or no fade).
    void TransitionTo(State state, bool instant);

    bool m_pointerDown = false;
    bool m_pointerInside = false;
    State m_state = State::Normal;
    glm::vec4 m_fadeFrom{1.0f};
    glm::vec4 m_fadeTo{1.0f};
    float m_fadeTime = 0.0f;
    float m_fadeLength = 0.0f;
    KeptInteractable m_groups; // what the CanvasGroups above say
};

} // namespace eng
