#pragma once
// Menus ask this which control the player last pressed: the event system's selection, by entity,
// by class or by name, and they may clear it. One instance registers itself for the run's menus.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Brevant::TAVIK {

class BrevantTAVIKSelectionHelper : public eng::Component {
public:
    /// The registered instance, or null.
    static BrevantTAVIKSelectionHelper* I() { return s_i.Get(); }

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

    /// Forgets the instance (tests reset the engine between cases).
    static void ResetForTests() { s_i.Reset(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<BrevantTAVIKSelectionHelper> s_i;
};

} // namespace Brevant::TAVIK
