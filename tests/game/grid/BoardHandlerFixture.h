#pragma once
// The battle scene loaded for board tests, past the first-play tutorial, with helpers to put
// shapes into the tray or onto the board and to drag through the real pointer path.

#include <vector>
#include "support/PointerInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"
#include "game/grid/BoardBattleFixture.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGBattleStatusNode.h"
#include "game/grid/BrevantGShapeTemplates.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"

namespace level_test {

class BoardHandlerTest : public BoardBattleTest {
protected:
    void SetUp() override {
        BoardBattleTest::SetUp();
        Progress::SetTUTShown(); // start at Home, as every launch after the first
    }

    /// Loads the battle scene with the test catalog; Stars sent to the top bar are counted.
    BrevantGLevelManager* LoadScene() {
        eng::SceneManager::LoadSceneNow(INGAME_SCENE);
        BrevantGLevelManager* lm = BrevantGLevelManager::I();
        if (!lm) return nullptr;
        lm->m_gameplayResources->SetContent(TestContent());
        lm->Links().collectCurrency = [this](Currency c, int amount, glm::vec2) {
            if (c == Currency::Star) m_stars += amount;
        };
        return lm;
    }

    /// The first cell the shape fits on with its anchor.
    static BrevantGird* FirstFit(BrevantGirdShape* shape) {
        BrevantGrid* grid = Board()->m_grid.Get();
        for (int i = 0; i < grid->GetMaxObj(); ++i)
            if (grid->CheckValidShape(shape, grid->GetGird(i))) return grid->GetGird(i);
        return nullptr;
    }

    /// Press, move past the drag threshold, release with the dragged point on `to`.
    static void Drag(glm::vec2 from, glm::vec2 to) { testing_support::DragThroughInput(from, to); }

    /// The first tray shape, carrying the test soldier card.
    static BrevantGirdShape* SoldierTrayShape(BrevantGLevelManager* lm, int lvl = 0) {
        const std::vector<BrevantGirdShape*> tray = Board()->m_shapeHandler->GetShapeList();
        if (tray.empty()) return nullptr;
        tray.front()->SetInfo(*lm->m_gameplayResources->GetShapeInfoByID(ShapeInfoType::Enemy, kSoldierId),
                              lvl);
        return tray.front();
    }

    /// A new tray shape of a template carrying a card (the tray lays it out in its row).
    static BrevantGirdShape* AddTrayShape(int templateId, const ShapeInfoData& card, int lvl = 0) {
        const ShapeTemplateDesc* desc = BrevantGShapeTemplates::Find(templateId);
        BrevantGirdShapeHandler* tray = Board()->m_shapeHandler.Get();
        if (!desc || !tray) return nullptr;
        BrevantGirdShape* shape =
            BrevantGShapeTemplates::Build(*desc, card.m_type, &tray->m_listHolder->GetEntity());
        shape->SetBoardHandler(Board());
        shape->SetInfo(card, lvl);
        tray->AddShape(shape);
        return shape;
    }

    /// Puts a shape straight onto the board with its anchor on a cell.
    static void PlaceOnBoard(BrevantGirdShape* shape, BrevantGird* cell) {
        ASSERT_TRUE(Board()->AddShapeToBoard(shape, cell));
        shape->SetGirdBoard(cell, true);
        Board()->UpdateBattleValues();
    }

    /// Presses on `from` and drags so the dragged point is held over `to` (no release); the
    /// pointer is then at the returned point.
    static glm::vec2 HoldOver(glm::vec2 from, glm::vec2 to) {
        const glm::vec2 lead{12.0f, 0.0f}; // the drag begins here, so the offset counts from it
        eng::Input::QueuePointerDown(from);
        Step();
        eng::Input::QueuePointerMove(from + lead);
        Step();
        eng::Input::QueuePointerMove((from + to) * 0.5f + lead);
        Step();
        eng::Input::QueuePointerMove(to + lead);
        Step();
        return to + lead;
    }

    static BrevantGBattleStatusNode* Node(ShapeInfoType kind) {
        return Board()->GetBattleCardNode(static_cast<int>(kind));
    }

    int m_stars = 0;
};

} // namespace level_test
