#pragma once
// The board's side of dragging: who may drag, which shape is dragged, and the drop protocol run
// on release (onto free cells, merging into an equal shape, pushing covered shapes back to the
// tray, or back to the tray). The board controller builds on this; the tray, the tutorial and
// the status nodes are reached through hooks, each optional.
#include <array>
#include <functional>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Brevant {

class BrevantGird;
class BrevantGirdShape;
class BrevantGrid;

class BrevantBoardDrop : public eng::Component {
public:
    /// What the board needs of the tray; an empty hook does nothing (or answers false / null).
    struct TrayHooks {
        std::function<void(BrevantGirdShape*)> addShape;
        std::function<void(BrevantGirdShape*)> removeShape;
        /// Merges the shape into a close equal tray shape; true when it did.
        std::function<bool(BrevantGirdShape*)> checkUpgradeShape;
        /// Parent of tray shapes.
        std::function<eng::Entity*()> listHolder;
    };
    /// The tutorial's gates; empty: no tutorial showing.
    struct TutorialHooks {
        std::function<bool()> tutorialShowing;
        std::function<bool()> guideHandShowing;
        std::function<BrevantGirdShape*()> guidedShape;
    };
    /// The board's value feedback (status nodes); empty: nothing.
    struct ValueHooks {
        /// Every drag report, after the drop ran for an end report (the value preview).
        std::function<void(BrevantGirdShape*, bool isEnd)> onDragReport;
        /// A shape landed on the board; the card kind.
        std::function<void(int type)> onShapeAdded;
        std::function<void()> updateBattleValues;
    };

    eng::Ref<BrevantGrid> m_grid;
    /// Parent of shapes on the board.
    eng::Ref<eng::Entity> m_boardShapeHolder;
    /// Parent of a board shape while it is dragged.
    eng::Ref<eng::Entity> m_shapeDragHolder;
    /// Shapes on the board, in the order they were added.
    std::vector<eng::Ref<BrevantGirdShape>> m_shapes;
    eng::Ref<BrevantGirdShape> m_draggingShape;
    TrayHooks m_tray;
    TutorialHooks m_tutorial;
    ValueHooks m_values;

    /// Refused while the tutorial shows; with the guide hand only the guided shape.
    bool CanDrag(BrevantGirdShape* shape) const;
    /// A shape's drag report; at the end the drop runs.
    void OnDrag(BrevantGirdShape* shape, bool isEnd);
    BrevantGirdShape* GetDraggingShape() const;
    /// Drops a released shape onto the board or back into the tray.
    void CheckDrop(BrevantGirdShape* shape);
    /// Places (or merges) the shape with its anchor on `gird`; false when it cannot go there.
    bool AddShapeToBoard(BrevantGirdShape* shape, BrevantGird* gird);
    /// Takes the shape off the board and into the tray (or merges it into a tray shape).
    void AddShapeToList(BrevantGirdShape* shape);
    /// Removes the shape from board, tray and scene.
    void DestroyShape(BrevantGirdShape* shape);
    /// Living board shapes in order.
    std::vector<BrevantGirdShape*> GetBoardShapeList() const;
    /// Change per card kind (0..2) a drop of the shape where it is would make: its own amount,
    /// the merge gain over a mergeable owner, less the amounts of shapes pushed back.
    std::array<float, 3> PreviewValueChange(BrevantGirdShape* shape) const;

private:
    void RemoveFromBoardList(const BrevantGirdShape* shape);
    void TrayAdd(BrevantGirdShape* shape) const;
    void TrayRemove(BrevantGirdShape* shape) const;
};

} // namespace Brevant
