#include "game/grid/GridData.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/grid/BrevantBoardDrop.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"

namespace Brevant {

ENG_JSON_RECORD_DEFINE(GridData::ShapeData, m_shapeID, m_info, m_gridList)
ENG_JSON_RECORD_DEFINE(GridData, m_rowLen, m_colLen, m_boardShapes)

std::unique_ptr<GridData> GridData::s_instance;

// ---- ShapeData ----------------------------------------------------------------------------

GridData::ShapeData::ShapeData() = default;

GridData::ShapeData::ShapeData(const BrevantGirdShape* shape) {
    Reset();
    GetDataFromShape(shape);
}

void GridData::ShapeData::Reset() {
    m_shapeID = -1;
    m_gridList.clear();
    m_info.ResetMe();
}

void GridData::ShapeData::GetDataFromShape(const BrevantGirdShape* shape) {
    if (!shape) {
        Reset();
        return;
    }
    m_shapeID = shape->m_id;
    if (const BrevantShapeInfo* card = shape->m_shapeEnemyInfo.Get())
        m_info.CopyForSave(card->m_info);
    else
        m_info.ResetMe();
    m_gridList.clear();
    for (const auto& cell : shape->m_boardGirdList)
        if (const BrevantGird* gird = cell.Get()) m_gridList.push_back(gird->m_index);
}

bool GridData::ShapeData::IsEmpty() const {
    return m_shapeID == -1 || m_info.m_type == ShapeInfoType::Invalid || m_gridList.empty();
}

// ---- GirdData -----------------------------------------------------------------------------

GridData::GirdData::GirdData() = default;

void GridData::GirdData::Reset() {
    m_shapeID = -1;
    m_info.ResetMe();
}

void GridData::GirdData::GetDataFromShape(const BrevantGirdShape* shape) {
    if (!shape) {
        Reset();
        return;
    }
    m_shapeID = shape->m_id;
    if (const BrevantShapeInfo* card = shape->m_shapeEnemyInfo.Get())
        m_info.CopyForSave(card->m_info);
    else
        m_info.ResetMe();
}

bool GridData::GirdData::IsEmpty() const {
    return m_shapeID == -1 || m_info.m_type == ShapeInfoType::Invalid;
}

// ---- GridData -----------------------------------------------------------------------------

GridData& GridData::I() {
    if (!s_instance) {
        s_instance = std::make_unique<GridData>();
        s_instance->Init();
    }
    return *s_instance;
}

const eng::StaticReset GridData::s_reset("GridData", [] { s_instance.reset(); });

void GridData::Init() {
    const std::string text = eng::Prefs::GetString(GRID_DATA, "");
    if (text.empty()) {
        Reset();
        return;
    }
    std::optional<GridData> stored = eng::FromJson<GridData>(text);
    if (!stored) {
        eng::Log::Warning("Board record: the stored text could not be read; the board starts empty");
        Reset();
        return;
    }
    m_rowLen = stored->m_rowLen;
    m_colLen = stored->m_colLen;
    m_boardShapes = std::move(stored->m_boardShapes);
    m_isDirty = false;
}

void GridData::Reset() {
    m_rowLen = -1;
    m_colLen = -1;
    m_boardShapes.clear();
    m_isDirty = true;
}

bool GridData::LazyInit(const BrevantBoardDrop* boardHandler) {
    const BrevantGrid* grid = boardHandler ? boardHandler->m_grid.Get() : nullptr;
    if (!grid) {
        eng::Log::Warning("Board record: no board grid to match; the record is reset");
        Reset();
        return false;
    }
    if (m_rowLen == grid->GetRowLength() && m_colLen == grid->GetColLength()) return true;
    Reset();
    m_rowLen = grid->GetRowLength();
    m_colLen = grid->GetColLength();
    return false;
}

bool GridData::CheckValid(const BrevantBoardDrop* boardHandler) {
    const bool valid = LazyInit(boardHandler);
    if (!valid) UpdateBoardShapes(boardHandler);
    return valid;
}

void GridData::UpdateBoardShapes(const BrevantBoardDrop* boardHandler) {
    LazyInit(boardHandler);
    m_boardShapes.clear();
    if (boardHandler) {
        for (const auto& ref : boardHandler->m_shapes) {
            const BrevantGirdShape* shape = ref.Get();
            if (!shape) continue;
            ShapeData data(shape);
            if (!data.IsEmpty()) m_boardShapes.push_back(std::move(data));
        }
    }
    m_isDirty = true;
    Save();
}

std::string GridData::ToJsonText() const { return eng::ToJson(*this); }

void GridData::Save() {
    m_isDirty = false;
    eng::Prefs::SetString(GRID_DATA, ToJsonText());
}

void GridData::SaveGrid() {
    GridData& record = I();
    if (!record.m_isDirty) return;
    record.Save();
}

int GridData::RestoreBoard(BrevantBoardDrop* boardHandler, BrevantGirdShapeHandler* tray,
                           const BrevantGGameplayResources* catalog) const {
    BrevantGrid* grid = boardHandler ? boardHandler->m_grid.Get() : nullptr;
    if (!grid || !tray || !catalog) {
        eng::Log::Warning("Board record: board, tray or catalog missing; nothing restored");
        return 0;
    }
    int restored = 0;
    for (const ShapeData& entry : m_boardShapes) {
        if (entry.IsEmpty()) {
            eng::Log::Info("ShapeEmpty");
            continue;
        }
        // The writer never produces these; a hand-edited or stale record must not break the board.
        const ShapeInfoData* info = catalog->GetShapeInfoByID(entry.m_info.m_type, entry.m_info.m_id);
        if (!info || !tray->GetShapePrefab(entry.m_shapeID)) {
            eng::Log::Warning(eng::Format("Board record: no template {0} or card {1}/{2}; entry skipped",
                                          entry.m_shapeID, static_cast<int>(entry.m_info.m_type),
                                          entry.m_info.m_id));
            continue;
        }
        std::vector<BrevantGird*> cells;
        bool cellsOk = true;
        for (int index : entry.m_gridList) {
            BrevantGird* gird = grid->GetGird(index);
            if (!gird || gird->m_shapeOwned || std::find(cells.begin(), cells.end(), gird) != cells.end()) {
                cellsOk = false;
                break;
            }
            cells.push_back(gird);
        }
        if (!cellsOk) {
            eng::Log::Warning(
                eng::Format("Board record: template {0} has a cell off the grid or taken; "
                            "entry skipped",
                            entry.m_shapeID));
            continue;
        }

        BrevantGirdShape* shape = tray->GetShape(boardHandler, entry.m_shapeID);
        if (!shape) continue;
        const int level = std::clamp(entry.m_info.m_lvlID, 0, 2);
        if (level != entry.m_info.m_lvlID)
            eng::Log::Warning(eng::Format("Board record: template {0} has card level {1}, outside 0..2, using {2}",
                                          entry.m_shapeID, entry.m_info.m_lvlID, level));
        shape->SetInfo(*info, level);
        shape->RemoveBoardGirds();
        tray->RemoveShape(shape);
        if (eng::Entity* holder = boardHandler->m_boardShapeHolder.Get())
            shape->GetEntity().SetParent(holder, true);
        for (BrevantGird* gird : cells) gird->SetShapeOwned(shape);
        shape->SetGirdBoard(cells.front(), true);
        auto& list = boardHandler->m_shapes;
        if (std::find(list.begin(), list.end(), eng::Ref<BrevantGirdShape>(shape)) == list.end())
            list.emplace_back(shape);
        ++restored;
    }
    return restored;
}

} // namespace Brevant
