#include "framework/common/startup/BrevantTAVIKFirstLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/common/BrevantTAVIKUserData.h"
#include "framework/common/startup/BrevantTAVIKLogPolicy.h"

namespace Brevant::TAVIK {

void BrevantTAVIKFirstLoader::Awake() {
    BrevantTAVIKUserData::OpenGame();
    BrevantTAVIKLogPolicy::ApplyAtStartUp();
}

void BrevantTAVIKFirstLoader::Start() {
    m_startTime = static_cast<float>(eng::Time::TimeSinceStart());
    StartSequence(LoadGameScene());
}

eng::Sequence BrevantTAVIKFirstLoader::LoadGameScene() {
    co_await eng::EndOfFrame();
    if (m_sceneName.empty()) {
        eng::Log::Error("[FirstLoader] No scene to load");
        co_return;
    }
    m_async = eng::SceneManager::LoadSceneAsync(m_sceneName);
    if (!m_async) co_return;
    m_async->allowSceneActivation = false;
    while (m_async->Progress() <= 0.8f) co_await eng::NextFrame();
    co_await eng::Seconds(0.25f);
    m_async->allowSceneActivation = true;
}

} // namespace Brevant::TAVIK
