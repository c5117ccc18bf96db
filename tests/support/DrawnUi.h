#pragma once
// What scene tests of pages need around the engine: a 540×960 screen, the event system (root
// canvases follow the screen, input is processed), and the render list built every frame by the
// real builder, so hit tests see the graphics' real depths.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SceneRenderer.h"

namespace testing_support {

class DrawnUi {
public:
    void Install() {
        eng::Screen::SetSize(540, 960);
        eng::EventSystem::Install();
        m_list = std::make_shared<eng::RenderList>();
        auto list = m_list;
        m_renderHook =
            eng::Engine::AddHook(eng::FramePhase::Render, [list] { eng::SceneRenderer::Build(*list); });
    }
    /// Before the engine's own teardown.
    void StopDrawing() { eng::Engine::RemoveHook(m_renderHook); }
    /// After it.
    static void UninstallEvents() { eng::EventSystem::Uninstall(); }

private:
    std::shared_ptr<eng::RenderList> m_list;
    int m_renderHook = 0;
};

} // namespace testing_support
