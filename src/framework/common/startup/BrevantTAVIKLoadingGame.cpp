#include "framework/common/startup/BrevantTAVIKLoadingGame.h"

#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant::TAVIK {

const eng::StaticReset BrevantTAVIKLoadingGame::s_reset("BrevantTAVIKLoadingGame",
                                                        [] { IsGameLoaded = false; });

namespace {
constexpr float kAdFirstTry = 1.5f;
constexpr float kAdTimeout = 7.0f;
constexpr float kEarliest = 0.5f;
constexpr float kLatest = 10.0f;
} // namespace

bool BrevantTAVIKLoadingGame::CheckLoadGame() {
    if (IsGameLoaded) return false;
    eng::SceneManager::LoadScene(LOADING_SCENE);
    return true;
}

float BrevantTAVIKLoadingGame::GetTimeSinceLoaded() {
    return static_cast<float>(eng::Time::TimeSinceStart());
}

void BrevantTAVIKLoadingGame::Start() {
    m_async = eng::SceneManager::LoadSceneAsync(m_nextScene);
    if (m_async) m_async->allowSceneActivation = false;
    m_fTimer = GetTimeSinceLoaded();
    m_openAdShown = false;
}

void BrevantTAVIKLoadingGame::Update() {
    if (!m_async || m_async->allowSceneActivation || m_async->Progress() < 0.8f) return;
    const float now = GetTimeSinceLoaded();
    BrevantTAVIKAdsHandler* ads = BrevantTAVIKAdsHandler::Instance();

    if (!m_openAdShown && now >= kAdFirstTry) {
        if (ads && ads->IsOpenAdLoaded()) m_openAdShown = ads->ShowOpenAd(kAdTimeout);
        m_checkCount = 0;
    }

    bool activate = false;
    if (now <= kEarliest)
        activate = false;
    else if (ads && ads->IsOpenAdShowing())
        activate = now >= kAdTimeout;
    else
        activate = m_openAdShown || now >= kLatest;
    if (!activate) return;

    m_async->allowSceneActivation = true;
    IsGameLoaded = true;
    m_async.reset();
    if (BrevantTAVIKUIPopUp* popUp = BrevantTAVIKUIPopUp::Existing()) popUp->HideWaitingIcon(0.0f);
}

} // namespace Brevant::TAVIK
