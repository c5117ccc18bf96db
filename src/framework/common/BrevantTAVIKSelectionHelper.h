#pragma once
// Menus ask this which control the player last pressed: the event system's selection, by entity,
// by class or by name, and they may clear it. One instance registers itself for the run's menus.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

namespace Brevant::TAVIK {

class BrevantTAVIKSelectionHelper : public eng::Component {
public:
    /// The registered instance, or null.
    static BrevantTAVIKSelectionHelper* I() { return s_instance.Get(); }

    /// The selected entity, or null.
    eng::Entity* GetSelected() const;
    /// The selection is exactly this entity (false for null).
    bool IsSelected(const eng::Entity* entity) const;
    /// The selected entity carries a T.
    template <class T>
    bool IsSelectedOfType() const {
        const eng::Entity* selected = GetSelected();
        return selected && selected->GetComponent<T>() != nullptr;
    }
    /// The selected entity has this name.
    bool IsSelectedNamed(std::string_view name) const;
    /// Nothing is selected afterwards.
    void ClearSelection();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<BrevantTAVIKSelectionHelper> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
};

} // namespace Brevant::TAVIK
