#include "game/grid/BrevantGird.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGrid.h"

namespace Brevant {

void BrevantGird::SetUp(BrevantGrid* owned) {
    m_owned = owned;
    ResetLocked();
    const eng::RectTransform* rect = GetRect();
    const float width = rect ? rect->Size().x : 0.0f;
    // The width alone sets the scale so a non-square template still lands on the square pitch.
    const float s = width > 0.0f ? SIZE / width : 1.0f;
    GetTransform().SetLocalScale(glm::vec3(s));
}

void BrevantGird::SetShapeOwned(BrevantGirdShape* shape) {
    m_shapeOwned = shape;
    if (shape) shape->AddBoardGird(this);
}

BrevantGirdShape* BrevantGird::GetShapeOwned() const { return m_shapeOwned.Get(); }

bool BrevantGird::IsEmpty() const { return !m_shapeOwned; }

BrevantGrid* BrevantGird::GetOwned() const { return m_owned.Get(); }

bool BrevantGird::CanMerge(BrevantGirdShape* mergeShape) const {
    const BrevantGirdShape* owner = m_shapeOwned.Get();
    return owner && !m_locked && owner->CanMerge(mergeShape);
}

void BrevantGird::SetLocked() {
    m_locked = true;
    GetEntity().SetActive(false);
}

void BrevantGird::ResetLocked() {
    m_locked = false;
    GetEntity().SetActive(true);
}

void BrevantGird::SetSelected() {
    if (eng::Image* tile = m_tileBG.Get()) tile->color = glm::vec4(0.0f, 1.0f, 0.0f, tile->color.a);
}

void BrevantGird::ResetSelected() {
    if (eng::Image* tile = m_tileBG.Get()) tile->color = glm::vec4(1.0f, 1.0f, 1.0f, tile->color.a);
}

glm::vec3 BrevantGird::GetPos() const { return GetTransform().Position(); }

glm::vec3 BrevantGird::GetLPos() const { return GetTransform().LocalPosition(); }

glm::vec3 BrevantGird::GetScreenPos() const {
    // A canvas knows its own projection (overlay canvases have none); outside one the main
    // camera decides.
    if (const auto* rect = GetEntity().GetComponent<eng::RectTransform>()) {
        if (const eng::Canvas* canvas = rect->GetCanvas()) {
            const glm::vec3 screen = canvas->ToScreen(GetPos());
            return glm::vec3(screen.x, screen.y, 0.0f);
        }
    }
    return TAVIK::BrevantTAVIKGeneralHelper::GetScreenPos(GetPos());
}

eng::RectTransform* BrevantGird::GetRect() {
    if (!m_rectTM) m_rectTM = GetEntity().GetComponent<eng::RectTransform>();
    return m_rectTM.Get();
}

BrevantGird* BrevantGird::Neighbour(int dRow, int dCol) const {
    const BrevantGrid* grid = m_owned.Get();
    return grid ? grid->GetGird(m_row + dRow, m_col + dCol) : nullptr;
}

BrevantGird* BrevantGird::GetLeft() const { return Neighbour(0, -1); }
BrevantGird* BrevantGird::GetRight() const { return Neighbour(0, 1); }
BrevantGird* BrevantGird::GetTop() const { return Neighbour(1, 0); }
BrevantGird* BrevantGird::GetBottom() const { return Neighbour(-1, 0); }
BrevantGird* BrevantGird::GetTopLeft() const { return Neighbour(1, -1); }
BrevantGird* BrevantGird::GetTopRight() const { return Neighbour(1, 1); }
BrevantGird* BrevantGird::GetBottomLeft() const { return Neighbour(-1, -1); }
BrevantGird* BrevantGird::GetBottomRight() const { return Neighbour(-1, 1); }

BrevantGird* BrevantGird::GetRandomEmptyTile() const {
    std::vector<BrevantGird*> around;
    for (BrevantGird* g : {GetLeft(), GetRight(), GetTop(), GetBottom()})
        if (g) around.push_back(g);
    if (around.empty()) return nullptr;
    return around[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(around.size())))];
}

int BrevantGird::GetSortingOrder() const {
    const BrevantGrid* grid = m_owned.Get();
    const int layer = grid ? grid->m_layerIndex : 0;
    return layer * 64 + m_col - m_row + 8;
}

} // namespace Brevant
