#pragma once
// One square cell, either of the board grid or of a shape template. On the board it knows its
// row, column and index, the shape covering it and whether it is locked; in a template only its
// row and column offsets inside the shape matter.
#include <glm/glm.hpp>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Image;
}

namespace Brevant {

class BrevantGrid;
class BrevantGirdShape;

class BrevantGird : public eng::Component {
public:
    /// Cell pitch in canvas units: one float step below 52.5 on purpose.
    static constexpr float SIZE = 52.499996f;

    int m_row = 0;
    int m_col = 0;
    int m_index = 0;
    eng::Ref<BrevantGrid> m_owned;
    eng::Ref<BrevantGirdShape> m_shapeOwned;
    /// Tile background; its colour marks a drop preview (may be null for template cells).
    eng::Ref<eng::Image> m_tileBG;
    bool m_locked = false;

    /// Joins the grid, unlocks and scales uniformly so the rect width measures SIZE.
    void SetUp(BrevantGrid* owned);
    /// Sets the covering shape; a shape also lists this cell. Null clears only this side.
    void SetShapeOwned(BrevantGirdShape* shape);
    BrevantGirdShape* GetShapeOwned() const;
    /// No shape covers the cell.
    bool IsEmpty() const;
    /// Covered, open, and its shape merges with mergeShape.
    bool CanMerge(BrevantGirdShape* mergeShape) const;

    bool IsLocked() const { return m_locked; }
    /// Locks and hides the cell (a locked cell never holds a shape).
    void SetLocked();
    /// Unlocks and shows the cell.
    void ResetLocked();
    /// Tile green (alpha kept): a drop would cover this cell.
    void SetSelected();
    /// Tile white (alpha kept).
    void ResetSelected();

    glm::vec3 GetPos() const;
    glm::vec3 GetLPos() const;
    /// Screen point of the cell's centre.
    glm::vec3 GetScreenPos() const;
    /// The cell's rect transform (looked up once).
    eng::RectTransform* GetRect();
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    BrevantGrid* GetOwned() const;

    BrevantGird* GetLeft() const;
    BrevantGird* GetRight() const;
    /// Row + 1: one row lower on screen.
    BrevantGird* GetTop() const;
    /// Row - 1: one row higher on screen.
    BrevantGird* GetBottom() const;
    BrevantGird* GetTopLeft() const;
    BrevantGird* GetTopRight() const;
    BrevantGird* GetBottomLeft() const;
    BrevantGird* GetBottomRight() const;
    /// A random one of the existing left, right, top and bottom neighbours, or null.
    BrevantGird* GetRandomEmptyTile() const;
    /// Grid layer × 64 + col − row + 8.
    int GetSortingOrder() const;

private:
    BrevantGird* Neighbour(int dRow, int dCol) const;
    eng::Ref<eng::RectTransform> m_rectTM;
};

} // namespace Brevant
