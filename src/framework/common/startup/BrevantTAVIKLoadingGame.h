#pragma once
// A loading-scene component that loads the next scene in the background and holds it back until
// an app-open ad had its chance: activation comes as soon as one was shown (after at least half a
// second), at 7 s while one is on screen, else at 10 s of real time.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

namespace eng {
class AsyncLoad;
}

namespace Brevant::TAVIK {

class BrevantTAVIKLoadingGame : public eng::Component {
public:
    /// Set once this component activated the game scene; false at launch.
    static inline bool IsGameLoaded = false;

    /// The scene to load (set by the scene's layout).
    std::string m_nextScene;
    std::shared_ptr<eng::AsyncLoad> m_async;
    /// Real time when the load began.
    float m_fTimer = 0.0f;
    /// An app-open ad has been shown, or none will be waited for.
    bool m_openAdShown = false;
    /// Reset after each attempt to show the app-open ad.
    int m_checkCount = 0;

    /// Routes a scene entered directly through the loading scene: loads it and answers true
    /// while the game was never loaded, else false and nothing happens.
    static bool CheckLoadGame();
    /// Real seconds since launch.
    static float GetTimeSinceLoaded();

protected:
    void Start() override;
    void Update() override;

private:
    static const eng::StaticReset s_reset;
};

} // namespace Brevant::TAVIK
