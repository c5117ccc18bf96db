#include "framework/common/startup/BrevantTAVIKFirstLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/common/BrevantTAVIKUserData.h"
#include "game/BrevantGScenes.h"

namespace Brevant::TAVIK {

void BrevantTAVIKFirstLoader::Awake() {
    BrevantTAVIKUserData::OpenGame();
#if defined(BASTION_RELEASE_BUILD)
    // Release builds play without a log; development and test builds keep it.
    eng::Log::SetEnabled(false);
#endif
}

void BrevantTAVIKFirstLoader::Start() {
    m_startTime = static_cast<float>(eng::Time::TimeSinceStart());
    StartSequence(LoadGameScene());
}

eng::Sequence BrevantTAVIKFirstLoader::LoadGameScene() {
    co_await eng::EndOfFrame();
    m_async = eng::SceneManager::LoadSceneAsync(INGAME_SCENE);
    if (!m_async) co_return;
    m_async->allowSceneActivation = false;
    while (m_async->Progress() <= 0.8f) co_await eng::NextFrame();
    co_await eng::Seconds(0.25f);
    m_async->allowSceneActivation = true;
}

} // namespace Brevant::TAVIK
