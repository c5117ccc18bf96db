#pragma once
// The board record: the grid's size and, per board shape, its template id, its card and the cells
// it covers, kept as plain JSON in the preferences store so that the board of a won wave comes
// back when the battle scene is set up again. The grid refers to it as BrevantGrid's GridData.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticReset.h"
#include "engine/json/JsonRecordDecl.h"
#include "game/battle/BrevantShapeInfo.h"

namespace Brevant {

class BrevantBoardDrop;
class BrevantGGameplayResources;
class BrevantGirdShape;
class BrevantGirdShapeHandler;

class GridData {
public:
    /// Preferences key of the stored JSON text.
    static constexpr const char* GRID_DATA = "fernwick_tavik_board_grid_data_";

    /// One board shape as stored.
    class ShapeData {
    public:
        /// Template id; -1 when empty.
        int m_shapeID = -1;
        /// The card, copied for saving (no icons).
        ShapeInfoData m_info;
        /// Indices of the covered cells, in the order of the shape's board cells.
        std::vector<int> m_gridList;

        ShapeData();
        /// The stored form of a shape (empty for null or a tray shape).
        explicit ShapeData(const BrevantGirdShape* shape);

        /// Id -1, no cells, card reset.
        void Reset();
        /// Template id, card and covered cells of the shape; Reset for null.
        void GetDataFromShape(const BrevantGirdShape* shape);
        /// No template id, no card kind or no cells.
        bool IsEmpty() const;
    };

    /// A per-cell variant; nothing stores it.
    class GirdData {
    public:
        int m_shapeID = -1;
        ShapeInfoData m_info;

        GirdData();
        void Reset();
        /// Template id and card of the shape; Reset for null.
        void GetDataFromShape(const BrevantGirdShape* shape);
        bool IsEmpty() const;
    };

    /// Rows of the grid the record belongs to; -1 after a reset.
    int m_rowLen = -1;
    /// Columns; -1 after a reset.
    int m_colLen = -1;
    /// One entry per board shape, in the board's order.
    std::vector<ShapeData> m_boardShapes;
    /// The record differs from the stored text (never written to JSON).
    bool m_isDirty = false;

    /// The record of this run; read from the store on first access only.
    static GridData& I();

    /// Reads the stored text; missing or unreadable text gives a reset record.
    void Init();
    /// Dimensions -1, no shapes, dirty.
    void Reset();
    /// True when the record belongs to the board's grid; otherwise resets to the grid's size.
    bool LazyInit(const BrevantBoardDrop* boardHandler);
    /// LazyInit; when it failed, also writes the board's shapes. True: the record may be restored.
    bool CheckValid(const BrevantBoardDrop* boardHandler);
    /// Rebuilds the entries from the board's shapes (tray shapes give none) and saves.
    void UpdateBoardShapes(const BrevantBoardDrop* boardHandler);
    /// Clears dirty and writes the JSON text under GRID_DATA.
    void Save();
    /// Writes the record when it is dirty.
    static void SaveGrid();
    bool IsDirty() const { return m_isDirty; }
    void ResetDirty() { m_isDirty = false; }
    /// Always true; kept for the board's callers.
    bool IsEmpty() const { return true; }

    /// The JSON text Save writes.
    std::string ToJsonText() const;

    /// Puts the stored shapes back onto the board: each made through the tray, given the
    /// catalog's current card at the saved level, and placed on its saved cells at once.
    /// Entries that are empty or damaged are skipped with a log line. Answers the shapes placed.
    int RestoreBoard(BrevantBoardDrop* boardHandler, BrevantGirdShapeHandler* tray,
                     const BrevantGGameplayResources* catalog) const;

private:
    static std::unique_ptr<GridData> s_instance;
    /// Joins the engine's reset: a new run starts without this state.
    static const eng::StaticReset s_reset;
};

ENG_JSON_RECORD_DECLARE(GridData::ShapeData)
ENG_JSON_RECORD_DECLARE(GridData)

} // namespace Brevant
