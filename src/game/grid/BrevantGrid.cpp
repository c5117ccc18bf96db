/*
 * Builds a centred board of cells from a template and answers questions about it: which cell has
 * an index, a row and column or lies nearest a world point, which cells a shape would cover, and
 * whether the board is full. CreateGrid has to run first, since it sets the dimensions and the
 * row-by-row list m_girds that the lookups read. GetGirdFromWP yields a cell for a point, and
 * GetValidShapes expands such a cell into the full set a shape needs.
 */
#include "game/grid/BrevantGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"

namespace Brevant {

void BrevantGrid::GetBoardSize(int openCells, int& rowLength, int& colLength) {
    const int n = std::max(openCells, 0);
    rowLength = n <= 9 ? 3 : (n <= 16 ? 4 : 5);
    // Rounds up so that all open cells fit, with at least three columns. 10 cells give 4 rows and
    // (10 + 3) / 4 = 3 columns, so 12 places; LockedGird(10) would then lock indices 10 and 11.
    colLength = std::max(3, (n + rowLength - 1) / rowLength);
}

void BrevantGrid::CreateGrid(int rowLength, int colLength) {
    if (rowLength < 0 || colLength < 0) {
        eng::Log::Warning(
            eng::Format("[Grid] CreateGrid {0}x{1}: negative size, building none", rowLength, colLength));
        rowLength = colLength = 0;
    }
    eng::Entity* holder = m_girdHolder.Get();
    if (!holder) holder = &GetEntity();
    // One at a time: detach first so the child count drops now, not at the end of the frame.
    while (holder->ChildCount() > 0) {
        eng::Entity* child = holder->Child(0);
        child->SetParent(nullptr, false);
        eng::Destroy(child);
    }
    m_rowLength = rowLength;
    m_colLength = colLength;
    // Filled with null references first, so without a template the list has its full size but no
    // cells, and readers must test each entry.
    m_girds.assign(static_cast<std::size_t>(rowLength * colLength), eng::Ref<BrevantGird>());
    if (!m_girdPrefab || !m_girdPrefab->Valid()) {
        if (rowLength * colLength > 0) eng::Log::Warning("[Grid] CreateGrid without a cell template");
        return;
    }
    for (int i = 0; i < rowLength; ++i) {
        for (int j = 0; j < colLength; ++j) {
            eng::Entity* e = m_girdPrefab->Instantiate(holder);
            BrevantGird* gird = e->GetComponent<BrevantGird>();
            if (!gird) gird = &e->AddComponent<BrevantGird>();
            const int index = j + i * colLength;
            m_girds[static_cast<std::size_t>(index)] = gird;
            gird->SetUp(this);
            gird->m_col = j;
            gird->m_index = index;
            gird->m_row = i;
            // Centres the board on the holder with row 0 at the top: three columns lie at -SIZE, 0
            // and +SIZE, and three rows at +SIZE, 0 and -SIZE.
            const float x = static_cast<float>(j) * BrevantGird::SIZE -
                            static_cast<float>(colLength - 1) * 0.5f * BrevantGird::SIZE;
            const float y = static_cast<float>(rowLength - 1) * 0.5f * BrevantGird::SIZE -
                            static_cast<float>(i) * BrevantGird::SIZE;
            e->GetTransform().SetLocalPosition(glm::vec3(x, y, 0.0f));
            m_list.push_back(gird);
        }
    }
}

void BrevantGrid::LockedGird(int maxLen) {
    // Only adds locks; cells below maxLen keep the state they have.
    for (const auto& ref : m_girds)
        if (BrevantGird* g = ref.Get(); g && g->m_index >= maxLen) g->SetLocked();
}

BrevantGird* BrevantGrid::GetGird(int index) const {
    if (index < 0 || index >= static_cast<int>(m_girds.size())) return nullptr;
    return m_girds[static_cast<std::size_t>(index)].Get();
}

bool BrevantGrid::IsValid(int row, int col) const {
    return row >= 0 && row < m_rowLength && col >= 0 && col < m_colLength;
}

BrevantGird* BrevantGrid::GetGird(int row, int col) const {
    // The index check alone is not enough: with three columns, row 1 and column 3 would give index
    // 6, which is row 2, column 0.
    if (!IsValid(row, col)) return nullptr;
    return GetGird(GetIndex(row, col));
}

BrevantGird* BrevantGrid::GetGirdFromWP(const glm::vec3& wp) {
    glm::vec3 screen;
    const auto* rect = GetEntity().GetComponent<eng::RectTransform>();
    if (const eng::Canvas* canvas = rect ? rect->GetCanvas() : nullptr) {
        const glm::vec3 s = canvas->ToScreen(wp);
        screen = glm::vec3(s.x, s.y, 0.0f);
    } else {
        screen = TAVIK::BrevantTAVIKGeneralHelper::GetScreenPos(wp);
    }
    BrevantGird* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : m_girds) {
        BrevantGird* g = ref.Get();
        // Locked cells are skipped before measuring, so a point in the middle of one finds its
        // open neighbours a full pitch away and ends up with null.
        if (!g || g->IsLocked()) continue;
        const float d = glm::distance(g->GetScreenPos(), screen);
        if (!best || d < bestDistance) { // strict: a tie keeps the lower index
            best = g;
            bestDistance = d;
        }
    }
    // With cells 100 pixels apart a point may be up to 65 pixels from the centre. The corner of a
    // cell, about 71 pixels out, is already too far.
    if (best && bestDistance > 0.65f * GetScreenDistanceBetweenTile()) return nullptr;
    return best;
}

