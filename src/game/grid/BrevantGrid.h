#pragma once
// The board: a rectangle of square cells centred on a holder, the cells past the board's size
// locked, and the placement questions of the drag-and-drop game.
#include <glm/glm.hpp>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGird;
class BrevantGirdShape;

class BrevantGrid : public eng::Component {
public:
    static constexpr int MAX_ROW = 8;
    static constexpr int MAX_COL = 8;
    static constexpr int MAX_LAYER = 5;

    int m_layerIndex = -1;
    /// Parent of every cell; its position is the board origin.
    eng::Ref<eng::Entity> m_girdHolder;
    int m_rowLength = 0;
    int m_colLength = 0;
    /// Cell template: a root with a BrevantGird (and usually a RectTransform and tile Image).
    const eng::Prefab* m_girdPrefab = nullptr;
    std::vector<eng::Ref<BrevantGird>> m_girds;
    std::vector<eng::Ref<BrevantGird>> m_list;
    std::vector<eng::Ref<BrevantGird>> m_activeList;
    float m_screenDistanceBetweenTile = -1.0f;

    /// Rows and columns of a board with `openCells` open cells: 3 rows up to 9, 4 up to 16,
    /// else 5; columns max(3, ceil(openCells / rows)).
    static void GetBoardSize(int openCells, int& rowLength, int& colLength);

    /// Destroys the old cells and builds rows × columns new ones, row 0 on top, centred.
    void CreateGrid(int rowLength, int colLength);
    /// Locks every cell whose index is maxLen or more.
    void LockedGird(int maxLen);
    /// The cell at an index, or null past the end (or for a negative index).
    BrevantGird* GetGird(int index) const;
    /// The cell at a row and column, or null off the grid.
    BrevantGird* GetGird(int row, int col) const;
    int GetIndex(int row, int col) const { return col + row * m_colLength; }
    bool IsValid(int row, int col) const;
    int GetRowLength() const { return m_rowLength; }
    int GetColLength() const { return m_colLength; }
    int GetMaxObj() const { return m_rowLength * m_colLength; }

    /// The open cell nearest on screen to a world point (ties: lower index), or null when even
    /// that one lies farther than 0.65 tile distances.
    BrevantGird* GetGirdFromWP(const glm::vec3& wp);
    /// The cells the shape would cover with its anchor on `gird` (the anchor's cell first), or
    /// empty when a cell would be off the grid or locked.
    std::vector<BrevantGird*> GetValidShapes(BrevantGirdShape* shape, BrevantGird* gird) const;
    bool CheckValidShape(BrevantGirdShape* shape, BrevantGird* gird) const;

    /// Every open cell is covered.
    bool AreAllGridsFilled() const;
    /// Every open cell is covered by a shape that is not being dragged.
    bool AreAllGridsFilledTest() const;
    /// Screen distance between the centres of cells 0 and 1 (cached once above 1).
    float GetScreenDistanceBetweenTile();
    /// Hides every uncovered cell.
    void HideEmptyGirds();
    /// A random count of 55 % to 90 % of the cells.
    int GetAllowObj() const;
    int GetLayerBaseSortingOrder() const { return m_layerIndex * 64; }
    static int GetLayerBaseSortingOrder(int layer) { return layer * 64; }
};

} // namespace Brevant
