#include "game/grid/BrevantGirdShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/art/BrevantGBoardArt.h"
#include "game/battle/BrevantG2EffectHandler.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/battle/BrevantGShapeGlow.h"
#include "game/battle/BrevantShapeMeter.h"
#include "game/grid/BrevantBoardDrop.h"
#include "game/grid/BrevantGShapeAnimHelper.h"
#include "game/grid/BrevantGird.h"
#include "game/progress/BrevantGMissionHandler.h"
#include "taptic/Taptic.h"

namespace Brevant {

namespace {

using Audio = TAVIK::BrevantTAVIKAudioManager;

glm::vec2 CellSize(const BrevantGird* gird) {
    if (!gird) return glm::vec2(0.0f);
    const auto* rect = gird->GetEntity().GetComponent<eng::RectTransform>();
    return rect ? rect->Size() : glm::vec2(0.0f);
}

glm::vec3 PitchScale(glm::vec2 cell) {
    return glm::vec3(cell.x > 0.0f ? BrevantGird::SIZE / cell.x : 1.0f,
                     cell.y > 0.0f ? BrevantGird::SIZE / cell.y : 1.0f, 1.0f);
}

} // namespace

void BrevantGirdShape::SetCanvasRect(eng::RectTransform* canvasRect) { s_canvasRect = canvasRect; }

eng::RectTransform* BrevantGirdShape::GetCanvasRect() { return s_canvasRect.Get(); }

const eng::StaticReset BrevantGirdShape::s_reset("BrevantGirdShape", [] {
    s_canvasRect.Reset();
    s_showCardInfo = nullptr;
});

void BrevantGirdShape::SetCardInfoHook(std::function<void(const ShapeInfoData&)> show) {
    s_showCardInfo = std::move(show);
}

void BrevantGirdShape::OnValidate() {
    if (!TAVIK::BrevantTAVIKOnValidate::OnValidate()) return;
    m_orgGirds.clear();
    for (BrevantGird* g : GetEntity().GetComponentsInChildren<BrevantGird>(true)) m_orgGirds.emplace_back(g);
    if (m_orgGirds.empty()) {
        eng::Log::Warning(eng::Format("[GirdShape] Template {0} has no cells", m_id));
        return;
    }
    // Normalise the offsets so the top-left cell is (0, 0).
    int minRow = 10000, minCol = 10000, maxRow = 0, maxCol = 0;
    for (const auto& ref : m_orgGirds) {
        minRow = std::min(minRow, ref->m_row);
        minCol = std::min(minCol, ref->m_col);
    }
    for (const auto& ref : m_orgGirds) {
        ref->m_row -= minRow;
        ref->m_col -= minCol;
        maxRow = std::max(maxRow, ref->m_row);
        maxCol = std::max(maxCol, ref->m_col);
    }
    const glm::vec2 anchor = CellSize(GetFirstGird());
    const glm::vec2 size(anchor.x * static_cast<float>(maxCol + 1),
                         anchor.y * static_cast<float>(maxRow + 1));
    if (eng::RectTransform* rect = GetRect()) rect->SetSize(size);
    for (const auto& ref : m_orgGirds) {
        auto* rect = ref->GetEntity().GetComponent<eng::RectTransform>();
        if (!rect) continue;
        const glm::vec2 cell = rect->Size();
        rect->SetAnchoredPosition(
            {anchor.x * 0.5f - size.x * 0.5f + cell.x * static_cast<float>(ref->m_col),
             size.y * 0.5f - anchor.y * 0.5f - cell.y * static_cast<float>(ref->m_row)});
    }
    if (eng::RectTransform* scale = m_scaleHolder.Get())
        scale->GetTransform().SetLocalScale(PitchScale(anchor));
    m_shapeEnemyInfo = GetEntity().GetComponentInChildren<BrevantShapeInfo>(true);
    if (BrevantShapeInfo* info = m_shapeEnemyInfo.Get()) {
        if (auto* rect = info->GetEntity().GetComponent<eng::RectTransform>()) rect->SetSize(size);
        if (BrevantShapeMeter* meter = info->m_meterHelper.Get()) meter->UpdateMeterSprFollowingShape();
    }
    m_animHelper = GetEntity().GetComponentInChildren<BrevantGShapeAnimHelper>(true);
}

void BrevantGirdShape::SetBoardHandler(BrevantBoardDrop* boardHandler) {
    m_boardHandler = boardHandler;
    m_orgScale = PitchScale(CellSize(GetFirstGird()));
    if (eng::RectTransform* scale = m_scaleHolder.Get()) scale->GetTransform().SetLocalScale(m_orgScale);
}

void BrevantGirdShape::ResetMe() {
    if (BrevantGShapeAnimHelper* anim = m_animHelper.Get()) anim->SetOwned(this);
    m_boardGirdList.clear();
    if (BrevantShapeInfo* info = m_shapeEnemyInfo.Get()) info->ResetMe();
}

void BrevantGirdShape::SetInfo(const ShapeInfoData& shapeInfo, int lvlID) {
    ResetMe();
    BrevantShapeInfo* info = m_shapeEnemyInfo.Get();
    if (!info) return;
    // The card's kind picks the colour; its level then picks the variant by name.
    if (eng::Image* image = info->m_shape.Get(); image && shapeInfo.IsValid())
        image->SetSprite(BrevantGBoardArt::ShapeSprite(shapeInfo.m_type, 0));
    info->SetInfo(shapeInfo, lvlID);
    SyncCellSprites();
}

void BrevantGirdShape::SyncCellSprites() {
    const BrevantShapeInfo* info = m_shapeEnemyInfo.Get();
    const eng::Image* shapeImage = info ? info->m_shape.Get() : nullptr;
    if (!shapeImage) return;
    for (const auto& ref : m_orgGirds) {
        if (!ref) continue;
        if (auto* image = ref->GetEntity().GetComponent<eng::Image>()) image->sprite = shapeImage->sprite;
    }
}

void BrevantGirdShape::AddBoardGird(BrevantGird* boardGird) {
    if (!boardGird || ContainsBoardGird(boardGird)) return;
    m_boardGirdList.emplace_back(boardGird);
}

void BrevantGirdShape::RemoveBoardGirds() {
    for (const auto& ref : m_boardGirdList)
        if (BrevantGird* g = ref.Get()) g->SetShapeOwned(nullptr);
    m_boardGirdList.clear();
}

std::vector<BrevantGird*> BrevantGirdShape::GetBoardGridList() const {
    std::vector<BrevantGird*> out;
    for (const auto& ref : m_boardGirdList)
        if (BrevantGird* g = ref.Get()) out.push_back(g);
    return out;
}

bool BrevantGirdShape::ContainsBoardGird(const BrevantGird* gird) const {
    return std::any_of(m_boardGirdList.begin(), m_boardGirdList.end(),
                       [gird](const eng::Ref<BrevantGird>& r) { return r.Get() == gird; });
}

BrevantGird* BrevantGirdShape::GetFirstGird() const {
    return m_orgGirds.empty() ? nullptr : m_orgGirds.front().Get();
}

glm::vec3 BrevantGirdShape::GetPos() const { return GetTransform().Position(); }

eng::RectTransform* BrevantGirdShape::GetRect() {
    if (!m_rectTM) m_rectTM = GetEntity().GetComponent<eng::RectTransform>();
    return m_rectTM.Get();
}

glm::vec2 BrevantGirdShape::GetRectSize(bool includeScale) {
    const eng::RectTransform* rect = GetRect();
    glm::vec2 size = rect ? rect->Size() : glm::vec2(0.0f);
    if (includeScale) size *= glm::vec2(m_orgScale.x, m_orgScale.y);
    return size;
}

float BrevantGirdShape::GetDistance(const BrevantGirdShape* shape) const {
    if (!shape) return 0.0f;
    const eng::RectTransform* a = m_holder.Get();
    const eng::RectTransform* b = shape->m_holder.Get();
    const glm::vec3 pa = a ? a->GetTransform().Position() : GetPos();
    const glm::vec3 pb = b ? b->GetTransform().Position() : shape->GetPos();
    return glm::distance(pa, pb);
}

void BrevantGirdShape::SetGirdBoard(BrevantGird* gird, bool reset) {
    const BrevantGird* anchor = GetFirstGird();
    if (!gird || !anchor) return;
    eng::Transform* holder = m_holder ? &m_holder->GetTransform() : nullptr;
    glm::vec3 holderWorld(0.0f);
    if (holder) {
        holderWorld = holder->Position();
        holder->SetLocalPosition(glm::vec3(0.0f));
    }
    GetTransform().SetPosition(GetPos() + (gird->GetPos() - anchor->GetPos()));
    // Not reset: the piece stays where the finger let go and eases in over the next frames.
    if (holder && !reset) holder->SetPosition(holderWorld);
}

void BrevantGirdShape::SetTrayScale(float scale) {
    m_trayScale = scale;
    if (m_traySized) return;
    m_traySized = true;
    // A new tray shape appears at its slot's size rather than shrinking into it.
    if (eng::RectTransform* holder = m_scaleHolder.Get()) holder->GetTransform().SetLocalScale(m_orgScale * scale);
}

void BrevantGirdShape::LeaveTray() {
    m_trayScale = 1.0f;
    m_traySized = false;
}

BrevantGShapeGlow* BrevantGirdShape::CardGlow() const {
    const BrevantShapeInfo* info = m_shapeEnemyInfo.Get();
    return info ? info->m_glow.Get() : nullptr;
}

void BrevantGirdShape::Glow(float time) {
    m_glowTime = time;
    if (BrevantGShapeGlow* glow = CardGlow()) glow->SetGlow();
}

void BrevantGirdShape::ResetGlow() {
    m_glowTime = -1.0f;
    // Not hidden at once: the glow fades out.
    if (BrevantGShapeGlow* glow = CardGlow()) glow->ResetGlow(false);
}

bool BrevantGirdShape::CanMerge(const BrevantGirdShape* mergeShape) const {
    if (!mergeShape || mergeShape == this || mergeShape->m_id != m_id) return false;
    const BrevantShapeInfo* mine = m_shapeEnemyInfo.Get();
    const BrevantShapeInfo* theirs = mergeShape->m_shapeEnemyInfo.Get();
    return mine && theirs && mine->m_info.CanMerge(theirs->m_info);
}

bool BrevantGirdShape::Merge(BrevantGirdShape* mergeShape) {
    if (mergeShape == this || !CanMerge(mergeShape)) return false;
    BrevantShapeInfo* info = m_shapeEnemyInfo.Get();
    info->m_info.Upgrade();
    info->UpdateGraphic();
    SyncCellSprites();
    if (BrevantGLevelManager* lm = BrevantGLevelManager::I())
        if (BrevantG2EffectHandler* fx = lm->m_effectHandler.Get())
            fx->PlayShapeUpgradeEffect(glm::vec3(0.0f), &GetEntity());
    if (BrevantGShapeAnimHelper* anim = m_animHelper.Get()) anim->MergeEffect();
    GetEntity().SetAsLastSibling();
    BrevantGMissionHandler::AddAmount(MissionType::MergeShape, 1);
    ResetGlow();
    return true;
}

bool BrevantGirdShape::PointerInCanvas(const eng::PointerEventData& eventData, glm::vec2& local) const {
    const eng::RectTransform* canvas = s_canvasRect.Get();
    if (!canvas) {
        // No board canvas set: the shape's own root canvas stands in.
        const auto* own = GetEntity().GetComponent<eng::RectTransform>();
        const eng::Canvas* root = own ? own->RootCanvas() : nullptr;
        canvas = root ? root->GetEntity().GetComponent<eng::RectTransform>() : nullptr;
    }
    if (!canvas) return false;
    return eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *canvas, eventData.position, eventData.pressEventCamera.Get(), local);
}