std::vector<BrevantGird*> BrevantGrid::GetValidShapes(BrevantGirdShape* shape, BrevantGird* gird) const {
    std::vector<BrevantGird*> out;
    if (!gird || !shape) return out;
    const BrevantGird* first = shape->GetFirstGird();
    if (!first) return out;
    for (const auto& ref : shape->m_orgGirds) {
        const BrevantGird* c = ref.Get();
        if (!c) continue;
        BrevantGird* target =
            GetGird(gird->m_row + c->m_row - first->m_row, gird->m_col + c->m_col - first->m_col);
        // One target off the board or locked rejects the whole placement. Occupied cells are not
        // rejected here.
        if (!target || target->IsLocked()) return {};
        out.push_back(target);
    }
    auto it = std::find(out.begin(), out.end(), gird);
    // Moves `gird` to the front and keeps the order of the others: a, b, gird becomes gird, a, b.
    if (it != out.end()) std::rotate(out.begin(), it, it + 1);
    return out;
}

bool BrevantGrid::CheckValidShape(BrevantGirdShape* shape, BrevantGird* gird) const {
    return !GetValidShapes(shape, gird).empty();
}

bool BrevantGrid::AreAllGridsFilled() const {
    for (const auto& ref : m_girds)
        if (const BrevantGird* g = ref.Get(); g && !g->IsLocked() && g->IsEmpty()) return false;
    // Also reached when the board has no open cells at all.
    return true;
}

bool BrevantGrid::AreAllGridsFilledTest() const {
    for (const auto& ref : m_girds) {
        const BrevantGird* g = ref.Get();
        if (!g || g->IsLocked()) continue;
        const BrevantGirdShape* owner = g->GetShapeOwned();
        // A cell whose shape is being dragged counts as unfilled, although it still has an owner.
        if (!owner || owner->IsDragging()) return false;
    }
    return true;
}

float BrevantGrid::GetScreenDistanceBetweenTile() {
    // Measured again while the stored value is at most 1, then kept. Cells 0 and 1 are one pitch
    // apart; without both, the stored value is returned as it is.
    if (m_screenDistanceBetweenTile <= 1.0f) {
        const BrevantGird* a = GetGird(0);
        const BrevantGird* b = GetGird(1);
        if (!a || !b) return m_screenDistanceBetweenTile;
        m_screenDistanceBetweenTile = glm::distance(a->GetScreenPos(), b->GetScreenPos());
    }
    return m_screenDistanceBetweenTile;
}

void BrevantGrid::HideEmptyGirds() {
    for (const auto& ref : m_girds)
        if (BrevantGird* g = ref.Get(); g && g->IsEmpty()) g->GetEntity().SetActive(false);
}

int BrevantGrid::GetAllowObj() const {
    // A draw from 0 to 1 gives a share of 0.55 to 0.9, so a maximum of 20 yields 11 to 18.
    const float share = eng::Random::Value() * 0.35f + 0.55f;
    return eng::RoundToInt(share * static_cast<float>(GetMaxObj()));
}

} // namespace Brevant
