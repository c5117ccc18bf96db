#pragma once
// Fades and locks a whole UI subtree: alpha multiplies into every graphic below, interactable
// and blocksRaycasts switch buttons and hit tests off. Groups combine up the tree until one
// ignores its parents.

#include "engine/core/Component.h"

namespace eng {

class Entity;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the walk up: groups above this one have no say.
    bool ignoreParentGroups = false;

    /// The product of the enabled groups' alpha from the entity up.
    static float EffectiveAlpha(const Entity& entity);
    /// False when an enabled group from the entity up is not interactable.
    static bool IsInteractable(const Entity& entity);
    /// False when an enabled group from the entity up does not block raycasts.
    static bool BlocksRaycasts(const Entity& entity);
};

} // namespace eng