void BrevantGirdShape::OnBeginDrag(eng::PointerEventData& eventData) {
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    BrevantBoardDrop* board = m_boardHandler.Get();
    if (!lm || !lm->IsGameBoardState() || !board || !board->CanDrag(this)) return;
    Taptic::Light();
    Audio::Play("shape_click");
    m_isDragging = true;
    m_orgPanelLocalPosition = m_holder ? m_holder->GetTransform().LocalPosition() : glm::vec3(0.0f);
    glm::vec2 local(0.0f);
    if (PointerInCanvas(eventData, local)) m_orgLocalPointerPosition = local;
    board->OnDrag(this, false);
}

void BrevantGirdShape::OnDrag(eng::PointerEventData& eventData) {
    if (!m_isDragging) return;
    BrevantBoardDrop* board = m_boardHandler.Get();
    eng::Entity* trayHolder = board && board->m_tray.listHolder ? board->m_tray.listHolder() : nullptr;
    eng::Entity* dragHolder = board ? board->m_shapeDragHolder.Get() : nullptr;
    // A board shape is lifted above the board while dragged; tray shapes stay in the tray.
    if (dragHolder && GetEntity().Parent() != trayHolder && GetEntity().Parent() != dragHolder)
        GetEntity().SetParent(dragHolder, true);
    glm::vec2 local(0.0f);
    if (m_holder && PointerInCanvas(eventData, local)) {
        const glm::vec2 offset = local - m_orgLocalPointerPosition;
        eng::Transform& holder = m_holder->GetTransform();
        const glm::vec3 current = holder.LocalPosition();
        holder.SetLocalPosition(
            glm::vec3(m_orgPanelLocalPosition.x + offset.x, m_orgPanelLocalPosition.y + offset.y, current.z));
    }
    GetEntity().SetAsLastSibling();
    if (board) board->OnDrag(this, false);
}

