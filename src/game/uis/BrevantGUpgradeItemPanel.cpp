#include "game/uis/BrevantGUpgradeItemPanel.h"

#include "engine/core/Log.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/uis/BrevantGStatusButtonHelper2.h"

namespace Brevant {

BrevantGGameplayResources* BrevantGUpgradeItemPanel::Catalogs(const eng::Ref<BrevantGGameplayResources>& own) {
    if (BrevantGGameplayResources* catalogs = own.Get()) return catalogs;
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I()) return lm->m_gameplayResources.Get();
    return nullptr;
}

bool BrevantGUpgradeItemPanel::Charge(const eng::Ref<BrevantGStatusButtonHelper2>& price) {
    if (BrevantGStatusButtonHelper2* button = price.Get(); button && button->Buy()) return true;
    eng::Log::Info(NOT_ENOUGH_LOG);
    return false;
}

void BrevantGUpgradeItemPanel::PlayUpgradeSound() { TAVIK::BrevantTAVIKAudioManager::Play(UPGRADE_SOUND); }

} // namespace Brevant
