#include "framework/common/startup/BrevantTAVIKGameLoader.h"

#include "engine/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/common/startup/BrevantTAVIKLogPolicy.h"
#include "framework/ui/BrevantTAVIKRadiusRaycastHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"

namespace Brevant::TAVIK {

void BrevantTAVIKGameLoader::Awake() {
    eng::AppSettings::SetMultiTouchEnabled(false);
    eng::AppSettings::SetTargetFrameRate(60);
    BrevantTAVIKLogPolicy::ApplyAtStartUp();
    BrevantTAVIKSingleton<BrevantTAVIKAdsHandler>::Initialize();
    if (!BrevantTAVIKUIHandler::I()) {
        if (UIPrefab && UIPrefab->Valid()) {
            // The registry keeps itself across scene loads once it wakes.
            UIPrefab->Instantiate();
        } else {
            eng::Log::Error("[GameLoader] No page registry template: the game runs without menus");
        }
    }
}

void BrevantTAVIKGameLoader::Start() {
    if (BrevantTAVIKAdsHandler* ads = BrevantTAVIKAdsHandler::Instance()) ads->HideBanner();
}

} // namespace Brevant::TAVIK
