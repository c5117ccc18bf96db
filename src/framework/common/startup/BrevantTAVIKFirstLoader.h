#pragma once
// The loading scene's first loader: counts the run, then loads the game scene in the background
// and lets it take over once it is nearly ready. Whoever builds the loading scene names the game
// scene.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace Brevant::TAVIK {

class BrevantTAVIKFirstLoader : public eng::Component {
public:
    /// The scene to load.
    std::string m_sceneName;
    /// The pending scene load.
    std::shared_ptr<eng::AsyncLoad> m_async;
    /// Engine clock at start (nothing reads it).
    float m_startTime = 0.0f;

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Sequence LoadGameScene();
};

} // namespace Brevant::TAVIK
