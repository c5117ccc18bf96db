#pragma once
// Scenes are built by functions registered under a name. Loading replaces the scene at the end
// of the frame and keeps persistent entities; an asynchronous load reports progress over a few
// frames and can hold its activation until allowed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// A scene load in progress.
class AsyncLoad {
public:
    /// 0 → 0.9 while loading; stays at 0.9 while activation is held; 1 once the scene is live.
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    /// When false, the load stops at 0.9 and the old scene stays until it is set true.
    bool allowSceneActivation = true;
    const std::string& SceneName() const { return m_scene; }

private:
    friend class SceneManager;
    std::string m_scene;
    float m_progress = 0.0f;
    int m_framesLoaded = 0;
    bool m_done = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Frames an asynchronous load spends before it is ready to activate.
    static constexpr int kAsyncLoadFrames = 3;

    /// Registers (or replaces) the builder of a scene.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    /// Replaces the scene at the end of this frame. An unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    /// Starts an asynchronous load; null (logged) for an unknown name.
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    /// Name of the scene that is live now ("" before the first load).
    static const std::string& ActiveSceneName();

    /// Engine, end of frame: advances loads and switches scenes.
    static void EndOfFrame();
    /// Loads a scene at once (start-up and tests; not from inside a frame, where it is logged
    /// and becomes a LoadScene).
    static void LoadSceneNow(std::string_view name);
    /// Forgets pending loads (engine reset); keeps the registered builders.
    static void ResetLoads();
};

} // namespace eng
