#include "engine/core/SceneManager.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

struct ManagerState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string pendingSingle;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

void Switch(const std::string& name) {
    auto& state = State();
    auto it = state.builders.find(name);
    if (it == state.builders.end()) return;
    Scene& scene = Scene::Current();
    scene.Clear(false);
    scene.SetName(name);
    try {
        it->second();
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + name + "' failed: " + e.what());
    }
}

} // namespace

void SceneManager::Register(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().builders.find(name) != State().builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("There is no scene named '" + std::string(name) + "'");
        return;
    }
    State().pendingSingle = std::string(name);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("There is no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->m_scene = std::string(name);
    State().asyncLoads.push_back(load);
    return load;
}

const std::string& SceneManager::ActiveSceneName() { return Scene::Current().Name(); }

void SceneManager::EndOfFrame() {
    auto& state = State();
    if (!state.pendingSingle.empty()) {
        std::string name = std::move(state.pendingSingle);
        state.pendingSingle.clear();
        Switch(name);
        return;
    }
    // Loads run one at a time, in the order they were asked for.
    if (state.asyncLoads.empty()) return;
    auto load = state.asyncLoads.front();
    if (load->m_framesLoaded < kAsyncLoadFrames) {
        ++load->m_framesLoaded;
        load->m_progress = 0.9f * static_cast<float>(load->m_framesLoaded) / kAsyncLoadFrames;
        return;
    }
    if (!load->allowSceneActivation) return;
    state.asyncLoads.erase(state.asyncLoads.begin());
    Switch(load->m_scene);
    load->m_progress = 1.0f;
    load->m_done = true;
}

void SceneManager::LoadSceneNow(std::string_view name) {
    // Inside a frame the old scene would be torn down under the code that is running it.
    ENG_ASSERT(!Engine::InFrame(),
               "LoadSceneNow('" + std::string(name) + "') was called from inside a frame");
    if (Engine::InFrame()) {
        Log::Error("LoadSceneNow('" + std::string(name) +
                   "') was called from inside a frame; it loads at the end of the frame instead");
        LoadScene(name);
        return;
    }
    if (!IsRegistered(name)) {
        Log::Error("There is no scene named '" + std::string(name) + "'");
        return;
    }
    Switch(std::string(name));
}

void SceneManager::ResetLoads() {
    State().pendingSingle.clear();
    State().asyncLoads.clear();
}

} // namespace eng
