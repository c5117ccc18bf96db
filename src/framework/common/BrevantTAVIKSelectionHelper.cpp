#include "framework/common/BrevantTAVIKSelectionHelper.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/EventSystem.h"

namespace Brevant::TAVIK {

const eng::StaticReset BrevantTAVIKSelectionHelper::s_reset("BrevantTAVIKSelectionHelper",
                                                            [] { s_instance.Reset(); });

void BrevantTAVIKSelectionHelper::Awake() {
    // The event system is the engine's own; without it nothing is ever selected.
    if (!eng::EventSystem::Installed())
        eng::Log::Warning("[SelectionHelper] No event system: nothing will be selected");
    s_instance = this;
}

void BrevantTAVIKSelectionHelper::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

eng::Entity* BrevantTAVIKSelectionHelper::GetSelected() const { return eng::EventSystem::CurrentSelected(); }

bool BrevantTAVIKSelectionHelper::IsSelected(const eng::Entity* entity) const {
    return entity && GetSelected() == entity;
}

bool BrevantTAVIKSelectionHelper::IsSelectedNamed(std::string_view name) const {
    const eng::Entity* selected = GetSelected();
    return selected && selected->Name() == name;
}

void BrevantTAVIKSelectionHelper::ClearSelection() { eng::EventSystem::SetSelected(nullptr); }

} // namespace Brevant::TAVIK
