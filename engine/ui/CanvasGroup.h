#pragma once
// Fades and locks a whole UI subtree: alpha multiplies into every graphic below, interactable
// and blocksRaycasts switch buttons and hit tests off. Groups combine up the tree until one
// ignores its parents.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Versioned.h"
#include "engine/ui/LayoutVersion.h"

namespace eng {

class Entity;

/// Moves whenever any group's interactable, blocksRaycasts or ignoreParentGroups changes.
struct GroupFlagsVersion {
    static inline std::uint64_t version = 0;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    Versioned<bool, GroupFlagsVersion> interactable = true;
    Versioned<bool, GroupFlagsVersion> blocksRaycasts = true;
    /// Stops the walk up: groups above this one have no say.
    Versioned<bool, GroupFlagsVersion> ignoreParentGroups = false;

    /// The product of the enabled groups' alpha from the entity up.
    static float EffectiveAlpha(const Entity& entity);
    /// False when an enabled group from the entity up is not interactable.
    static bool IsInteractable(const Entity& entity);
    /// False when an enabled group from the entity up does not block raycasts.
    static bool BlocksRaycasts(const Entity& entity);
};

/// CanvasGroup::IsInteractable of one entity, kept until a group's flag, a component's switch or
/// the tree changes anywhere: a button asks it every frame, and it seldom changes.
class KeptInteractable {
public:
    bool Of(const Entity& entity) const;

private:
    mutable VersionStamp<GroupFlagsVersion> m_stamp;
    mutable bool m_value = true;
};

} // namespace eng
