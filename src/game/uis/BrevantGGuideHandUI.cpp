#include "game/uis/BrevantGGuideHandUI.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/BrevantGirdShape.h"

namespace Brevant {

namespace {

void SetHandActive(eng::RectTransform* hand, bool active) {
    if (hand && hand->GetEntity().ActiveSelf() != active) hand->GetEntity().SetActive(active);
}

} // namespace

void BrevantGGuideHandUI::Awake() { SetHandActive(m_handRect.Get(), false); }

void BrevantGGuideHandUI::Show(BrevantGirdShape* followObj) {
    if (IsShowing()) return;
    m_followObj = followObj;
    // Placed at once so the hand does not flash where it last was.
    Update();
}

void BrevantGGuideHandUI::Hide() {
    m_followObj.Reset();
    SetHandActive(m_handRect.Get(), false);
}

BrevantGirdShape* BrevantGGuideHandUI::GetShowingShape() const { return m_followObj.Get(); }

bool BrevantGGuideHandUI::IsShowing() const { return static_cast<bool>(m_followObj); }

bool BrevantGGuideHandUI::IsHandVisible() const {
    const eng::RectTransform* hand = m_handRect.Get();
    return hand && hand->GetEntity().ActiveInHierarchy();
}

void BrevantGGuideHandUI::Update() {
    BrevantGirdShape* shape = m_followObj.Get();
    // Only a shape waiting in the tray is guided; once it lands on the board the guidance is over.
    if (!shape || !shape->GetEntity().ActiveInHierarchy() || !shape->GetBoardGridList().empty()) {
        Hide();
        return;
    }
    eng::RectTransform* hand = m_handRect.Get();
    if (!hand) return;
    const glm::vec3 p = shape->GetPos();
    hand->GetTransform().SetPosition({p.x, p.y, 0.0f});
    SetHandActive(hand, !shape->IsDragging());
}

} // namespace Brevant
