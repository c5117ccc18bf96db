/*
 * The templates build entity trees through prefab builders, and the BoardTrayTest fixture wires
 * them into a live board, grid, tray and unit catalog. Control starts in SetUp, which creates the
 * board side first, then the tray and catalog, and links the tray to the board last. Tests then
 * ask for shapes by template id through TrayShape, which takes the card data from the catalog, and
 * move them with PlaceHolder. The fixture owns the templates and the board and tray hold their
 * addresses, so the templates must stay where they are for the length of a test.
 */
#pragma once
// A tray, a small board and shape templates built in code, for the tray, reroll and board record
// tests. Shapes use cells of the board pitch, so a template is 52.5 units per column wide.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/grid/BrevantBoardDrop.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"
#include "game/grid/GridData.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/ProgressFixture.h"

namespace board_tray_test {

using Cells = std::vector<std::pair<int, int>>; // (row, col)

// The builder captures id and cells by value, so it does not depend on the arguments still being
// alive. The tree is root, Holder, then Scale with the cells. The card hangs from Holder beside
// Scale, so a scale set on the Scale entity does not reach it.
inline eng::Prefab MakeShapeTemplate(int id, Cells cells) {
    return eng::Prefab("Shape" + std::to_string(id), [id, cells](eng::Entity& root) {
        root.AddComponent<eng::RectTransform>();
        auto& shape = root.AddComponent<Brevant::BrevantGirdShape>();
        shape.m_id = id;
        eng::Entity* holder = eng::Entity::Create("Holder", &root);
        shape.m_holder = &holder->AddComponent<eng::RectTransform>();
        eng::Entity* scale = eng::Entity::Create("Scale", holder);
        shape.m_scaleHolder = &scale->AddComponent<eng::RectTransform>();
        for (const auto& [row, col] : cells) {
            eng::Entity* cell = eng::Entity::Create("Cell", scale);
            cell->AddComponent<eng::RectTransform>().SetSize(
                {Brevant::BrevantGird::SIZE, Brevant::BrevantGird::SIZE});
            auto& gird = cell->AddComponent<Brevant::BrevantGird>();
            // Only the row and column are recorded; this builder gives the cell no position.
            gird.m_row = row;
            gird.m_col = col;
        }
        eng::Entity* card = eng::Entity::Create("Card", holder);
        card->AddComponent<eng::RectTransform>();
        card->AddComponent<Brevant::BrevantShapeInfo>();
        // Runs last, when the cells and the card are already under the root, so it sees the
        // finished hierarchy.
        shape.OnValidate();
    });
}

inline eng::Prefab MakeCellTemplate() {
    return eng::Prefab("Cell", [](eng::Entity& root) {
        root.AddComponent<eng::RectTransform>().SetSize(
            {Brevant::BrevantGird::SIZE, Brevant::BrevantGird::SIZE});
        root.AddComponent<Brevant::BrevantGird>();
    });
}

/// Unit types 0..2, one health and one shield card.
inline Brevant::BrevantGGameplayResources::Content SmallCatalog() {
    using Brevant::ShapeInfoData;
    using Brevant::ShapeInfoType;
    Brevant::BrevantGGameplayResources::Content c;
    for (int id : {0, 1, 2}) {
        Brevant::BrevantGGameplayResources::UnitGroupDesc group;
        group.m_id = id;
        // Only the third number varies with the id: 5, 6 and 7 for units 0, 1 and 2.
        group.m_info = ShapeInfoData(ShapeInfoType::Enemy, id, 5.0f + static_cast<float>(id), 20.0f, 4.0f);
        Brevant::BrevantGGameplayResources::UnitDesc body;
        body.m_name = "U" + std::to_string(id);
        // The same body three times gives each unit levels 0 to 2, so a merge from level 0 has a
        // next level to go to.
        group.m_levels = {body, body, body};
        c.m_units.push_back(group);
    }
    // Both cards have id 0, as the first unit has, so a lookup needs the type together with the
    // id.
    c.m_datas = {ShapeInfoData(ShapeInfoType::Health, 0, 5.0f, 0.0f, 5.0f),
                 ShapeInfoData(ShapeInfoType::Shield, 0, 4.0f, 0.0f, 5.0f)};
    return c;
}

class BoardTrayTest : public testing_support::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        eng::Entity* root = eng::Entity::Create("Board");
        m_board = &root->AddComponent<Brevant::BrevantBoardDrop>();
        eng::Entity* gridEntity = eng::Entity::Create("Grid", root);
        m_grid = &gridEntity->AddComponent<Brevant::BrevantGrid>();
        m_grid->m_girdHolder = eng::Entity::Create("Cells", gridEntity);
        m_grid->m_girdPrefab = &m_cellTemplate;
        m_board->m_grid = m_grid;
        m_board->m_boardShapeHolder = eng::Entity::Create("BoardShapes", root);

        eng::Entity* trayEntity = eng::Entity::Create("Tray");
        trayEntity->AddComponent<eng::RectTransform>();
        m_tray = &trayEntity->AddComponent<Brevant::BrevantGirdShapeHandler>();
        eng::Entity* list = eng::Entity::Create("List", trayEntity);
        m_tray->m_listHolder = &list->AddComponent<eng::RectTransform>();
        // The list position of each template equals its id here. No template has a higher id than
        // 2, which the unknown-template test relies on.
        m_tray->m_shapePrefabs = {&m_single, &m_domino, &m_corner};
        m_catalogEntity = eng::Entity::Create("Catalog");
        auto& catalog = m_catalogEntity->AddComponent<Brevant::BrevantGGameplayResources>();
        catalog.SetContent(SmallCatalog());
        m_catalog = &catalog;
        m_tray->m_gameplayResources = m_catalog;
        // Linking comes after the board has its grid and shape holder, and the tray its list,
        // templates and catalog.
        m_tray->LinkBoard(m_board);
    }

    /// A tray shape of template id carrying a soldier card of unit type unitId at a level.
    Brevant::BrevantGirdShape* TrayShape(int id, int unitId = 0, int lvl = 0) {
        Brevant::BrevantGirdShape* shape = m_tray->GetShape(m_board, id);
        // The catalog result is dereferenced unchecked, so unitId must be 0, 1 or 2. An unknown
        // template id gives a null shape instead, which is passed on to the caller.
        if (shape) shape->SetInfo(*m_catalog->GetShapeInfoByID(Brevant::ShapeInfoType::Enemy, unitId), lvl);
        return shape;
    }
    static void PlaceHolder(Brevant::BrevantGirdShape* shape, glm::vec3 world) {
        // Moves the holder in world space and leaves the shape's root, and so its slot in the row,
        // where it was.
        shape->m_holder->GetTransform().SetPosition(world);
    }

    eng::Prefab m_cellTemplate = MakeCellTemplate();
    eng::Prefab m_single = MakeShapeTemplate(0, {{0, 0}});
    eng::Prefab m_domino = MakeShapeTemplate(1, {{0, 0}, {0, 1}});
    // Three cells in an L: one in row 0 and two in row 1, with (0, 1) left open.
    eng::Prefab m_corner = MakeShapeTemplate(2, {{0, 0}, {1, 0}, {1, 1}});
    Brevant::BrevantBoardDrop* m_board = nullptr;
    Brevant::BrevantGrid* m_grid = nullptr;
    Brevant::BrevantGirdShapeHandler* m_tray = nullptr;
    eng::Entity* m_catalogEntity = nullptr;
    Brevant::BrevantGGameplayResources* m_catalog = nullptr;
};

} // namespace board_tray_test
