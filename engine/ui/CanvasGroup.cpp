#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"

namespace eng {
namespace {

// Visits the enabled groups from the entity up, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const Entity& entity, Fn&& fn) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        bool stop = false;
        if (!e->MightHave<CanvasGroup>()) continue;
        for (const auto& c : e->Components()) {
            if (c->IsPendingDestroy()) continue;
            CanvasGroup* g = c->As<CanvasGroup>();
            if (!g || !g->Enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const Entity& entity) {
    float a = 1.0f;
    ForEachGroup(entity, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::IsInteractable(const Entity& entity) {
    bool result = true;
    ForEachGroup(entity, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const Entity& entity) {
    bool result = true;
    ForEachGroup(entity, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

bool KeptInteractable::Of(const Entity& entity) const {
    const auto now = VersionStamp<GroupFlagsVersion>::Now();
    if (!(m_stamp == now)) {
        m_value = CanvasGroup::IsInteractable(entity);
        m_stamp = now;
    }
    return m_value;
}

} // namespace eng
