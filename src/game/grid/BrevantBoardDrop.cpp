#include "game/grid/BrevantBoardDrop.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/battle/BrevantShapeInfo.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGrid.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

using Audio = TAVIK::BrevantTAVIKAudioManager;

int CardKind(const BrevantGirdShape* shape) {
    const BrevantShapeInfo* info = shape ? shape->m_shapeEnemyInfo.Get() : nullptr;
    return info ? static_cast<int>(info->m_info.m_type) : -1;
}

float CardAmount(const BrevantGirdShape* shape, int lvl = -1) {
    const BrevantShapeInfo* info = shape ? shape->m_shapeEnemyInfo.Get() : nullptr;
    return info ? info->m_info.GetAmount(lvl) : 0.0f;
}

} // namespace

bool BrevantBoardDrop::CanDrag(BrevantGirdShape* shape) const {
    if (m_tutorial.tutorialShowing && m_tutorial.tutorialShowing()) return false;
    if (m_tutorial.guideHandShowing && m_tutorial.guideHandShowing())
        return m_tutorial.guidedShape && m_tutorial.guidedShape() == shape;
    return true;
}

void BrevantBoardDrop::OnDrag(BrevantGirdShape* shape, bool isEnd) {
    if (isEnd) {
        CheckDrop(shape);
        m_draggingShape.Reset();
    } else {
        m_draggingShape = shape;
    }
    if (m_values.onDragReport) m_values.onDragReport(shape, isEnd);
}

BrevantGirdShape* BrevantBoardDrop::GetDraggingShape() const { return m_draggingShape.Get(); }

void BrevantBoardDrop::CheckDrop(BrevantGirdShape* shape) {
    if (!shape) return;
    BrevantGrid* grid = m_grid.Get();
    const BrevantGird* first = shape->GetFirstGird();
    BrevantGird* anchor = grid && first ? grid->GetGirdFromWP(first->GetPos()) : nullptr;
    const int kind = CardKind(shape);
    if (AddShapeToBoard(shape, anchor)) {
        Taptic::Medium();
        if (m_values.onShapeAdded) m_values.onShapeAdded(kind);
    } else {
        AddShapeToList(shape);
        Audio::Play("shape_click");
    }
    if (m_values.updateBattleValues) m_values.updateBattleValues();
}

bool BrevantBoardDrop::AddShapeToBoard(BrevantGirdShape* shape, BrevantGird* gird) {
    BrevantGrid* grid = m_grid.Get();
    if (!shape || !grid) return false;
    const std::vector<BrevantGird*> targets = grid->GetValidShapes(shape, gird);
    if (targets.empty()) return false;

    // An equal shape under the drop grows; the first owner in target order that accepts wins.
    for (BrevantGird* target : targets) {
        BrevantGirdShape* owner = target->GetShapeOwned();
        if (owner && owner->Merge(shape)) {
            DestroyShape(shape);
            Audio::Play("shape_merge");
            return true;
        }
    }
    // Everything else under the drop goes back to the tray, each shape once.
    std::vector<BrevantGirdShape*> pushed;
    for (BrevantGird* target : targets) {
        BrevantGirdShape* owner = target->GetShapeOwned();
        if (!owner || std::find(pushed.begin(), pushed.end(), owner) != pushed.end()) continue;
        pushed.push_back(owner);
        RemoveFromBoardList(owner);
        owner->RemoveBoardGirds();
        TrayAdd(owner);
    }
    shape->RemoveBoardGirds();
    if (eng::Entity* holder = m_boardShapeHolder.Get()) shape->GetEntity().SetParent(holder, true);
    if (std::none_of(m_shapes.begin(), m_shapes.end(), [shape](const auto& r) { return r.Get() == shape; }))
        m_shapes.emplace_back(shape);
    for (BrevantGird* target : targets) target->SetShapeOwned(shape);
    TrayRemove(shape);
    shape->SetGirdBoard(gird, false);
    Audio::PlayRandom("shape_drop_", 3);
    return true;
}

void BrevantBoardDrop::AddShapeToList(BrevantGirdShape* shape) {
    if (!shape) return;
    shape->RemoveBoardGirds();
    RemoveFromBoardList(shape);
    if (m_tray.checkUpgradeShape && m_tray.checkUpgradeShape(shape))
        DestroyShape(shape);
    else
        TrayAdd(shape);
}

void BrevantBoardDrop::DestroyShape(BrevantGirdShape* shape) {
    if (!shape) return;
    shape->RemoveBoardGirds();
    RemoveFromBoardList(shape);
    TrayRemove(shape);
    if (m_draggingShape.Get() == shape) m_draggingShape.Reset();
    eng::Entity* e = &shape->GetEntity();
    e->SetParent(nullptr, true);
    eng::Destroy(e);
}

std::vector<BrevantGirdShape*> BrevantBoardDrop::GetBoardShapeList() const {
    std::vector<BrevantGirdShape*> out;
    out.reserve(m_shapes.size()); // asked for several times a frame: one allocation, not a growing chain
    for (const auto& ref : m_shapes)
        if (BrevantGirdShape* s = ref.Get()) out.push_back(s);
    return out;
}

std::array<float, 3> BrevantBoardDrop::PreviewValueChange(BrevantGirdShape* shape) const {
    std::array<float, 3> change{0.0f, 0.0f, 0.0f};
    const int kind = CardKind(shape);
    if (kind < 0 || kind > 2) return change;
    change[static_cast<std::size_t>(kind)] = CardAmount(shape);
    BrevantGrid* grid = m_grid.Get();
    const BrevantGird* first = shape->GetFirstGird();
    if (!grid || !first) return change;
    const std::vector<BrevantGird*> targets =
        grid->GetValidShapes(shape, grid->GetGirdFromWP(first->GetPos()));
    if (targets.empty()) return change;
    for (const BrevantGird* target : targets) {
        const BrevantGirdShape* owner = target->GetShapeOwned();
        if (owner && owner->CanMerge(shape)) {
            const BrevantShapeInfo* info = shape->m_shapeEnemyInfo.Get();
            const float gain = CardAmount(shape, info->m_info.m_lvlID + 1);
            change[static_cast<std::size_t>(kind)] = gain - change[static_cast<std::size_t>(kind)];
            return change;
        }
    }
    std::vector<const BrevantGirdShape*> counted;
    for (const BrevantGird* target : targets) {
        const BrevantGirdShape* owner = target->GetShapeOwned();
        if (!owner || owner == shape || std::find(counted.begin(), counted.end(), owner) != counted.end())
            continue;
        counted.push_back(owner);
        const int ownerKind = CardKind(owner);
        if (ownerKind >= 0 && ownerKind <= 2)
            change[static_cast<std::size_t>(ownerKind)] -= CardAmount(owner);
    }
    return change;
}

void BrevantBoardDrop::RemoveFromBoardList(const BrevantGirdShape* shape) {
    m_shapes.erase(std::remove_if(m_shapes.begin(), m_shapes.end(),
                                  [shape](const auto& r) { return !r || r.Get() == shape; }),
                   m_shapes.end());
}

void BrevantBoardDrop::TrayAdd(BrevantGirdShape* shape) const {
    if (m_tray.addShape) m_tray.addShape(shape);
}

void BrevantBoardDrop::TrayRemove(BrevantGirdShape* shape) const {
    if (m_tray.removeShape) m_tray.removeShape(shape);
}

} // namespace Brevant
