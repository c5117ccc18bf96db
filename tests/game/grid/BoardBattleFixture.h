#pragma once
// The battle scene with its board, driven through the real pointer path: the event system, the
// render hook that gives hit tests their draw depths, and the board's static state reset around
// each case.

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneRenderer.h"
#include "game/battle/LevelManagerFixture.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/GridData.h"

namespace level_test {

class BoardBattleTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        eng::Screen::SetSize(540, 960);
        eng::EventSystem::Install();
        // Hit tests need draw depths, which the renderer assigns every frame.
        m_renderHook =
            eng::Engine::AddHook(eng::FramePhase::Render, [this] { eng::SceneRenderer::Build(m_list); });
    }
    void TearDown() override {
        eng::Engine::RemoveHook(m_renderHook);
        LevelManagerTest::TearDown();
        eng::EventSystem::Uninstall();
    }

    static BrevantBoardHandler* Board() { return BrevantBoardHandler::I(); }

    /// A world point of the board canvas in screen points.
    static glm::vec2 ScreenOf(const glm::vec3& world) {
        const glm::vec3 s = Board()->m_canvas->ToScreen(world);
        return {s.x, s.y};
    }

    /// Press and release on a screen point, a frame each.
    static void Tap(glm::vec2 at) {
        eng::Input::QueuePointerDown(at);
        Step();
        eng::Input::QueuePointerUp(at);
        Step();
    }

    eng::RenderList m_list;
    int m_renderHook = 0;
};

} // namespace level_test