void BrevantGirdShape::OnEndDrag(eng::PointerEventData&) {
    eng::Log::Info("OnEndDrag");
    if (!m_isDragging) return;
    m_isDragging = false;
    if (BrevantBoardDrop* board = m_boardHandler.Get()) board->OnDrag(this, true);
}

void BrevantGirdShape::OnPointerClick(eng::PointerEventData&) {
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!lm || lm->IsBattleEnd() || lm->IsHome() || m_isDragging) return;
    Taptic::Light();
    Audio::Play("shape_click");
    eng::Log::Info("OnPointerClick");
    if (s_showCardInfo && m_shapeEnemyInfo) s_showCardInfo(m_shapeEnemyInfo->m_info);
}

void BrevantGirdShape::Update() {
    if (m_isDragging) {
        m_delayMovCount = 1;
        m_upgradeNoted = false;
    } else {
        if (m_delayMovCount <= 0) {
            if (eng::RectTransform* holder = m_holder.Get())
                holder->GetTransform().SetLocalPosition(holder->GetTransform().LocalPosition() * 0.8f);
        } else {
            --m_delayMovCount;
        }
        if (BrevantGLevelManager::I()) {
            BrevantBoardDrop* board = m_boardHandler.Get();
            BrevantGirdShape* dragged = board ? board->GetDraggingShape() : nullptr;
            if (CanMerge(dragged)) {
                if (!m_upgradeNoted) {
                    m_upgradeNoted = true;
                    GetEntity().SetAsLastSibling();
                    dragged->GetEntity().SetAsLastSibling();
                    Glow(1.0f);
                }
            } else {
                m_upgradeNoted = false;
            }
        }
    }
    eng::RectTransform* scaleHolder = m_scaleHolder.Get();
    if (!scaleHolder) return;
    eng::Transform& t = scaleHolder->GetTransform();
    // A lifted piece grows to the board's pitch so it lines up with the cells it is dropped on.
    const glm::vec3 rest = m_orgScale * (m_isDragging ? 1.0f : m_trayScale);
    t.SetLocalScale(t.LocalScale() + (rest - t.LocalScale()) * 0.1f);
    glm::vec3 target = rest;
    if (m_glowTime >= 0.0f) {
        m_glowTime -= eng::Time::DeltaTime();
        target = rest * (1.125f + 0.125f * std::sin(3.1415927f * BrevantGShapeGlow::GetTime()));
        if (m_glowTime < 0.0f) {
            m_glowTime = -1.0f;
            if (BrevantGShapeGlow* glow = CardGlow()) glow->ResetGlow(false);
        }
    }
    t.SetLocalScale(t.LocalScale() + (target - t.LocalScale()) * 0.1f);
}

} // namespace Brevant
