#pragma once
// The board as the battle screen lays it out, on a 540×960 overlay canvas (scale 1, so canvas
// units from the centre plus (270, 480) are screen pixels): a grid, the board's shape holders,
// a plain tray standing in for the real one, a level manager in the Board state, the real
// EventSystem and the scene renderer assigning draw depths every frame.

#include <algorithm>
#include <memory>
#include <vector>
#include "support/PointerInput.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardDrop.h"
#include "game/grid/BrevantGShapeTemplates.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGrid.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/ProgressFixture.h"

namespace board_test {

using namespace Brevant;

/// Where the grid's centre sits on the canvas.
constexpr glm::vec2 kGridCentre{0.0f, 150.0f};
/// Where the tray lines up its shapes.
constexpr glm::vec2 kTrayCentre{0.0f, -250.0f};

class BoardScene : public testing_support::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        eng::Haptics::SetBackend(std::make_unique<eng::RecordingHaptics>());
        eng::Screen::SetSize(540, 960);
        eng::EventSystem::Install();
        m_renderHook =
            eng::Engine::AddHook(eng::FramePhase::Render, [this] { eng::SceneRenderer::Build(m_list); });

        eng::Entity* canvasEntity = eng::Entity::Create("BoardCanvas");
        m_canvasRect = &canvasEntity->AddComponent<eng::RectTransform>();
        canvasEntity->AddComponent<eng::Canvas>();
        canvasEntity->AddComponent<eng::GraphicRaycaster>();
        m_canvas = canvasEntity;
        BrevantGirdShape::SetCanvasRect(m_canvasRect);

        eng::Entity* gridEntity = Child("Grid", kGridCentre);
        m_grid = &gridEntity->AddComponent<BrevantGrid>();
        m_grid->m_girdHolder = gridEntity;
        m_grid->m_girdPrefab = &BrevantGShapeTemplates::GirdPrefab();

        eng::Entity* boardEntity = eng::Entity::Create("Board");
        m_board = &boardEntity->AddComponent<BrevantBoardDrop>();
        m_board->m_grid = m_grid;
        m_board->m_boardShapeHolder = Child("BoardShapes", {0, 0});
        m_tray = Child("Tray", kTrayCentre);
        m_board->m_shapeDragHolder = Child("DragHolder", {0, 0});
        m_board->m_tray.listHolder = [this] { return m_tray; };
        m_board->m_tray.addShape = [this](BrevantGirdShape* s) { TrayAdd(s); };
        m_board->m_tray.removeShape = [this](BrevantGirdShape* s) {
            m_trayShapes.erase(std::remove(m_trayShapes.begin(), m_trayShapes.end(), s), m_trayShapes.end());
        };

        eng::Entity* lmEntity = eng::Entity::Create("LevelManager");
        {
            eng::LogCapture noCastles; // the board needs none; the level manager says they are missing
            m_levelManager = &lmEntity->AddComponent<BrevantGLevelManager>();
        }
        Step();
        m_levelManager->m_gameStatus = GameStatus::Board;
    }

    void TearDown() override {
        eng::Engine::RemoveHook(m_renderHook);
        ProgressTest::TearDown();
        eng::EventSystem::Uninstall();
    }

    eng::Entity* Child(const char* name, glm::vec2 position) {
        eng::Entity* e = eng::Entity::Create(name, m_canvas);
        e->AddComponent<eng::RectTransform>().SetAnchoredPosition(position);
        return e;
    }

    /// Builds the grid the way the board does for `openCells` open cells.
    void BuildBoard(int openCells) {
        int rows = 0, cols = 0;
        BrevantGrid::GetBoardSize(openCells, rows, cols);
        m_grid->CreateGrid(rows, cols);
        m_grid->LockedGird(openCells);
    }

    static ShapeInfoData Card(ShapeInfoType kind = ShapeInfoType::Enemy, int id = 0) {
        return ShapeInfoData(kind, id, 5.0f, 5.0f, 4.0f);
    }

    /// A shape of a shipped template with a card, put into the tray.
    BrevantGirdShape* MakeTrayShape(int templateId, int lvl, ShapeInfoData card = Card()) {
        const ShapeTemplateDesc* desc = BrevantGShapeTemplates::Find(templateId);
        EXPECT_NE(desc, nullptr) << "template " << templateId;
        if (!desc) return nullptr;
        BrevantGirdShape* shape = BrevantGShapeTemplates::Build(*desc, card.m_type, m_tray);
        shape->SetBoardHandler(m_board);
        shape->SetInfo(card, lvl);
        TrayAdd(shape);
        return shape;
    }

    /// A shape placed straight onto the board with its anchor on a cell (snapped).
    BrevantGirdShape* MakeBoardShape(int templateId, int lvl, int cell, ShapeInfoData card = Card()) {
        BrevantGirdShape* shape = MakeTrayShape(templateId, lvl, card);
        EXPECT_TRUE(m_board->AddShapeToBoard(shape, m_grid->GetGird(cell)));
        shape->SetGirdBoard(m_grid->GetGird(cell), true);
        return shape;
    }

    void TrayAdd(BrevantGirdShape* shape) {
        if (std::find(m_trayShapes.begin(), m_trayShapes.end(), shape) != m_trayShapes.end()) return;
        m_trayShapes.push_back(shape);
        shape->GetEntity().SetParent(m_tray, false);
        const float x = static_cast<float>(m_trayShapes.size() - 1) * 150.0f - 150.0f;
        shape->GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
    }

    bool InTray(const BrevantGirdShape* shape) const {
        return std::find(m_trayShapes.begin(), m_trayShapes.end(), shape) != m_trayShapes.end();
    }

    /// Screen point of a world point (the overlay canvas's world space is screen space).
    static glm::vec2 Screen(const glm::vec3& world) { return {world.x, world.y}; }

    /// Press, move past the drag threshold, release with the dragged point on `to`.
    static void Drag(glm::vec2 from, glm::vec2 to) { testing_support::DragThroughInput(from, to); }

    /// Drags a shape by its anchor cell onto a point.
    static void DragShape(const BrevantGirdShape* shape, glm::vec2 to) {
        Drag(Screen(shape->GetFirstGird()->GetPos()), to);
    }

    eng::Entity* m_canvas = nullptr;
    eng::RectTransform* m_canvasRect = nullptr;
    eng::Entity* m_tray = nullptr;
    BrevantGrid* m_grid = nullptr;
    BrevantBoardDrop* m_board = nullptr;
    BrevantGLevelManager* m_levelManager = nullptr;
    std::vector<BrevantGirdShape*> m_trayShapes;
    eng::RenderList m_list;

private:
    int m_renderHook = 0;
};

} // namespace board_test
